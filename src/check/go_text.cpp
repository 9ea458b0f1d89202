#include "check/go_text.h"

#include <cstdint>

#include "common/code_point_ranges.h"
#include "common/utf8_decode.h"

namespace sheetgen::check {

namespace {

// unicode.Sc of Go 1.19 (Unicode 13.0.0).
constexpr CodePointRange kCurrencySymbols[] = {
    {0x0024, 0x0024}, {0x00A2, 0x00A5}, {0x058F, 0x058F},   {0x060B, 0x060B},
    {0x07FE, 0x07FF}, {0x09F2, 0x09F3}, {0x09FB, 0x09FB},   {0x0AF1, 0x0AF1},
    {0x0BF9, 0x0BF9}, {0x0E3F, 0x0E3F}, {0x17DB, 0x17DB},   {0x20A0, 0x20BF},
    {0xA838, 0xA838}, {0xFDFC, 0xFDFC}, {0xFE69, 0xFE69},   {0xFF04, 0xFF04},
    {0xFFE0, 0xFFE1}, {0xFFE5, 0xFFE6}, {0x11FDD, 0x11FE0}, {0x1E2FF, 0x1E2FF},
    {0x1ECB0, 0x1ECB0},
};

// The character at the start of a non-empty text as Go decodes it: size 1 and no code point
// (valid false) for a byte that starts no well-formed sequence.
struct GoRune {
  char32_t cp;
  std::size_t size;
  bool valid;
};

GoRune goRuneAt(std::string_view text) {
  const Rune r = decodeRune(text);
  if (r.size == 0) return {0xFFFD, 1, false};
  return {r.cp, r.size, true};
}

// unicode.IsSpace.
bool isGoSpace(char32_t cp) {
  switch (cp) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return cp >= 0x2000 && cp <= 0x200A;
  }
}

// The length of a white space character that ends the text, 0 when none does. A space's
// encoding at the end is one character to Go's backward decoding too: the byte where it starts
// begins no other sequence.
std::size_t trailingSpace(std::string_view text) {
  for (std::size_t size = 1; size <= 3 && size <= text.size(); ++size) {
    const std::string_view tail = text.substr(text.size() - size);
    const Rune r = decodeRune(tail);
    if (r.size == size && isGoSpace(r.cp)) return size;
  }
  return 0;
}

void appendHex(std::string& out, std::uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

}  // namespace

std::optional<bool> goParseBool(std::string_view text) {
  for (const std::string_view word : {"1", "t", "T", "TRUE", "true", "True"}) {
    if (text == word) return true;
  }
  for (const std::string_view word : {"0", "f", "F", "FALSE", "false", "False"}) {
    if (text == word) return false;
  }
  return std::nullopt;
}

std::string_view goTrimSpace(std::string_view text) {
  while (!text.empty()) {
    const GoRune r = goRuneAt(text);
    if (!r.valid || !isGoSpace(r.cp)) break;
    text.remove_prefix(r.size);
  }
  while (const std::size_t size = trailingSpace(text)) text.remove_suffix(size);
  return text;
}

bool hasCurrencySymbol(std::string_view text) {
  while (!text.empty()) {
    const GoRune r = goRuneAt(text);
    if (r.valid && inRanges(kCurrencySymbols, r.cp)) return true;
    text.remove_prefix(r.size);
  }
  return false;
}

std::string jsonQuote(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const auto b = static_cast<unsigned char>(text[0]);
    if (b < 0x80) {
      if (b == '\\' || b == '"') {
        out += '\\';
        out += static_cast<char>(b);
      } else if (b == '\n') {
        out += "\\n";
      } else if (b == '\r') {
        out += "\\r";
      } else if (b == '\t') {
        out += "\\t";
      } else if (b < 0x20 || b == '<' || b == '>' || b == '&') {
        out += "\\u00";
        appendHex(out, b, 2);
      } else {
        out += static_cast<char>(b);
      }
      text.remove_prefix(1);
      continue;
    }
    const GoRune r = goRuneAt(text);
    if (!r.valid) {
      out += "\\ufffd";
    } else if (r.cp == 0x2028 || r.cp == 0x2029) {
      out += "\\u";
      appendHex(out, r.cp, 4);
    } else {
      out += text.substr(0, r.size);
    }
    text.remove_prefix(r.size);
  }
  out += '"';
  return out;
}

std::string jsonQuoteByte(unsigned char c) {
  if (c == '\'') return "'\\''";
  if (c == '"') return "'\"'";
  // Go quotes string(c): the byte taken as the code point U+0000 to U+00FF.
  const std::string quoted = goQuote(encodeRune(c));
  return "'" + quoted.substr(1, quoted.size() - 2) + "'";
}

}  // namespace sheetgen::check
