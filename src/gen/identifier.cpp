#include "gen/identifier.h"

namespace sheetgen::gen {
namespace {

bool isAsciiDigit(unsigned char b) { return b >= '0' && b <= '9'; }

bool isAsciiLetter(unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }

bool isAllowedByte(unsigned char b) {
  return b >= 0x80 || isAsciiLetter(b) || isAsciiDigit(b) || b == '_';
}

}  // namespace

bool isValidIdentifier(std::string_view text) {
  if (text.empty() || isAsciiDigit(static_cast<unsigned char>(text.front()))) return false;
  for (char ch : text) {
    if (!isAllowedByte(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

}  // namespace sheetgen::gen
