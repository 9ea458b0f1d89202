// Where the library the runtime reads workbooks with may read one otherwise than sheetgen's
// reader, so that the cells' texts cannot be predicted: a package part it cannot read, a sheet
// it takes that sheetgen leaves out, cells it places elsewhere. Each is said as a clause.
#pragma once

#include <optional>
#include <string>

#include "xlsx/workbook.h"

namespace sheetgen::check {

// The workbook's [Content_Types].xml, which the library cannot read: it then reads a worksheet
// of the workbook as empty, without an error.
std::optional<std::string> contentTypesProblem(const xlsx::Workbook& book);

// A sheet left out for its relationship type whose part the library reads as a worksheet.
std::optional<std::string> otherSheetProblem(const xlsx::Workbook& book);

// The worksheet's first cell out of place (given twice, out of order, in another row's element,
// beyond the dimension), which the library places otherwise.
std::optional<std::string> placementProblem(const xlsx::Worksheet& sheet);

}  // namespace sheetgen::check
