/*
 * Small text helpers for attribute values: XML white space trimming, unsigned digit parsing with
 * overflow detection, and a signed digits-only test.
 */
#include "xlsx/text_scan.h"

namespace sheetgen::xlsx {
namespace {

bool isXmlSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

std::string_view trimXmlSpace(std::string_view text) {
  while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::uint64_t> parseDigits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  // Nineteen nines is below 2^64 (about 1.8e19), so the short path needs no overflow checks.
  constexpr std::size_t kAlwaysFits = 19;  // digits of a number below 2^64, whatever they are
  if (text.size() <= kAlwaysFits) {
    for (char ch : text) {
      if (!isDigit(ch)) return std::nullopt;
      value = value * 10 + static_cast<unsigned>(ch - '0');
    }
    return value;
  }
  // Longer texts are checked at each step, so twenty zeros still give 0 while
  // "18446744073709551616" fails.
  for (char ch : text) {
    if (!isDigit(ch)) return std::nullopt;
    if (__builtin_mul_overflow(value, 10u, &value) ||
        __builtin_add_overflow(value, static_cast<unsigned>(ch - '0'), &value)) {
      return std::nullopt;
    }
  }
  return value;
}

bool isWholeNumber(std::string_view text) {
  // One sign is allowed, but "-" alone, spaces or a second sign make the text not a whole number.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char ch : text) {
    if (!isDigit(ch)) return false;
  }
  return true;
}

}  // namespace sheetgen::xlsx
