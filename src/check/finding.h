// One thing sheetcheck found: where it is (workbook, worksheet, cell), what the field is, what
// the cell holds, and what is wrong with it and what to do, in one short clause.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gen/refusal.h"

namespace sheetgen::check {

enum class FindingClass {
  kSheetgen,             // sheetgen would refuse the run
  kOpen,                 // the workbook cannot be read
  kRefused,              // Start would refuse the cell
  kLongNumber,           // a number of 16 or more digits loads with other digits
  kRounded,              // the number format rounds what the cell holds
  kThousandsInList,      // a list field gets a number shown with thousands separators
  kDateAsString,         // a string field gets a date in a locale's form
  kFormulaWithoutValue,  // a formula with no cached value loads as empty
  kBooleanFormat,        // a number shown as TRUE or FALSE by its format
  kUndeclaredType,       // a custom field type that no file beside objs.go declares
  kStyle,                // the cell's style is not in the workbook's styles
  kPackage,              // the library reads the workbook's parts or cells otherwise
  kMerged,               // a data cell covered by a merged range loads its own value
  kUnchecked,            // cells sheetcheck could not judge, and why
};

// The class as the output names it: "sheetgen", "refused", "long-number", ...
std::string_view findingClassName(FindingClass kind);

struct Finding {
  std::string file;                 // the workbook's path
  std::string sheet;                // empty for a finding about the whole workbook or run
  std::optional<std::uint64_t> row;  // zero-based; none for a whole worksheet or column
  std::optional<std::uint64_t> col;  // zero-based; none for a whole worksheet
  std::string field;                // the name cell of the column, when the finding is a field's
  std::string type;                 // the type cell of the column
  std::string text;                 // the cell's text as the runtime gets it
  FindingClass kind = FindingClass::kRefused;
  std::string message;              // what is wrong; what to do
  bool textKnown = true;            // false: the text the runtime gets is not predicted
};

// A finding about a whole workbook, worksheet or run (no cell, no field).
Finding wholeFinding(const std::string& file, const std::string& sheet, FindingClass kind,
                     std::string message);

// A refusal of sheetgen's as a finding: its message and, in brackets, its where: explanation;
// at its descriptor cell when it names one.
struct RefusalText {
  const std::string& message;
  const std::string& where;  // "where: ..." as the refusal carries it
  std::optional<gen::CellAt> cell = std::nullopt;
};
Finding sheetgenFinding(const std::string& file, const std::string& sheet, RefusalText refusal);

}  // namespace sheetgen::check
