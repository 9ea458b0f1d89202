#include "gen/unicode_tables.h"

#include <algorithm>
#include <iterator>

namespace sheetgen::gen::unicode {
namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;  // inclusive
};

struct CaseMapping {
  char32_t from;
  char32_t to;
};

#include "gen/unicode_tables.inc"

// Both lookups binary-search, so the generated tables must stay strictly ascending.
constexpr bool rangesAscending() {
  return std::adjacent_find(std::begin(kHanRanges), std::end(kHanRanges),
                            [](const CodePointRange& a, const CodePointRange& b) {
                              return a.first > a.last || a.last >= b.first;
                            }) == std::end(kHanRanges);
}

constexpr bool mappingsAscending() {
  return std::adjacent_find(std::begin(kSimpleUppercase), std::end(kSimpleUppercase),
                            [](const CaseMapping& a, const CaseMapping& b) {
                              return a.from >= b.from;
                            }) == std::end(kSimpleUppercase);
}

static_assert(rangesAscending(), "Han ranges must be ascending and disjoint");
static_assert(mappingsAscending(), "upper-case mappings must be ascending by code point");

}  // namespace

bool isHan(char32_t cp) {
  // The first range whose last code point is not below cp is the only one that can hold it.
  const auto* it = std::lower_bound(
      std::begin(kHanRanges), std::end(kHanRanges), cp,
      [](const CodePointRange& range, char32_t value) { return range.last < value; });
  return it != std::end(kHanRanges) && it->first <= cp;
}

char32_t simpleUppercase(char32_t cp) {
  const auto* it =
      std::lower_bound(std::begin(kSimpleUppercase), std::end(kSimpleUppercase), cp,
                       [](const CaseMapping& m, char32_t value) { return m.from < value; });
  return it != std::end(kSimpleUppercase) && it->from == cp ? it->to : cp;
}

}  // namespace sheetgen::gen::unicode
