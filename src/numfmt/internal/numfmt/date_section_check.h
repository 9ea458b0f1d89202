// The date and time sections whose text excelize (v2.9.0) shows in a way that is certain, and what
// rendering one needs to know of it.
#pragma once

#include <cstddef>
#include <optional>

#include "common/result.h"
#include "numfmt/number_format_lexer.h"

namespace sheetgen::numfmt {

// Whether a section shows a date or time: it holds a date or time token.
bool isDateSection(const FormatSection& section);

// What a date section holds, once its tokens are found predictable.
struct DateSectionPlan {
  std::size_t fractionDigits = 0;  // zeros after the seconds' decimal point, at most 3
  bool twelveHours = false;        // AM/PM or A/P after the one hour token
  std::optional<char> elapsed;     // the unit of [h], [m] or [s]: 'h', 'm' or 's'
};

// The plan of a section whose every token excelize shows as sheetgen predicts: years, months,
// days, weekdays, hours, minutes, seconds with up to three fraction digits at the end, AM/PM or
// A/P after one hour and a space, elapsed [h], [m] or [s] first, quoted or escaped text,
// separators, fills, colours and the locale tags [$-409], [$-F800] and [$-F400]. A failure names
// what is not predicted: among others spaces _x, a separator written twice, a comma or point after
// a separator, one or two m after seconds (docs/cells.md lists them).
Result<DateSectionPlan> checkDateSection(const FormatSection& section);

}  // namespace sheetgen::numfmt
