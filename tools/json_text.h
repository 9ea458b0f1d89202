// JSON string literals for arbitrary byte strings: the dump tool's texts are file names and cell
// texts, which normally hold UTF-8 but may hold any bytes.
#pragma once

#include <string>
#include <string_view>

namespace sheetgen::tools {

// Appends `text` to `out` as a double-quoted JSON string. Double quote and backslash are
// escaped, control characters (below U+0020) use the short forms \b \f \n \r \t or \u00XX, valid
// UTF-8 passes through unchanged, and each maximal ill-formed subsequence becomes \ufffd.
void appendJsonString(std::string& out, std::string_view text);

// The same as a new string.
std::string jsonString(std::string_view text);

}  // namespace sheetgen::tools
