// The scan: lists the workbook directory, picks workbooks and worksheets by their names, opens
// the workbooks and reads each accepted worksheet's descriptor columns. The only step of the run
// that reads the disk.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "gen/refusal.h"
#include "gen/schema.h"
#include "xlsx/workbook.h"

namespace sheetgen::gen {

// What the scan met, to tell a person why no worksheet was accepted.
struct ScanCounts {
  std::size_t entries = 0;        // entries of the directory
  std::size_t workbookNames = 0;  // entries whose names end in ".xlsx"
  std::size_t lockFiles = 0;      // of those, Excel's owner files "~$..."
  std::size_t skippedNames = 0;   // of those, names holding "Sheet" or a Han character
  std::size_t workbooksRead = 0;
  std::size_t sheets = 0;         // worksheets of the workbooks read
  std::size_t skippedSheets = 0;  // of those, names holding "Sheet" or a Han character
};

// Called with each accepted worksheet in scan order; a refusal ends the scan with it.
using SheetVisitor = std::function<RefusalOr(const SheetDescriptors&)>;

// The entries of a directory listing that take part, in listing order: names ending in ".xlsx"
// that are no Excel owner file ("~$...") and that hasChineseOrDefault does not skip. Counts what
// is left out on the way.
void selectWorkbooks(const std::vector<std::string>& entries, std::vector<std::string>& names,
                     ScanCounts& counts);

// One descriptor per column whose row-0 text is not empty, up to the column extent.
std::vector<DescribedColumn> collectDescriptors(const xlsx::Worksheet& sheet);

// The refusal of a worksheet with fewer than lineNumber rows.
Refusal tooFewRows(const SheetOrigin& origin, std::uint64_t rows);

// Lists readPath, opens the workbooks that take part in byte order of their names, and hands
// visit every worksheet, in tab order, whose name hasChineseOrDefault does not skip. Ends at the
// first failure: "ReadExcel|ReadDir is err:...", "ReadExcel|xlsx.OpenFile is err :...",
// "ReadExcel|sheet.MaxRow:N < lineNumber:4", or the visitor's refusal.
RefusalOr scanWorkbooks(const std::string& readPath, const SheetVisitor& visit,
                        ScanCounts& counts);

}  // namespace sheetgen::gen
