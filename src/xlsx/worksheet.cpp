/*
 * A Worksheet holds a sheet's name, extents, cell store, first misplaced cell and merged ranges.
 * Every cell lookup and walk is passed on to the shared SheetCells store.
 */
#include "xlsx/sheet_cells.h"
#include "xlsx/workbook.h"

namespace sheetgen::xlsx {

Worksheet::Worksheet(std::string name, std::uint64_t maxRow, std::uint64_t maxCol,
                     std::shared_ptr<const SheetCells> cells,
                     std::optional<MisplacedCell> misplaced,
                     std::vector<MergedRange> merged)
    : name_(std::move(name)),
      maxRow_(maxRow),
      maxCol_(maxCol),
      cells_(std::move(cells)),
      misplaced_(misplaced),
      merged_(std::move(merged)) {}

// If there is no cell store, each lookup gives an empty view or no record and each walk calls
// nothing, so the sheet reads as blank.
std::string_view Worksheet::cell(std::uint64_t row, std::uint64_t col) const {
  return cells_ ? cells_->text(row, col) : std::string_view();
}

std::optional<CellRecord> Worksheet::record(std::uint64_t row, std::uint64_t col) const {
  return cells_ ? cells_->record(row, col) : std::nullopt;
}

void Worksheet::forEachCell(
    const std::function<void(std::uint64_t, std::uint64_t, std::string_view)>& fn) const {
  if (cells_) cells_->forEach(fn);
}

void Worksheet::forEachCellInRow(
    std::uint64_t row, const std::function<void(std::uint64_t, std::string_view)>& fn) const {
  if (cells_) cells_->forEachInRow(row, fn);
}

void Worksheet::forEachRecord(const std::function<void(const CellRecord&)>& fn) const {
  if (cells_) cells_->forEachRecord(fn);
}

}  // namespace sheetgen::xlsx
