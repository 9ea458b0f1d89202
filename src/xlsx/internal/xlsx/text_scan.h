// Small scanners for the texts a workbook stores in attributes and values (comparing without
// case and quoting in messages: common/text_compare.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/text_compare.h"  // sameTextIgnoringCase, quoted

namespace sheetgen::xlsx {

// Whether two short texts are equal, compared in line: names in a document are a few bytes
// long, too short to be worth a call to memcmp.
inline bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Removes spaces, tabs, line feeds and carriage returns at both ends, nothing else.
std::string_view trimXmlSpace(std::string_view text);

// The value of a non-empty run of decimal digits; nothing for any other text or on overflow.
std::optional<std::uint64_t> parseDigits(std::string_view text);

// Whether the text is a whole number: an optional sign and at least one decimal digit.
bool isWholeNumber(std::string_view text);

}  // namespace sheetgen::xlsx
