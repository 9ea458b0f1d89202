/*
 * Reports data cells covered by a merged range, because the runtime loads each covered cell's own
 * value rather than the merged one. checkMergedCells builds a MergedChecker, which walks the
 * worksheet's merged ranges and clips each to the data rows and to the rows GetRows loads. It
 * lists every covered cell in a data column except the range's top-left cell, up to kMostListed
 * per worksheet; any further covered cells are counted and reported in one whole-worksheet
 * finding. The returned count is the number of findings passed to report.
 */
#include "check/merged_cells.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "check/shown_text.h"
#include "common/go_quote.h"
#include "gen/places.h"

namespace sheetgen::check {
namespace {

// The zero-based first data row: each range is clipped so that rows before it never produce
// findings.
constexpr std::uint64_t kFirstDataRow = 4;
// Covered cells listed one by one per worksheet: a range over a whole sheet stays a few lines.
constexpr std::uint64_t kMostListed = 1000;

// The text GetRows gives for the cell at (row, col), when it is predicted; "" where no cell is
// stored.
std::optional<std::string> loadedText(const xlsx::Worksheet& worksheet, std::uint64_t row,
                                      std::uint64_t col, const WorkbookShowing& showing) {
  const std::optional<xlsx::CellRecord> cell = worksheet.record(row, col);
  // With no stored cell, GetRows gives an empty text. An unpredictable text yields nothing, so the
  // message then leaves out "which shows".
  if (!cell) return std::string();
  ShownText shown = predictShownText(*cell, showing);
  if (!shown.known) return std::nullopt;
  return std::move(shown.text);
}

std::string rangeName(const xlsx::MergedRange& range) {
  return gen::cellReference(range.firstRow, range.firstCol) + ":" +
         gen::cellReference(range.lastRow, range.lastCol);
}

class MergedChecker {
 public:
  MergedChecker(const xlsx::Worksheet& worksheet, const DataSheet& sheet,
                const std::function<void(const Finding&)>& report)
      : worksheet_(worksheet), sheet_(sheet), report_(report) {}

  std::uint64_t check() {
    for (const xlsx::MergedRange& range : worksheet_.mergedRanges()) checkRange(range);
    if (unlisted_ > 0) {
      report_(wholeFinding(sheet_.file, sheet_.sheet, FindingClass::kMerged,
                           std::to_string(unlisted_) +
                               (unlisted_ == 1 ? " more covered cell" : " more covered cells") +
                               " of merged ranges in data rows not listed: Start loads the value "
                               "of each such cell, not the merged one; unmerge and fill every "
                               "cell"));
      ++reported_;
    }
    return reported_;
  }

 private:
  void checkRange(const xlsx::MergedRange& range) {
    // A range lying wholly above the data rows is skipped. For example, A1:B2 gives firstRow 4,
    // which is greater than lastRow 1.
    const std::uint64_t firstRow = std::max(range.firstRow, kFirstDataRow);
    if (firstRow > range.lastRow) return;
    std::vector<const DataColumn*> columns;
    for (const DataColumn& column : sheet_.columns) {
      if (column.column >= range.firstCol && column.column <= range.lastCol) {
        columns.push_back(&column);
      }
    }
    // Ranges that touch no data column, or that start past the last loaded row, are skipped.
    // lastRow is clipped because GetRows gives no rows after the last one with text.
    if (columns.empty() || firstRow >= loadedRows()) return;
    const std::uint64_t lastRow = std::min(range.lastRow, loadedRows() - 1);
    // left counts the cells not yet listed, so the unlisted total stays exact when the cap is
    // reached partway through a range.
    std::uint64_t left = covered(range, columns, firstRow, lastRow);
    std::optional<std::string> message;  // made once the range has a cell to list
    for (std::uint64_t row = firstRow; row <= lastRow && left > 0; ++row) {
      for (const DataColumn* column : columns) {
        // The top-left cell holds the merged value, so it is not a covered cell.
        if (row == range.firstRow && column->column == range.firstCol) continue;
        // Once the cap is reached, the rest of this range is counted as unlisted; listed_ stays at
        // the cap, so every later range is counted the same way.
        if (listed_ == kMostListed) {
          unlisted_ += left;
          return;
        }
        // The message, which predicts the top-left cell's text, is built at most once per range
        // and only when a cell is actually listed.
        if (!message) message = messageOf(range);
        listCell(row, *column, *message);
        --left;
      }
    }
  }

  // GetRows gives the rows up to the last that holds a text, past the dimension too.
  std::uint64_t loadedRows() {
    // The value is one past the last row holding a non-empty text, or 0 when there is none. It is
    // computed on first use and shared by all ranges.
    if (!loadedRows_) {
      std::uint64_t rows = 0;
      worksheet_.forEachRecord([&](const xlsx::CellRecord& cell) {
        if (!cell.text.empty()) rows = std::max(rows, cell.row + 1);
      });
      loadedRows_ = rows;
    }
    return *loadedRows_;
  }

  // The covered cells of `columns` in rows `from` to `to`.
  static std::uint64_t covered(const xlsx::MergedRange& range,
                               const std::vector<const DataColumn*>& columns, std::uint64_t from,
                               std::uint64_t to) {
    // For range B4:C6 with data columns B and C, rows 4 to 6 give 3 × 2 = 6 cells, minus the
    // top-left B4, which makes 5. A range starting at row 2 is clipped to row 4, so its top-left
    // cell is outside and all 6 cells count.
    const std::uint64_t cells = (to - from + 1) * columns.size();
    const bool topLeftIn =
        from <= range.firstRow &&
        std::any_of(columns.begin(), columns.end(),
                    [&](const DataColumn* c) { return c->column == range.firstCol; });
    return topLeftIn ? cells - 1 : cells;
  }

  std::string messageOf(const xlsx::MergedRange& range) const {
    const std::optional<std::string> shows =
        loadedText(worksheet_, range.firstRow, range.firstCol, *sheet_.showing);
    return "merged into " + rangeName(range) + (shows ? ", which shows " + goQuote(*shows) : "") +
           ": Start loads the value of this cell, not the merged one; unmerge and fill every cell";
  }

  void listCell(std::uint64_t row, const DataColumn& column, const std::string& message) {
    const std::optional<xlsx::CellRecord> cell = worksheet_.record(row, column.column);
    std::string text;
    if (cell) {
      ShownText shown = predictShownText(*cell, *sheet_.showing);
      // When the runtime's text cannot be predicted, the cell's stored text is reported instead.
      text = shown.known ? std::move(shown.text) : std::string(cell->text);
    }
    // The fields are set in declaration order: file, sheet, row, col, field, type, text, kind and
    // message.
    report_(Finding{sheet_.file, sheet_.sheet, row, column.column, column.field, column.type,
                    std::move(text), FindingClass::kMerged, message});
    ++listed_;
    ++reported_;
  }

  const xlsx::Worksheet& worksheet_;
  const DataSheet& sheet_;
  const std::function<void(const Finding&)>& report_;
  std::uint64_t listed_ = 0;    // covered cells reported one by one
  std::uint64_t unlisted_ = 0;  // past kMostListed
  // The number of findings reported: each listed cell plus the summary finding, if there is one.
  std::uint64_t reported_ = 0;
  std::optional<std::uint64_t> loadedRows_;  // worked out for the first range that needs it
};

}  // namespace

// The returned count covers the listed cells and the summary finding.
std::uint64_t checkMergedCells(const xlsx::Worksheet& worksheet, const DataSheet& sheet,
                               const std::function<void(const Finding&)>& report) {
  return MergedChecker(worksheet, sheet, report).check();
}

}  // namespace sheetgen::check
