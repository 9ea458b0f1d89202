// The workbook reader's public face: open an .xlsx by path, get its worksheets in sheet-list
// order, and read cell texts by zero-based row and column; on request also what each cell
// stores besides its text (cell_facts.h), the workbook's number formats (cell_formats.h) and
// its date system.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "xlsx/cell_facts.h"
#include "xlsx/cell_formats.h"
#include "xlsx/package_facts.h"

namespace sheetgen::xlsx {

struct OpenOptions {
  // Cells of zero-based rows at or past this one are read and checked like every other cell,
  // but not kept: cell() reads them as empty. The extents are never affected.
  std::uint64_t keepRows = UINT64_MAX;
  // Also read each kept cell's facts (forEachRecord), the styles part (cellFormats) and the date
  // system (date1904); formula cells without a cached value are then kept with an empty text.
  bool cellFacts = false;
};

class SheetCells;  // compact cell storage, defined by the reader

class Worksheet {
 public:
  Worksheet(std::string name, std::uint64_t maxRow, std::uint64_t maxCol,
            std::shared_ptr<const SheetCells> cells,
            std::optional<MisplacedCell> misplaced = std::nullopt,
            std::vector<MergedRange> merged = {});

  const std::string& name() const { return name_; }
  // Extents count from A1: a last row of 10 gives 10, a last column of D gives 4.
  std::uint64_t maxRow() const { return maxRow_; }
  std::uint64_t maxCol() const { return maxCol_; }

  // Text of the cell at zero-based (row, col); empty when not stored or out of range. The texts
  // handed out here and below stay valid as long as this Worksheet or a copy of it lives.
  std::string_view cell(std::uint64_t row, std::uint64_t col) const;

  // Every kept cell with non-empty text, row-major, zero-based positions.
  void forEachCell(const std::function<void(std::uint64_t row, std::uint64_t col,
                                            std::string_view text)>& fn) const;

  // The kept cells of one zero-based row with non-empty text, ascending column.
  void forEachCellInRow(
      std::uint64_t row,
      const std::function<void(std::uint64_t col, std::string_view text)>& fn) const;

  // Every kept cell with its facts, row-major: the cells forEachCell gives, and with
  // OpenOptions::cellFacts also the formula cells without a cached value (empty text).
  void forEachRecord(const std::function<void(const CellRecord& cell)>& fn) const;

  // The kept cell at zero-based (row, col) as forEachRecord gives it; none when no cell is kept
  // there. Its text lives as long as this Worksheet or a copy of it.
  std::optional<CellRecord> record(std::uint64_t row, std::uint64_t col) const;

  // With OpenOptions::cellFacts: the first cell whose place is not plain; otherwise none.
  const std::optional<MisplacedCell>& misplacedCell() const { return misplaced_; }

  // With OpenOptions::cellFacts: the merged ranges (mergeCells), in the order the worksheet
  // lists them; otherwise none. The vector lives as long as this Worksheet (a copy has its own).
  const std::vector<MergedRange>& mergedRanges() const { return merged_; }

 private:
  std::string name_;
  std::uint64_t maxRow_ = 0;
  std::uint64_t maxCol_ = 0;
  std::shared_ptr<const SheetCells> cells_;
  std::optional<MisplacedCell> misplaced_;
  std::vector<MergedRange> merged_;
};

class Workbook {
 public:
  explicit Workbook(std::vector<Worksheet> sheets, CellFormats formats = {},
                    std::optional<std::string> date1904 = {}, PackageFacts package = {})
      : sheets_(std::move(sheets)),
        formats_(std::move(formats)),
        date1904_(std::move(date1904)),
        package_(std::move(package)) {}
  // Worksheets in the order of the workbook's sheet list; chart sheets are not listed.
  const std::vector<Worksheet>& sheets() const { return sheets_; }
  // With OpenOptions::cellFacts: the styles part's number formats (not present() when the
  // workbook has none or it could not be read); otherwise empty.
  const CellFormats& cellFormats() const { return formats_; }
  // With OpenOptions::cellFacts: the workbookPr date1904 attribute as written, when there is one.
  const std::optional<std::string>& date1904() const { return date1904_; }
  // With OpenOptions::cellFacts: the package's content types and the sheets left out.
  const PackageFacts& package() const { return package_; }

 private:
  std::vector<Worksheet> sheets_;
  CellFormats formats_;
  std::optional<std::string> date1904_;
  PackageFacts package_;
};

// Reads the whole workbook (every worksheet, every stored row and cell) and closes the file.
// Gives the workbook, or the text of the first fault met; never a partial workbook.
Result<Workbook> openWorkbook(const std::string& path, const OpenOptions& options = {});

}  // namespace sheetgen::xlsx
