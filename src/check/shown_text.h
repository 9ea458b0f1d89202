// The text excelize's GetRows shows for a cell, predicted from what the workbook stores: the
// value, its stored type, the cell's number format and the date system. This is the text the Go
// runtime converts at Start; where the prediction is not certain it says why instead.
#pragma once

#include <optional>
#include <string>

#include "xlsx/cell_facts.h"
#include "xlsx/cell_formats.h"
#include "xlsx/number_format.h"

namespace sheetgen::check {

// What a workbook says about how its cells are shown.
struct WorkbookShowing {
  const xlsx::CellFormats* formats = nullptr;  // REQUIRES: live while predictions are made
  bool date1904 = false;
};

struct ShownText {
  bool known = false;
  std::string text;    // known: the text GetRows gives
  std::string reason;  // not known: why ("not checked: number format 14")
  // The stored number, for a cell stored as a number that reads as one.
  std::optional<double> number;
  std::string storedText;         // the value as stored (the text before any format)
  xlsx::CellNumberFormat format;  // the format excelize applies; not applied when none
};

ShownText predictShownText(const xlsx::CellRecord& cell, const WorkbookShowing& showing);

}  // namespace sheetgen::check
