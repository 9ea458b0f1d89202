#include "gen/utf8_decode.h"

namespace sheetgen::gen {
namespace {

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

}  // namespace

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

}  // namespace sheetgen::gen
