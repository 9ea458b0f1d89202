// Which cell texts may become names in the generated source.
#pragma once

#include <string_view>

namespace sheetgen::gen {

// True when text is non-empty, does not begin with an ASCII digit, and every ASCII byte in it is
// a letter, a digit or an underscore. Bytes of 0x80 and above pass, so UTF-8 names are kept.
bool isValidIdentifier(std::string_view text);

}  // namespace sheetgen::gen
