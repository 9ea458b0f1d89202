#include "json_text.h"

#include "common/utf8_decode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace sheetgen::tools {
namespace {

void appendAsciiEscaped(std::string& out, char ch) {
  switch (ch) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (static_cast<std::uint8_t>(ch) < 0x20) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out.push_back(kHex[(ch >> 4) & 0xF]);
    out.push_back(kHex[ch & 0xF]);
    return;
  }
  out.push_back(ch);
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  appendJsonCharacters(out, text);
  out.push_back('"');
}

std::size_t jsonPieceEnd(std::string_view text, std::size_t size) {
  // A size of 0 is raised to 1 so that each piece advances. With size 2 on 'a' E2 82 AC, the bytes
  // at 2 and 3 are continuation bytes, so the cut moves to 4, past the whole sequence.
  std::size_t cut = std::max<std::size_t>(size, 1);
  // A sequence is a lead byte and at most three continuation bytes (10xxxxxx): a cut before
  // any other byte, or after three continuation bytes, ends whatever sequence came before it.
  for (int i = 0; i < 3 && cut < text.size(); ++i, ++cut) {
    if ((static_cast<std::uint8_t>(text[cut]) & 0xC0) != 0x80) break;
  }
  return std::min(cut, text.size());
}

void appendJsonCharacters(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<std::uint8_t>(text[i]) < 0x80) {
      appendAsciiEscaped(out, text[i]);
      ++i;
      continue;
    }
    const Rune rune = decodeRune(text.substr(i));
    if (rune.size > 0) {
      out.append(text.substr(i, rune.size));
      i += rune.size;
    } else {
      out += "\\ufffd";
      i += rune.illFormed;
    }
  }
}

std::string jsonString(std::string_view text) {
  std::string out;
  appendJsonString(out, text);
  return out;
}

}  // namespace sheetgen::tools
