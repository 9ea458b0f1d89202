#include "xlsx/workbook.h"

namespace sheetgen::xlsx {

Worksheet::Worksheet(std::string name, std::uint64_t maxRow, std::uint64_t maxCol,
                     std::shared_ptr<const SheetCells> cells)
    : name_(std::move(name)), maxRow_(maxRow), maxCol_(maxCol), cells_(std::move(cells)) {}

std::string_view Worksheet::cell(std::uint64_t, std::uint64_t) const { return {}; }

void Worksheet::forEachCell(
    const std::function<void(std::uint64_t, std::uint64_t, std::string_view)>&) const {}

void Worksheet::forEachCellInRow(
    std::uint64_t, const std::function<void(std::uint64_t, std::string_view)>&) const {}

Result<Workbook> openWorkbook(const std::string&, const OpenOptions&) {
  return Result<Workbook>::failure("not implemented");
}

}  // namespace sheetgen::xlsx
