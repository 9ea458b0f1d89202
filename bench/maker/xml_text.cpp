/*
 * Formats the small pieces of SpreadsheetML text: escaped character data, decimal numbers and A1
 * references. Each function appends to a caller's string, so a part grows in one buffer.
 */
#include "maker/xml_text.h"

#include <charconv>

namespace bench {

void appendEscaped(std::string_view text, std::string& out) {
  for (char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Any other byte is copied unchanged, so UTF-8 text keeps its bytes.
        out += ch;
    }
  }
}

void appendColumnName(std::uint32_t col, std::string& out) {
  char letters[8];
  int n = 0;
  // Bijective base 26 with no zero digit: col 27 gives v = 28, digit B, then v = 1, digit A,
  // written out as "AB".
  std::uint32_t v = col + 1;
  while (v > 0) {
    letters[n++] = static_cast<char>('A' + (v - 1) % 26);
    v = (v - 1) / 26;
  }
  while (n > 0) out += letters[--n];
}

void appendCellRef(std::uint32_t col, std::uint32_t row, std::string& out) {
  appendColumnName(col, out);
  appendNumber(row, out);
}

void appendNumber(std::uint64_t v, std::string& out) {
  char buf[24];
  // Twenty-four bytes hold the twenty digits of the largest 64-bit value, so to_chars cannot run
  // out of room.
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

}  // namespace bench
