// Checks of the references that describe a worksheet's layout: the dimension, merged ranges,
// data validations and row spans. Each gives the reader's error text for a reference it refuses.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "xlsx/cell_facts.h"
#include "xlsx/cell_ref.h"
#include "common/status.h"
#include "common/result.h"

namespace sheetgen::xlsx {

// The corner of a dimension that gives the extents. A corner may be a row number alone
// ("1:4", as LibreOffice writes it): then it gives no column.
struct DimensionCorner {
  std::uint32_t row = 0;             // zero-based
  std::optional<std::uint32_t> col;  // zero-based; none for a row number alone
};

// The second corner of a two-corner dimension ("A1:D10", "1:4"), or nothing for a single
// corner ("A1").
Result<std::optional<DimensionCorner>> parseDimension(std::string_view ref);

// A merged range: one or two corners, each with a row number. Gives the range, its corners
// ordered; a single corner is a range of one cell.
Result<MergedRange> parseMergeRef(std::string_view ref);

// A data validation's space-separated list of cells and ranges.
Status checkValidationRefs(std::string_view sqref);

// A row's column span "lower:upper"; both bounds must be whole numbers.
Status checkRowSpans(std::string_view spans);

}  // namespace sheetgen::xlsx
