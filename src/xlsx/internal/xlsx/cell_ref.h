// "A1"-style cell references: column letters followed by a row number.
#pragma once

#include <cstdint>
#include <string_view>

namespace sheetgen::xlsx {

// Zero-based position of a cell.
struct CellPos {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
};

enum class RefStatus {
  kOk,
  kNoRow,    // column letters (possibly none) with nothing after them: "B", ""
  kInvalid,  // no letters, a row that is not a number, row 0, or a position beyond 2^32
};

struct ParsedRef {
  RefStatus status = RefStatus::kInvalid;
  CellPos pos;
};

// Letters are ASCII, either case; rows run from 1 to 2^32 - 1, columns from A to the 2^32nd.
ParsedRef parseCellRef(std::string_view text);

}  // namespace sheetgen::xlsx
