// Decoding one UTF-8 character, strictly: over-long forms, surrogates and code points above
// U+10FFFF are ill-formed. The one decoder of the project: the reader's content scanner, the
// generator's name rules and Go quoting, and the dump tool's JSON writer all use it. It is
// inline because the content scanner calls it for every character that is not ASCII.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sheetgen {

// One decoded character, or what stands at a place where none is.
struct Rune {
  char32_t cp = 0;
  std::size_t size = 0;  // 0: no well-formed character starts here
  // When size is 0: the bytes of the maximal ill-formed subpart there (at least one), the unit
  // that one U+FFFD replaces; and whether the text ends inside a sequence well-formed so far.
  std::size_t illFormed = 0;
  bool cutShort = false;
};

namespace utf8 {

// What a lead byte announces: the sequence length, the payload bits it carries, and the range
// allowed for the byte after it (narrowed to exclude over-long forms, surrogates and code points
// above U+10FFFF).
struct LeadByte {
  std::size_t size = 0;
  char32_t bits = 0;
  unsigned char secondMin = 0x80;
  unsigned char secondMax = 0xBF;
};

inline LeadByte readLead(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, b & 0x1Fu};
  if (b == 0xE0) return {3, b & 0x0Fu, 0xA0};
  if (b == 0xED) return {3, b & 0x0Fu, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, b & 0x0Fu};
  if (b == 0xF0) return {4, b & 0x07u, 0x90};
  if (b == 0xF4) return {4, b & 0x07u, 0x80, 0x8F};
  if (b >= 0xF1 && b <= 0xF3) return {4, b & 0x07u};
  return {};  // continuation bytes, C0, C1 and F5 to FF never begin a sequence
}

}  // namespace utf8

// The character at the start of a non-empty text.
inline Rune decodeRune(std::string_view s) {
  const auto byteAt = [s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  if (byteAt(0) < 0x80) return {byteAt(0), 1};
  const utf8::LeadByte lead = utf8::readLead(byteAt(0));
  if (lead.size == 0) return {0, 0, 1};
  char32_t cp = lead.bits;
  for (std::size_t i = 1; i < lead.size; ++i) {
    if (i == s.size()) return {0, 0, i, true};
    const unsigned char min = i == 1 ? lead.secondMin : 0x80;
    const unsigned char max = i == 1 ? lead.secondMax : 0xBF;
    if (byteAt(i) < min || byteAt(i) > max) return {0, 0, i};
    cp = (cp << 6) | (byteAt(i) & 0x3Fu);
  }
  return {cp, lead.size};
}

// A Unicode scalar value as UTF-8.
std::string encodeRune(char32_t cp);

}  // namespace sheetgen
