/*
 * These functions check and read the range text of a worksheet's dimension, merged cells, data
 * validations and row spans. Each one splits its text on ':' into at most two corners (validation
 * lists are split on spaces first). Each corner is parsed with parseCellRef, or as a bare row
 * number. Bad text gives a failed Result or an error Status with a message. The worksheet parser
 * calls these from its element handlers.
 */
#include "xlsx/worksheet_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "xlsx/text_scan.h"

namespace sheetgen::xlsx {
namespace {

constexpr const char* kUnexpected = "unexpected error";

// The result always has at least one piece: empty text gives one empty piece, and "A1:" gives "A1"
// and an empty piece. An empty corner is still handed to the corner parser.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    std::size_t cut = text.find(separator);
    pieces.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return pieces;
    text.remove_prefix(cut + 1);
  }
}

// The corners of a one- or two-corner range, each a cell with a row number.
std::optional<std::vector<CellPos>> rangeCorners(std::string_view ref) {
  std::vector<std::string_view> pieces = split(ref, ':');
  // Text with three or more pieces, such as "A1:B2:C3", is not a range.
  if (pieces.size() > 2) return std::nullopt;
  std::vector<CellPos> corners;
  for (std::string_view piece : pieces) {
    ParsedRef parsed = parseCellRef(piece);
    if (parsed.status != RefStatus::kOk) return std::nullopt;
    corners.push_back(parsed.pos);
  }
  return corners;
}

// A cell reference, or a row number alone.
std::optional<DimensionCorner> dimensionCorner(std::string_view text) {
  ParsedRef parsed = parseCellRef(text);
  if (parsed.status == RefStatus::kOk) return DimensionCorner{parsed.pos.row, parsed.pos.col};
  std::optional<std::uint64_t> row = parseDigits(text);
  // A bare row such as "5" becomes zero-based row 4 with no column. 0 and numbers past UINT32_MAX
  // are rejected so the row fits in 32 bits.
  if (!row || *row == 0 || *row > UINT32_MAX) return std::nullopt;
  return DimensionCorner{static_cast<std::uint32_t>(*row - 1), std::nullopt};
}

Status checkValidationRange(std::string_view range) {
  std::vector<std::string_view> corners = split(range, ':');
  if (corners.size() > 2) return Status::error("data validation invalid range " + quoted(range));
  for (std::string_view corner : corners) {
    switch (parseCellRef(corner).status) {
      case RefStatus::kOk:
        break;
      case RefStatus::kNoRow:
        return Status::error("data validation cell reference " + quoted(corner) +
                             " has no row number");
      case RefStatus::kInvalid:
        return Status::error("data validation invalid cell reference " + quoted(corner));
    }
  }
  return Status();
}

}  // namespace

Result<std::optional<DimensionCorner>> parseDimension(std::string_view ref) {
  using R = Result<std::optional<DimensionCorner>>;
  std::vector<std::string_view> pieces = split(ref, ':');
  // Every dimension failure carries only the generic message.
  if (pieces.size() > 2) return R::failure(kUnexpected);
  std::optional<DimensionCorner> corner;
  for (std::string_view piece : pieces) {
    corner = dimensionCorner(piece);
    if (!corner) return R::failure(kUnexpected);
  }
  // Every piece must parse, but only a two-piece ref gives a corner, the second one. "A1:C5" gives
  // row 4, column 2, while "A1" alone succeeds with no corner.
  return R::success(pieces.size() == 2 ? corner : std::nullopt);
}

Result<MergedRange> parseMergeRef(std::string_view ref) {
  std::optional<std::vector<CellPos>> corners = rangeCorners(ref);
  if (!corners) return Result<MergedRange>::failure(kUnexpected);
  // A one-cell ref has its single cell as both corners. Min and max put the corners in order, so
  // "C5:A1" gives rows 0 to 4 and columns 0 to 2.
  const CellPos first = corners->front(), last = corners->back();
  return Result<MergedRange>::success(MergedRange{
      std::min(first.row, last.row), std::min(first.col, last.col),
      std::max(first.row, last.row), std::max(first.col, last.col)});
}

Status checkValidationRefs(std::string_view sqref) {
  bool any = false;
  // Runs of spaces give empty pieces, which are skipped.
  for (std::string_view range : split(sqref, ' ')) {
    if (range.empty()) continue;
    any = true;
    if (Status fault = checkValidationRange(range); !fault.ok()) return fault;
  }
  // An sqref that is empty or only spaces has no range left and gets the same error as a reference
  // with no row number.
  if (!any) {
    return Status::error("data validation cell reference " + quoted(sqref) + " has no row number");
  }
  return Status();
}

Status checkRowSpans(std::string_view spans) {
  std::size_t colon = spans.find(':');
  // The lower bound is checked first, so "x:5" fails on it. Both messages end in a newline.
  if (colon != std::string_view::npos && !isWholeNumber(spans.substr(0, colon))) {
    return Status::error("Invalid range (not integer in lower bound) " + std::string(spans) + "\n");
  }
  // A colon is required: "1:5" passes, but "5" fails as a bad upper bound because there is no
  // upper part.
  if (colon == std::string_view::npos || !isWholeNumber(spans.substr(colon + 1))) {
    return Status::error("Invalid range (not integer in upper bound) " + std::string(spans) + "\n");
  }
  return Status();
}

}  // namespace sheetgen::xlsx
