// Small pieces of SpreadsheetML text: escaped character data and A1 cell references.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bench {

// Appends text with &, < and > escaped (and " for attribute values).
void appendEscaped(std::string_view text, std::string& out);

// Appends the letters of zero-based column `col`: 0 -> A, 25 -> Z, 26 -> AA.
void appendColumnName(std::uint32_t col, std::string& out);

// Appends the A1 reference of zero-based column `col` in one-based row `row`.
void appendCellRef(std::uint32_t col, std::uint32_t row, std::string& out);

void appendNumber(std::uint64_t v, std::string& out);

}  // namespace bench
