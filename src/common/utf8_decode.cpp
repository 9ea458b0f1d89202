/*
 * Encodes one code point as UTF-8 in one to four bytes, choosing the length from the size of the
 * value.
 */
#include "common/utf8_decode.h"

namespace sheetgen {

std::string encodeRune(char32_t cp) {
  const auto byte = [](char32_t v) { return static_cast<char>(v); };
  if (cp < 0x80) return {byte(cp)};
  // For example, U+00E9 gives 0xC0|0x03 and 0x80|0x29, which are the bytes C3 A9.
  if (cp < 0x800) return {byte(0xC0 | (cp >> 6)), byte(0x80 | (cp & 0x3F))};
  if (cp < 0x10000) {
    return {byte(0xE0 | (cp >> 12)), byte(0x80 | ((cp >> 6) & 0x3F)), byte(0x80 | (cp & 0x3F))};
  }
  return {byte(0xF0 | (cp >> 18)), byte(0x80 | ((cp >> 12) & 0x3F)),
          byte(0x80 | ((cp >> 6) & 0x3F)), byte(0x80 | (cp & 0x3F))};
}

}  // namespace sheetgen
