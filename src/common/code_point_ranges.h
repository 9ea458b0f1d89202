// Sets of Unicode code points as tables of inclusive, ascending ranges.
#pragma once

#include <algorithm>
#include <cstddef>

namespace sheetgen {

struct CodePointRange {
  char32_t first, last;
};

template <std::size_t N>
bool inRanges(const CodePointRange (&ranges)[N], char32_t cp) {
  const CodePointRange* it = std::upper_bound(
      ranges, ranges + N, cp, [](char32_t c, const CodePointRange& r) { return c < r.first; });
  return it != ranges && cp <= (it - 1)->last;
}

}  // namespace sheetgen
