/*
 * Quotes text as a Go string literal. goQuote decodes UTF-8 rune by rune, escapes quote and
 * backslash, and copies printable runes byte for byte. It hands every other rune to appendEscaped,
 * which picks the escape's width from the rune's value. Invalid bytes are escaped one at a time.
 */
#include "gen/go_quote.h"

#include <cstdint>
#include <optional>

#include "common/utf8_decode.h"

namespace sheetgen::gen {

namespace {

struct RuneRange {
  char32_t first, last;
};

// Characters that do not print although they are valid: non-ASCII controls, format characters,
// separators other than the ASCII space, private use and noncharacters. Unassigned code points
// outside these ranges are treated as printable.
constexpr RuneRange kNonPrinting[] = {
    {0x80, 0x9F},       {0xA0, 0xA0},       {0xAD, 0xAD},       {0x600, 0x605},
    {0x61C, 0x61C},     {0x6DD, 0x6DD},     {0x70F, 0x70F},     {0x8E2, 0x8E2},
    {0x1680, 0x1680},   {0x180E, 0x180E},   {0x2000, 0x200F},   {0x2028, 0x202F},
    {0x205F, 0x2064},   {0x2066, 0x206F},   {0x3000, 0x3000},   {0xE000, 0xF8FF},
    {0xFDD0, 0xFDEF},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x13438}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F}, {0xF0000, 0xFFFFD}, {0x100000, 0x10FFFD},
};

bool isPrintable(char32_t r) {
  // ASCII controls and DEL are the only non-printing runes below 0x80; the space prints.
  if (r < 0x20 || r == 0x7F) return false;
  if ((r & 0xFFFE) == 0xFFFE) return false;  // U+xxFFFE and U+xxFFFF in every plane
  for (const RuneRange& range : kNonPrinting) {
    if (range.first <= r && r <= range.last) return false;
  }
  return true;
}

void appendHex(std::string& out, std::uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  // Writes exactly digits lower-case hex digits, most significant first, padding with zeros: value
  // 7 at 2 digits gives 07.
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

std::optional<char> shortEscape(char32_t r) {
  switch (r) {
    case '\a':
      return 'a';
    case '\b':
      return 'b';
    case '\f':
      return 'f';
    case '\n':
      return 'n';
    case '\r':
      return 'r';
    case '\t':
      return 't';
    case '\v':
      return 'v';
    default:
      return std::nullopt;
  }
}

void appendEscaped(std::string& out, char32_t r) {
  if (auto letter = shortEscape(r)) {
    out += '\\';
    out += *letter;
  } else if (r < 0x80) {
    out += "\\x";
    appendHex(out, r, 2);
  } else if (r < 0x10000) {
    out += "\\u";
    appendHex(out, r, 4);
  } else {
    out += "\\U";
    appendHex(out, r, 8);
  }
}

}  // namespace

std::string goQuote(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const Rune d = decodeRune(text);
    // A byte outside any valid sequence is escaped alone and the walk resumes at the next byte, so
    // a bad byte never swallows the characters after it.
    if (d.size == 0) {
      out += "\\x";
      appendHex(out, static_cast<std::uint8_t>(text[0]), 2);
      text.remove_prefix(1);
      continue;
    }
    if (d.cp == '"' || d.cp == '\\') {
      out += '\\';
      out += static_cast<char>(d.cp);
    } else if (isPrintable(d.cp)) {
      out += text.substr(0, d.size);
    } else {
      appendEscaped(out, d.cp);
    }
    text.remove_prefix(d.size);
  }
  out += '"';
  return out;
}

}  // namespace sheetgen::gen
