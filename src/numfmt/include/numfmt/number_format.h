// Number formats of a workbook's cells: what kind of value a format code shows, the built-in
// formats by id, and the text that excelize's GetRows (github.com/xuri/excelize/v2 v2.9.0,
// default options) shows for a numeric cell, for the formats where that text is certain.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace sheetgen::numfmt {

// What a format (or one of its sections) shows a number as.
enum class NumberFormatClass : std::uint8_t {
  kGeneral,      // General
  kInteger,      // 0
  kDecimal,      // 0.00
  kThousands,    // #,##0 or #,##0.00
  kPercent,      // 0% or 0.00%
  kScientific,   // 0.00E+00
  kCurrency,     // a currency symbol: "$"#,##0.00, #,##0.00 [$€-407]
  kDateTime,     // dates and times of day: mm-dd-yy, h:mm AM/PM
  kElapsedTime,  // [h]:mm:ss
  kText,         // @
  kFraction,     // # ?/?
  kBoolean,      // "TRUE";"TRUE";"FALSE": sections that show only TRUE or FALSE
  kExotic,       // readable, but none of the above: literal text only, scaling by 1000, ...
  kUnknown,      // the code could not be read
};

// The class's name in lower case, as messages show it: "general", "elapsed time", ...
std::string_view numberFormatClassName(NumberFormatClass kind);

// What one section of a code holds.
struct NumberFormatSection {
  NumberFormatClass kind = NumberFormatClass::kExotic;
  int decimals = 0;        // digit placeholders after the decimal point
  bool thousands = false;  // a comma between digit placeholders
  bool color = false;      // [Red], [Color10]
  bool condition = false;  // [>=100]
  bool locale = false;     // [$€-407], [$-409]
  bool text = false;       // holds @
  bool decorated = false;  // literal text, a space (_x) or a fill (*x) around the value
  bool empty = false;      // no tokens at all: the section shows nothing
};

struct NumberFormatInfo {
  // The first section's class (a number's own, or zero's when no other section applies), except
  // kBoolean when every non-empty section shows only TRUE or FALSE, and kUnknown when the code
  // could not be read.
  NumberFormatClass kind = NumberFormatClass::kUnknown;
  // Each section in code order (positive, negative, zero, text); empty when kind is kUnknown.
  std::vector<NumberFormatSection> sections;
  // Why the code could not be read; empty unless kind is kUnknown.
  std::string problem;
};

// Whether the code is General alone, which shows a number as stored up to 11 digits.
bool isLoneGeneral(std::string_view code);

// Classifies a format code. Never fails: a code it cannot read is kUnknown with a problem.
NumberFormatInfo classifyNumberFormat(std::string_view code);

// Whether the code carries a language tag other than English (USA) or the system's long date and
// time (409, F800, F400): `[$-407]dd/mm/yyyy`, `#,##0 [$€-407]`. False for a code it cannot read.
bool hasForeignLanguageTag(std::string_view code);

// Whether the code is the Text format, alone or after language tags only (`@`, `[$-409]@` as
// LibreOffice writes it): excelize shows a text under it as it is.
bool isTextFormat(std::string_view code);

// A format a workbook may name by id without declaring its code.
struct BuiltinNumberFormat {
  std::uint32_t id;
  std::string_view code;  // as excelize's built-in table has it; empty for a locale's format
  NumberFormatClass kind;
  // False for the locale-dependent ids (5-8, 27-36, 50-81): excelize, with default options,
  // knows no code for them and shows the cell's value unformatted.
  bool appliedByExcelize;
};

// The built-in format with this id; nullptr when there is none. The entry lives forever.
const BuiltinNumberFormat* findBuiltinNumberFormat(std::uint32_t id);

// The number format excelize applies to a cell.
struct CellNumberFormat {
  // False: the cell's value is shown unformatted (its style index is 0, or its format id has no
  // code that excelize knows); id and code are then meaningless.
  bool applied = false;
  std::uint32_t id = 0;
  std::string code;  // the code in force: the workbook's own for id, else the built-in one
};

// The format in force for a cell whose style (a style index other than 0) names format `id`.
// `customCode` is the code the workbook's styles declare for that id, nullptr when they declare
// none; a declared code wins over a built-in one. REQUIRES: customCode, if given, is live during
// the call.
CellNumberFormat resolveNumberFormat(std::uint32_t id, const std::string* customCode);

// The text excelize's GetRows shows for a numeric cell whose stored value reads as `value`, shown
// with `format`, in a workbook using the 1904 date system or not. Predicted: unformatted cells,
// General and @ at any magnitude; 0, 0.00, #,##0, #,##0.00, 0%, 0.00% (one to fifteen decimals)
// for values 0 or of magnitude 1e-30 to 1e30; and dates and times (numfmt/shown_date_text.h says
// which). Anything else is a failure that names the format (its id and its code) and why its
// text is not predicted; a prediction is never a guess.
Result<std::string> predictShownText(double value, const CellNumberFormat& format, bool date1904);

}  // namespace sheetgen::numfmt
