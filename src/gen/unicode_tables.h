// Unicode 11.0.0 character data used by the name rules, looked up in tables generated from the
// Unicode Character Database (see tools/unicode/).
#pragma once

namespace sheetgen::gen::unicode {

// True when the code point's Script property is Han.
bool isHan(char32_t cp);

// The code point's simple upper-case mapping, or the code point itself when it has none.
char32_t simpleUppercase(char32_t cp);

}  // namespace sheetgen::gen::unicode
