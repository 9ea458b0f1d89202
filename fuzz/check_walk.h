// The checker's fuzz step: the bytes opened as a workbook with every cell's facts, the styles
// part and the date system, the package's facts said as sheetcheck says them, then every cell
// judged as a cell of several field types, as sheetcheck judges data cells. Nothing may crash,
// whatever the styles part or the cells hold; a cell the quick path passes must load as it is
// by the full judgement too; and a merged cell reported must be a covered cell of a data row,
// listed no more than a bounded number of times per worksheet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "check/cell_judge.h"
#include "check/library_reading.h"
#include "check/merged_cells.h"
#include "check/quick_judge.h"
#include "input_file.h"

namespace sheetgen::fuzz {

// Whether (row, col) is a cell of one of the ranges other than its top-left.
inline bool isCovered(const std::vector<xlsx::MergedRange>& ranges, std::uint64_t row,
                      std::uint64_t col) {
  for (const xlsx::MergedRange& r : ranges) {
    if (row >= r.firstRow && row <= r.lastRow && col >= r.firstCol && col <= r.lastCol &&
        (row != r.firstRow || col != r.firstCol)) {
      return true;
    }
  }
  return false;
}

inline void checkMerged(const xlsx::Worksheet& sheet, const check::WorkbookShowing& showing) {
  static const std::vector<check::DataColumn> columns = [] {
    std::vector<check::DataColumn> all;
    for (std::uint64_t col = 0; col < 8; ++col) {
      all.push_back({col, "f" + std::to_string(col), "int", check::fieldKindOf("int")});
    }
    return all;
  }();
  const check::DataSheet data{"fuzz.xlsx", sheet.name(), columns, &showing};
  std::uint64_t listed = 0;
  check::checkMergedCells(sheet, data, [&](const check::Finding& f) {
    if (!f.row) return;  // the count of the cells not listed
    ++listed;
    if (!f.col || *f.row < 4 || !isCovered(sheet.mergedRanges(), *f.row, *f.col)) std::abort();
  });
  if (listed > 1000) std::abort();  // the list is bounded
}

inline void openAndJudge(const std::uint8_t* data, std::size_t size) {
  static InputFile file;
  static const check::FieldKind kinds[] = {
      check::fieldKindOf("int"), check::fieldKindOf("float32"), check::fieldKindOf("string"),
      check::fieldKindOf("bool"), check::fieldKindOf("[]int32"), check::fieldKindOf("map[string]int")};
  Result<xlsx::Workbook> book = xlsx::openWorkbook(file.hold(data, size), {.cellFacts = true});
  if (!book) {
    if (book.error().empty()) std::abort();  // every refusal says why
    return;
  }
  const xlsx::CellFormats& formats = book.value().cellFormats();
  if (formats.present() && !formats.fault().empty()) std::abort();  // one or the other
  const check::WorkbookShowing showing(
      &formats, check::date1904Of(book.value().date1904()).value_or(false));
  (void)check::contentTypesProblem(book.value());
  (void)check::otherSheetProblem(book.value());
  for (const xlsx::Worksheet& sheet : book.value().sheets()) {
    (void)check::placementProblem(sheet);
    checkMerged(sheet, showing);
    sheet.forEachRecord([&](const xlsx::CellRecord& cell) {
      for (const check::FieldKind& kind : kinds) {
        const check::CellJudgement j = check::judgeCell(kind, cell, showing);
        if (const auto quick = check::quickLoads(kind, &cell, showing)) {
          if (j.verdict != check::CellVerdict::kLoads || j.differs || j.advisory ||
              !j.shown.known || j.shown.text != *quick) {
            std::abort();  // the quick path passed a cell the full judgement does not load so
          }
        }
        if (j.verdict == check::CellVerdict::kUnchecked && j.reason.empty()) std::abort();
        if (j.verdict == check::CellVerdict::kRefused && j.reason.empty() && j.message.empty()) {
          std::abort();  // a refusal says why
        }
      }
    });
  }
}

}  // namespace sheetgen::fuzz
