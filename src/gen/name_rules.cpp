#include "gen/name_rules.h"

#include <algorithm>
#include <cstddef>

#include "gen/unicode_tables.h"

namespace sheetgen::gen {
namespace {

// One decoded character; size 0 marks a byte that does not begin a well-formed UTF-8 sequence.
struct Rune {
  char32_t cp = 0;
  std::size_t size = 0;
};

// What a lead byte announces: the sequence length, the payload bits it carries, and the range
// allowed for the byte after it (narrowed to exclude over-long forms, surrogates and code points
// above U+10FFFF).
struct LeadByte {
  std::size_t size = 0;
  char32_t bits = 0;
  unsigned char secondMin = 0x80;
  unsigned char secondMax = 0xBF;
};

LeadByte readLead(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, b & 0x1Fu};
  if (b == 0xE0) return {3, b & 0x0Fu, 0xA0};
  if (b == 0xED) return {3, b & 0x0Fu, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, b & 0x0Fu};
  if (b == 0xF0) return {4, b & 0x07u, 0x90};
  if (b == 0xF4) return {4, b & 0x07u, 0x80, 0x8F};
  if (b >= 0xF1 && b <= 0xF3) return {4, b & 0x07u};
  return {};  // continuation bytes, C0, C1 and F5 to FF never begin a sequence
}

// Decodes the character at the start of a non-empty text.
Rune decodeRune(std::string_view s) {
  const auto byteAt = [s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  if (byteAt(0) < 0x80) return {byteAt(0), 1};
  const LeadByte lead = readLead(byteAt(0));
  if (lead.size == 0 || s.size() < lead.size) return {};
  char32_t cp = lead.bits;
  for (std::size_t i = 1; i < lead.size; ++i) {
    const unsigned char min = i == 1 ? lead.secondMin : 0x80;
    const unsigned char max = i == 1 ? lead.secondMax : 0xBF;
    if (byteAt(i) < min || byteAt(i) > max) return {};
    cp = (cp << 6) | (byteAt(i) & 0x3Fu);
  }
  return {cp, lead.size};
}

// Encodes a Unicode scalar value as UTF-8.
std::string encodeRune(char32_t cp) {
  const auto byte = [](char32_t v) { return static_cast<char>(v); };
  if (cp < 0x80) return {byte(cp)};
  if (cp < 0x800) return {byte(0xC0 | (cp >> 6)), byte(0x80 | (cp & 0x3F))};
  if (cp < 0x10000) {
    return {byte(0xE0 | (cp >> 12)), byte(0x80 | ((cp >> 6) & 0x3F)), byte(0x80 | (cp & 0x3F))};
  }
  return {byte(0xF0 | (cp >> 18)), byte(0x80 | ((cp >> 12) & 0x3F)),
          byte(0x80 | ((cp >> 6) & 0x3F)), byte(0x80 | (cp & 0x3F))};
}

}  // namespace

bool hasChineseOrDefault(std::string_view name) {
  if (name.find("Sheet") != std::string_view::npos) return true;
  for (std::size_t i = 0; i < name.size();) {
    const Rune rune = decodeRune(name.substr(i));
    if (rune.size != 0 && unicode::isHan(rune.cp)) return true;
    i += std::max<std::size_t>(rune.size, 1);  // an ill-formed byte is skipped on its own
  }
  return false;
}

std::string firstRuneToUpper(std::string_view name) {
  if (name.empty()) return {};
  const Rune first = decodeRune(name);
  if (first.size == 0) return std::string(name);
  return encodeRune(unicode::simpleUppercase(first.cp)) + std::string(name.substr(first.size));
}

}  // namespace sheetgen::gen
