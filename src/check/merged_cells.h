// Merged ranges over data cells. The library gives a covered cell (every cell of a merged range
// but its top-left one) as what that cell itself stores, normally nothing, so Start loads the
// field's zero value where the spreadsheet shows the merged value.
#pragma once

#include <cstdint>
#include <functional>

#include "check/data_rows.h"
#include "check/finding.h"
#include "xlsx/workbook.h"

namespace sheetgen::check {

// Reports each covered cell that lies in a data row the library gives (up to the last row that
// holds a text, past the dimension too) and in a column of `sheet.columns`, one finding at the
// cell, range by range as the worksheet lists them; past a bound, one finding
// for the worksheet counts the covered cells left unlisted. Other findings of the same cells are
// left to checkDataRows. Returns the number of findings reported.
// REQUIRES: the worksheet was read with OpenOptions::cellFacts; sheet.showing is live.
std::uint64_t checkMergedCells(const xlsx::Worksheet& worksheet, const DataSheet& sheet,
                               const std::function<void(const Finding&)>& report);

}  // namespace sheetgen::check
