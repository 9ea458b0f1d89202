// Places in a person's terms, for the "where:" line of a failed run: workbook paths, worksheet
// names, cells as A1 references.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gen/schema.h"

namespace sheetgen::gen {

// Column letters of a zero-based column: 0 -> A, 25 -> Z, 26 -> AA, 16383 -> XFD.
std::string columnLetters(std::uint64_t column);

// A1 reference of a zero-based row and column.
std::string cellReference(std::uint64_t row, std::uint64_t column);

// PATH, worksheet "NAME" (names quoted as Go does, so invisible characters show).
std::string sheetPlace(const SheetOrigin& origin);

// PATH, worksheet "NAME", cell B3, plus (field "TAG") when the column has a non-empty name cell.
std::string cellPlace(const SheetOrigin& origin, std::uint64_t row, const DescribedColumn& column);

// The same for a column that became the field.
std::string cellPlace(const SheetOrigin& origin, std::uint64_t row, const FieldSchema& field);

// "where: " + place + ": " + explanation.
std::string whereLine(std::string_view place, std::string_view explanation);

}  // namespace sheetgen::gen
