#include "json_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace sheetgen::tools {
namespace {

struct Utf8Lead {
  std::size_t length;  // 0: not a lead byte
  std::uint8_t secondLow, secondHigh;
};

// Length and allowed second-byte range of a multi-byte lead byte, which together rule out
// over-long forms, surrogates and code points above U+10FFFF.
Utf8Lead utf8Lead(std::uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// Bytes of the well-formed sequence at the start of `rest`; when it is ill-formed, the length
// of its maximal subpart as a negative number (at least one byte).
std::ptrdiff_t utf8SequenceAt(std::string_view rest) {
  const Utf8Lead lead = utf8Lead(static_cast<std::uint8_t>(rest[0]));
  if (lead.length == 0) return -1;
  for (std::size_t i = 1; i < lead.length; ++i) {
    if (i >= rest.size()) return -static_cast<std::ptrdiff_t>(i);
    const auto b = static_cast<std::uint8_t>(rest[i]);
    const std::uint8_t low = i == 1 ? lead.secondLow : 0x80;
    const std::uint8_t high = i == 1 ? lead.secondHigh : 0xBF;
    if (b < low || b > high) return -static_cast<std::ptrdiff_t>(i);
  }
  return static_cast<std::ptrdiff_t>(lead.length);
}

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
    const std::ptrdiff_t n = utf8SequenceAt(text.substr(i));
    if (n > 0) {
      out.append(text.substr(i, static_cast<std::size_t>(n)));
      i += static_cast<std::size_t>(n);
    } else {
      out += "\\ufffd";
      i += static_cast<std::size_t>(-n);
    }
  }
}

std::string jsonString(std::string_view text) {
  std::string out;
  appendJsonString(out, text);
  return out;
}

}  // namespace sheetgen::tools
