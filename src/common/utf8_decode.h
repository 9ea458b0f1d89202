// Decoding one UTF-8 character, strictly: over-long forms, surrogates and code points above
// U+10FFFF are ill-formed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sheetgen::gen {

// One decoded character; size 0 marks a byte that does not begin a well-formed UTF-8 sequence.
struct Rune {
  char32_t cp = 0;
  std::size_t size = 0;
};

// The character at the start of a non-empty text.
Rune decodeRune(std::string_view s);

// A Unicode scalar value as UTF-8.
std::string encodeRune(char32_t cp);

}  // namespace sheetgen::gen
