// Which workbook and worksheet names take part, and how a name becomes a Go identifier.
#pragma once

#include <string>
#include <string_view>

namespace sheetgen::gen {

// True when the name is to be skipped: it contains "Sheet" (case-sensitive) or a code point
// whose Unicode 11.0.0 Script is Han. Ill-formed UTF-8 never counts as Han.
bool hasChineseOrDefault(std::string_view name);

// The name with its first character upper-cased by the Unicode 11.0.0 simple upper-case
// mapping: an ASCII first byte maps a-z to A-Z; a well-formed multi-byte first character is
// replaced by its mapping (kept when it has none); an ill-formed first byte is kept. The rest of
// the name is never touched.
std::string firstRuneToUpper(std::string_view name);

}  // namespace sheetgen::gen
