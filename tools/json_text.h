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

// The escaped characters alone, without the double quotes, for writing a long text in pieces:
// escaping the pieces that jsonPieceEnd cuts gives the same as escaping the text whole.
void appendJsonCharacters(std::string& out, std::string_view text);

// Where the piece of `text` of about `size` bytes (at least one) ends: at `size`, or up to three
// bytes on so that no UTF-8 sequence, well-formed or not, is cut in two.
std::size_t jsonPieceEnd(std::string_view text, std::size_t size);

}  // namespace sheetgen::tools
