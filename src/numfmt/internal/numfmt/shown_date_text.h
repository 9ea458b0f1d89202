// The text excelize's GetRows (v2.9.0, default options) shows for a number under a date or time
// format, for the codes and values where it is certain.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "numfmt/date_section_check.h"
#include "numfmt/number_format_lexer.h"

namespace sheetgen::numfmt {

// The text of `value` (whose stored form is `storedText`) under `code`, lexed into `sections`,
// whose first section shows a date or time (isDateSection). Predicted: codes of one or two
// sections whose first one checkDateSection accepts, for the serials and times whose moment
// serialMoment makes certain, and a negative value, which shows `storedText`, when every section
// is an accepted date or time or @ alone. A failure says what is not predicted; a prediction is
// never a guess.
Result<std::string> dateTimeText(double value, std::string_view storedText, std::string_view code,
                                 const std::vector<FormatSection>& sections, bool date1904);

}  // namespace sheetgen::numfmt
