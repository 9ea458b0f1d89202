// Reads one worksheet part: every row and cell is read and checked, the cells of the kept rows
// are stored, and the extents are worked out.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "common/result.h"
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

// How the rows and cells are read: by the fast content reader where it can, or by the XML
// library alone. Both give the same worksheet or the same error.
enum class XmlPath : std::uint8_t { kFast, kLibraryOnly };

// A worksheet part's bytes in memory, handed to the parser `chunk` bytes at a time.
Result<ParsedWorksheet> parseWorksheetText(std::string_view xml, std::size_t chunk,
                                           std::shared_ptr<const SharedStrings> shared,
                                           std::uint64_t keepRows, XmlPath path);

}  // namespace sheetgen::xlsx
