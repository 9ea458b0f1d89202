// Reads one worksheet part: every row and cell is read and checked, the cells of the kept rows
// are stored, and the extents are worked out.
#pragma once

#include <cstdint>
#include <memory>

#include "xlsx/result.h"
#include "xlsx/shared_strings.h"
#include "xlsx/sheet_cells.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

struct ParsedWorksheet {
  std::uint64_t maxRow = 0;
  std::uint64_t maxCol = 0;
  std::shared_ptr<const SheetCells> cells;
};

// `shared` may be null when the workbook has no shared-string table. Cells of zero-based rows at
// or past `keepRows` are checked but not stored.
Result<ParsedWorksheet> parseWorksheet(const ZipArchive& archive, std::uint64_t index,
                                       std::shared_ptr<const SharedStrings> shared,
                                       std::uint64_t keepRows);

}  // namespace sheetgen::xlsx
