/*
 * Parses a cell reference made of column letters followed by row digits into a zero-based row and
 * column, and tells letters alone apart from a malformed reference.
 */
#include "xlsx/cell_ref.h"

#include "xlsx/text_scan.h"

namespace sheetgen::xlsx {
namespace {

// Row and column must both fit the uint32_t positions once made zero-based.
constexpr std::uint64_t kPositions = std::uint64_t{1} << 32;

int letterValue(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 1;
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 1;
  return 0;
}

}  // namespace

ParsedRef parseCellRef(std::string_view text) {
  std::uint64_t column = 0;  // one-based
  bool tooFar = false;
  std::size_t i = 0;
  for (; i < text.size() && letterValue(text[i]) != 0; ++i) {
    // Once the value passes 2^32 it stops growing, so a long run of letters cannot overflow; "AB"
    // gives 1*26+2 = 28, which is column index 27.
    if (column > kPositions) tooFar = true;
    if (!tooFar) column = column * 26 + static_cast<std::uint64_t>(letterValue(text[i]));
  }
  // Letters with nothing after them, and empty text, report no row.
  if (i == text.size()) return {RefStatus::kNoRow, {}};
  if (i == 0 || tooFar || column > kPositions) return {};
  std::optional<std::uint64_t> row = parseDigits(text.substr(i));
  if (!row || *row == 0 || *row >= kPositions) return {};
  return {RefStatus::kOk,
          {static_cast<std::uint32_t>(*row - 1), static_cast<std::uint32_t>(column - 1)}};
}

}  // namespace sheetgen::xlsx
