/*
 * Builds locations a person can read by joining a workbook path, a quoted worksheet name, an A1
 * cell reference and an optional field name, as used in the text of a "where:" line.
 */
#include "gen/places.h"

#include "common/go_quote.h"

namespace sheetgen::gen {

std::string columnLetters(std::uint64_t column) {
  std::string letters;
  // This is base 26 with no zero digit: n starts at column + 1. Example: column 26 gives n = 27,
  // so (27-1)%26 = 0 gives 'A'. Then n = 1 gives 'A' again, and n = 0 stops, giving "AA".
  for (std::uint64_t n = column + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

std::string cellReference(std::uint64_t row, std::uint64_t column) {
  return columnLetters(column) + std::to_string(row + 1);
}

std::string sheetPlace(const SheetOrigin& origin) {
  return origin.path + ", worksheet " + goQuote(origin.sheetName);
}

namespace {

std::string cellPlace(const SheetOrigin& origin, std::uint64_t row, std::uint64_t column,
                      const std::string& name) {
  std::string place = sheetPlace(origin) + ", cell " + cellReference(row, column);
  if (!name.empty()) place += " (field " + goQuote(name) + ")";
  return place;
}

}  // namespace

std::string cellPlace(const SheetOrigin& origin, std::uint64_t row, const DescribedColumn& column) {
  // The field name comes from the column's name-row cell, so an empty name cell leaves out the
  // field part.
  return cellPlace(origin, row, column.column, column.cells[kNameRow]);
}

std::string cellPlace(const SheetOrigin& origin, std::uint64_t row, const FieldSchema& field) {
  return cellPlace(origin, row, field.column, field.tag);
}

std::string whereLine(std::string_view place, std::string_view explanation) {
  std::string line = "where: ";
  line += place;
  line += ": ";
  line += explanation;
  return line;
}

}  // namespace sheetgen::gen
