// The text excelize's GetRows (v2.9.0, default options) shows for a number under a date or time
// format, for the codes and values where it is certain.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "xlsx/number_format_lexer.h"

namespace sheetgen::xlsx {

// Whether a section shows a date or time: it holds a date or time token.
bool isDateSection(const FormatSection& section);

// The text of `value` (whose stored form is `storedText`) under `code`, lexed into `sections`,
// whose first section shows a date or time. Predicted: one or two sections (the second a date or
// time, or @ alone, for a negative value, which shows `storedText`); years, months, days, weekdays,
// hours, minutes, seconds with up to three fraction digits at the end, AM/PM or A/P after one hour
// and a space, elapsed [h], [m] or [s] first, quoted or escaped text, separators, fills, colours
// and the locale tags [$-409], [$-F800] and [$-F400]. Refused, besides values and times whose text
// is not certain: the pieces excelize drops or reads otherwise where they meet (spaces _x, white
// space at the code's ends, a separator written twice, a comma or point after a separator, ...;
// docs/cells.md lists them). A failure says what is not predicted; a prediction is never a guess.
Result<std::string> dateTimeText(double value, std::string_view storedText, std::string_view code,
                                 const std::vector<FormatSection>& sections, bool date1904);

}  // namespace sheetgen::xlsx
