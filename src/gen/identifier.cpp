/*
 * Decides whether a text can be a Go name by decoding its UTF-8 one character at a time and
 * looking each code point up in sorted range tables. Keywords are matched against a fixed list.
 * isValidPackageName combines the identifier check, the "_" exclusion and the keyword check.
 */
#include "gen/identifier.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "common/utf8_decode.h"

namespace sheetgen::gen {
namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;  // inclusive
};

#include "gen/identifier_tables.inc"

// lower_bound finds the first range whose last is at least cp, and cp lies in it only if first is
// at most cp. The tables must be sorted and must not overlap. Example: with ranges {48,57} and
// {65,90} and cp 60, the search lands on {65,90}, and 65 > 60 gives false.
bool inRanges(std::span<const CodePointRange> ranges, char32_t cp) {
  const auto it = std::lower_bound(
      ranges.begin(), ranges.end(), cp,
      [](const CodePointRange& range, char32_t value) { return range.last < value; });
  return it != ranges.end() && it->first <= cp;
}

// '_' is accepted here on its own, apart from the letter table.
bool isLetter(char32_t cp) { return cp == '_' || inRanges(kLetterRanges, cp); }

bool isDecimalDigit(char32_t cp) { return inRanges(kDecimalDigitRanges, cp); }

constexpr std::array<std::string_view, 25> kKeywords = {
    "break",  "case",   "chan",      "const",  "continue", "default", "defer",
    "else",   "fallthrough",         "for",    "func",     "go",      "goto",
    "if",     "import", "interface", "map",    "package",  "range",   "return",
    "select", "struct", "switch",    "type",   "var"};

}  // namespace

bool isValidIdentifier(std::string_view text) {
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size();) {
    const Rune rune = decodeRune(text.substr(i));
    // A size of 0 means ill-formed UTF-8 and rejects the text. i is a byte offset, so i == 0 marks
    // the first character, where digits are refused.
    if (rune.size == 0 || !isIdentifierCharacter(rune.cp, i == 0)) return false;
    i += rune.size;
  }
  return true;
}

bool isIdentifierCharacter(char32_t cp, bool first) {
  return isLetter(cp) || (!first && isDecimalDigit(cp));
}

bool isGoKeyword(std::string_view text) {
  return std::find(kKeywords.begin(), kKeywords.end(), text) != kKeywords.end();
}

bool isExportedName(std::string_view name) {
  if (name.empty()) return false;
  const Rune first = decodeRune(name);
  // Only the upper-case table is consulted, so '_', lower-case letters and ill-formed UTF-8 all
  // give false.
  return first.size != 0 && inRanges(kUppercaseLetterRanges, first.cp);
}

bool isValidPackageName(std::string_view name) {
  return isValidIdentifier(name) && name != "_" && !isGoKeyword(name);
}

}  // namespace sheetgen::gen
