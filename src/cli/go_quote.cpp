#include "cli/go_quote.h"

#include <cstdint>
#include <optional>

namespace sheetgen::cli {

namespace {

struct Decoded {
  char32_t rune;
  std::size_t width;
};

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
  if (r < 0x20 || r == 0x7F) return false;
  if ((r & 0xFFFE) == 0xFFFE) return false;  // U+xxFFFE and U+xxFFFF in every plane
  for (const RuneRange& range : kNonPrinting) {
    if (range.first <= r && r <= range.last) return false;
  }
  return true;
}

// The UTF-8 sequence at the start of s (not empty); no value when it is not valid: a stray or
// truncated byte, an overlong form, a surrogate or a code point above U+10FFFF.
std::optional<Decoded> decodeUtf8(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t width = 0;
  char32_t rune = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    width = 2, rune = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    width = 3, rune = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    width = 4, rune = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return std::nullopt;
  }
  if (s.size() < width) return std::nullopt;
  for (std::size_t i = 1; i < width; ++i) {
    const std::uint8_t b = byte(i);
    const bool fits = i == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
    if (!fits) return std::nullopt;
    rune = (rune << 6) | (b & 0x3F);
  }
  return Decoded{rune, width};
}

void appendHex(std::string& out, std::uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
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
    const std::optional<Decoded> d = decodeUtf8(text);
    if (!d) {
      out += "\\x";
      appendHex(out, static_cast<std::uint8_t>(text[0]), 2);
      text.remove_prefix(1);
      continue;
    }
    if (d->rune == '"' || d->rune == '\\') {
      out += '\\';
      out += static_cast<char>(d->rune);
    } else if (isPrintable(d->rune)) {
      out += text.substr(0, d->width);
    } else {
      appendEscaped(out, d->rune);
    }
    text.remove_prefix(d->width);
  }
  out += '"';
  return out;
}

}  // namespace sheetgen::cli
