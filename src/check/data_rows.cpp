/*
 * Judges the data rows of one worksheet as Start would load them, one row at a time. checkDataRows
 * streams each cell record into a RowChecker. Its add method gathers the cells of the current row
 * that a described column reads, and it flushes that row when a cell of another row arrives. flush
 * asks quickLoads about each judged column and builds a full judgeCell judgement only where that
 * gives no answer. A row counts only when isRecord finds a read cell showing more than spaces.
 * Refused and differing cells are reported at once; unchecked cells are tallied per column and
 * reported by finish.
 */
#include "check/data_rows.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "check/cell_judge.h"
#include "check/go_number.h"
#include "check/go_text.h"
#include "check/quick_judge.h"

namespace sheetgen::check {
namespace {

// Rows are zero-based, so rows 0 to 3 hold the descriptors and add drops every cell in them.
constexpr std::uint64_t kFirstDataRow = 4;

// What to do about a refused cell, by the runtime's reason.
std::string adviceForRefusal(const std::string& reason) {
  // Reasons are matched by prefix because the runtime's reasons go on with details after these
  // words; only the whole-number reason is compared exactly, and any other reason gets the general
  // advice.
  if (reason.starts_with("exponent form") || reason.starts_with("16 or more digits") ||
      reason.starts_with("the exponent form")) {
    return "store the number as a text cell";
  }
  if (reason.starts_with("a percentage")) return "use a float field, or drop the % format";
  if (reason == "not a whole number") return "fix the value, or use a float field";
  if (reason.starts_with("a currency amount")) return "give the cell a plain number format";
  if (reason.starts_with("a formula error value")) return "fix the formula";
  return "fix the cell";
}

// The date-or-time case of kRounded is tested before the switch so that it wins over the general
// rounded advice.
std::string adviceForDiffers(FindingClass kind, const std::string& reason) {
  if (kind == FindingClass::kRounded && reason.starts_with("the date or time format")) {
    return "give number cells no date or time format";
  }
  switch (kind) {
    case FindingClass::kLongNumber:
      return "store it as a text cell (Text format, or a leading apostrophe)";
    case FindingClass::kRounded:
      return "give the column the General format or enough decimals";
    case FindingClass::kThousandsInList:
      return "store list cells as text, and give list columns no number format";
    case FindingClass::kDateAsString:
      return "store it as a text cell, or give it an explicit format such as yyyy-mm-dd";
    case FindingClass::kFormulaWithoutValue:
      return "open and save the workbook in a spreadsheet program, which stores the values";
    case FindingClass::kBooleanFormat:
      return "enter booleans as TRUE and FALSE";
    default:
      return "fix the cell";
  }
}

// What a cell holds, as a person reads it: a stored number as the shortest text that reads back
// as the same double, whole numbers without an exponent ("0.05" for 0.0500000000000000000007).
std::string heldText(const ShownText& shown) {
  // A cell with no stored number gives its stored text unchanged.
  if (!shown.number) return std::string(shown.storedText);
  const double v = *shown.number;
  // A whole value below 1e21 in size prints in fixed notation, so 3e20 gives
  // "300000000000000000000" rather than an exponent form; at most 22 characters with the sign fit
  // the buffer. Every other value goes to formatFloat64.
  if (v == std::trunc(v) && std::fabs(v) < 1e21) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return std::string(buffer, end.ptr);
  }
  return formatFloat64(v);
}

// The cells of one row that the columns read, by column index in `sheet.columns`.
using RowCells = std::vector<std::optional<xlsx::CellRecord>>;

// rowJudged_, quick_ and cells_ hold only the current row and are overwritten at each flush, while
// unchecked_ and judged_ add up across the whole sheet.
class RowChecker {
 public:
  RowChecker(const DataSheet& sheet, const std::function<void(const Finding&)>& report)
      : sheet_(sheet),
        report_(report),
        rowJudged_(sheet.columns.size()),
        quick_(sheet.columns.size()),
        unchecked_(sheet.columns.size()) {
    // byColumn_ lets add map a cell's column to its field index in one lookup; columns no field
    // reads stay kNoField, and if two fields name the same column the later one wins.
    for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
      const std::uint64_t column = sheet.columns[i].column;
      if (column >= byColumn_.size()) byColumn_.resize(column + 1, kNoField);
      byColumn_[column] = i;
    }
  }

  void add(const xlsx::CellRecord& cell) {
    // Descriptor rows are dropped before the row-change test, so they never flush anything.
    if (cell.row < kFirstDataRow) return;
    // A different row number ends the current row, which is flushed before this cell is taken.
    if (row_ && cell.row != *row_) flush();
    // Cells in columns no field reads are dropped without starting a row, so a row holding only
    // such cells is never flushed or counted.
    if (cell.col >= byColumn_.size() || byColumn_[cell.col] == kNoField) return;
    // cells_ is cleared only when a row starts, so no cell of the row before is left in it.
    if (!row_) cells_.assign(sheet_.columns.size(), std::nullopt);
    row_ = cell.row;
    cells_[byColumn_[cell.col]] = cell;
  }

  // The last row has no later cell to end it, so it is flushed here before each column's unchecked
  // tally is reported.
  std::uint64_t finish() {
    flush();
    for (std::size_t i = 0; i < unchecked_.size(); ++i) reportUnchecked(i);
    return judged_;
  }

 private:
  // Tally of one column's unchecked cells, keeping the reason and zero-based row of the first.
  struct Unchecked {
    std::uint64_t count = 0;
    std::string firstReason;
    std::uint64_t firstRow = 0;
  };

  // Start takes a row when a column it reads shows more than spaces.
  bool isRecord() const {
    // Missing cells are skipped. The text tested is the quick verdict's text when there is one,
    // then the judged shown text when a full judgement knows it, and otherwise the raw cell text.
    // A cell of "   " trims to empty and does not make the row a record.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      if (!cells_[i]) continue;
      const CellJudgement& judged = rowJudged_[i];
      const bool fullyJudged = !quick_[i] && sheet_.columns[i].kind.shape != Shape::Unknown;
      const std::string_view text = quick_[i] ? *quick_[i]
                                    : fullyJudged && judged.shown.known
                                        ? std::string_view(judged.shown.text)
                                        : cells_[i]->text;
      if (!goTrimSpace(text).empty()) return true;
    }
    return false;
  }

  // Most cells load as they are, told without building the full judgement.
  void flush() {
    // Nothing is done when no read cell has arrived since the last flush.
    if (!row_) return;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      const FieldKind& kind = sheet_.columns[i].kind;
      // quick_ is reset for every column because a stale view from the row before would be read as
      // this row's verdict.
      quick_[i].reset();
      // Unknown columns are never judged; their quick_ stays empty, so isRecord reads their raw
      // text.
      if (kind.shape == Shape::Unknown) continue;
      const xlsx::CellRecord* cell = cells_[i] ? &*cells_[i] : nullptr;
      quick_[i] = quickLoads(kind, cell, *sheet_.showing);
      if (quick_[i]) continue;
      // A missing cell is judged as an empty record at this row and column, so a blank field gets
      // the judgement an empty cell would.
      rowJudged_[i] = judgeCell(
          kind, cell ? *cell : xlsx::CellRecord{*row_, sheet_.columns[i].column, {}, {}},
          *sheet_.showing, false);
    }
    // Cells are counted and reported only in a record row; a row Start would skip gives no
    // findings.
    if (isRecord()) {
      for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (sheet_.columns[i].kind.shape == Shape::Unknown) continue;
        // judged_ counts every described column of a record row, whether it has a cell or not and
        // whether it was judged quickly or in full.
        ++judged_;
        // A quick verdict means the cell loads as it is, so only fully judged cells can give a
        // finding.
        if (!quick_[i]) judgeOne(i, rowJudged_[i]);
      }
    }
    row_.reset();
  }

  // Turns one judgement into at most one finding; an unchecked cell with no advisory is only
  // tallied.
  void judgeOne(std::size_t i, const CellJudgement& j) {
    switch (j.verdict) {
      case CellVerdict::kLoads:
        return;
      case CellVerdict::kRefused:
        // Some of the runtime's reasons carry their own advice after a ";".
        return emit(i, j, FindingClass::kRefused,
                    "Start fails: " + j.message +
                        (j.reason.find(';') == std::string::npos ? "; " + adviceForRefusal(j.reason)
                                                                 : ""));
      case CellVerdict::kDiffers: {
        const std::string held = heldText(j.shown);
        // The message gives the loaded value, or the shown text quoted as JSON when the value is
        // empty. It adds what the cell holds only when that is not empty and is not the shown
        // text, then gives the reason and the advice.
        return emit(i, j, *j.differs,
                    "loads " + (j.value.empty() ? jsonQuote(j.shown.text) : j.value) +
                        (held.empty() || held == j.shown.text
                             ? ""
                             : ", though the cell holds " + goQuote(held)) +
                        ": " + j.reason + "; " + adviceForDiffers(*j.differs, j.reason));
      }
      case CellVerdict::kUnchecked:
        if (j.advisory) {
          return emit(i, j, *j.advisory, j.reason + "; " + adviceForDiffers(*j.advisory, j.reason));
        }
        // The post-increment means only the first unchecked cell of the column sets the reason and
        // row.
        if (unchecked_[i].count++ == 0) {
          unchecked_[i].firstReason = j.reason;
          unchecked_[i].firstRow = *row_;
        }
        return;
    }
  }

  void emit(std::size_t i, const CellJudgement& j, FindingClass kind, std::string message) {
    const DataColumn& column = sheet_.columns[i];
    // The text the loader gets, when it is known.
    Finding finding{sheet_.file, sheet_.sheet, *row_, column.column, column.field, column.type,
                    j.shown.known ? j.shown.text : "", kind, std::move(message)};
    // A missing cell counts as known text even when the judgement does not know it.
    finding.textKnown = j.shown.known || !cells_[i];
    report_(finding);
  }

  // The finding has no row because it covers the whole column. The row is shown one-based and a
  // leading "not checked: " (13 characters) is cut from the reason. Three cells from zero-based
  // row 5 read "3 cells not checked, the first in row 6: ...".
  void reportUnchecked(std::size_t i) {
    const Unchecked& u = unchecked_[i];
    if (u.count == 0) return;
    const DataColumn& column = sheet_.columns[i];
    report_(Finding{sheet_.file, sheet_.sheet, std::nullopt, column.column, column.field,
                    column.type, "", FindingClass::kUnchecked,
                    std::to_string(u.count) + (u.count == 1 ? " cell" : " cells") +
                        " not checked, the first in row " + std::to_string(u.firstRow + 1) + ": " +
                        (u.firstReason.starts_with("not checked: ") ? u.firstReason.substr(13)
                                                                    : u.firstReason)});
  }

  const DataSheet& sheet_;
  const std::function<void(const Finding&)>& report_;
  static constexpr std::size_t kNoField = SIZE_MAX;
  std::vector<std::size_t> byColumn_;  // zero-based column -> index in sheet_.columns
  std::vector<CellJudgement> rowJudged_;  // the current row's, reused from row to row
  std::vector<std::optional<std::string_view>> quick_;  // the current row's quick verdicts
  std::optional<std::uint64_t> row_;
  RowCells cells_;
  std::vector<Unchecked> unchecked_;
  std::uint64_t judged_ = 0;
};

}  // namespace

// finish must run after forEachRecord's last cell to flush the final row and report the tallies.
std::uint64_t checkDataRows(const xlsx::Worksheet& worksheet, const DataSheet& sheet,
                            const std::function<void(const Finding&)>& report) {
  RowChecker checker(sheet, report);
  worksheet.forEachRecord([&](const xlsx::CellRecord& cell) { checker.add(cell); });
  return checker.finish();
}

}  // namespace sheetgen::check
