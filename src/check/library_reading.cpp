/*
 * Turns package facts recorded by the xlsx reader into clauses for findings, covering the cases
 * where the library may read a workbook differently from sheetgen. Each function returns nothing
 * when its fact is absent. Otherwise it returns a text naming the part, sheet or cell concerned,
 * with names quoted by goQuote.
 */
#include "check/library_reading.h"

#include <string_view>

#include "check/go_text.h"
#include "gen/places.h"

namespace sheetgen::check {
namespace {

// Relationship types of the sheets a workbook may list besides worksheets.
constexpr std::string_view kKnownSheetTypes[] = {"/chartsheet", "/dialogsheet", "/macrosheet",
                                                 "/xlMacrosheet", "/xlIntlMacrosheet"};

bool isKnownSheetType(std::string_view type) {
  for (std::string_view known : kKnownSheetTypes) {
    // Matching is by suffix, so a relationship type URI with any prefix that ends in "/chartsheet"
    // is known.
    if (type.ends_with(known)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> contentTypesProblem(const xlsx::Workbook& book) {
  const xlsx::ContentTypesFact& fact = book.package().contentTypes;
  if (fact.state != xlsx::ContentTypesFact::State::kUnreadable) return std::nullopt;
  return "[Content_Types].xml cannot be read (" + fact.problem + ")";
}

std::optional<std::string> otherSheetProblem(const xlsx::Workbook& book) {
  for (const xlsx::OtherSheet& sheet : book.package().otherSheets) {
    // Sheets whose part is missing and sheets of a known type are skipped. Only the first
    // remaining sheet is reported.
    if (!sheet.partExists || isKnownSheetType(sheet.relationshipType)) continue;
    return "sheet " + goQuote(sheet.name) + " has the relationship type " +
           goQuote(sheet.relationshipType) + ", which sheetgen leaves out";
  }
  return std::nullopt;
}

std::optional<std::string> placementProblem(const xlsx::Worksheet& sheet) {
  const std::optional<xlsx::MisplacedCell>& cell = sheet.misplacedCell();
  if (!cell) return std::nullopt;
  const std::string name = "cell " + gen::cellReference(cell->row, cell->col);
  switch (cell->why) {
    case xlsx::MisplacedCell::Why::kOtherRow:
      // otherRow is zero-based; adding one gives the row number as shown in a worksheet.
      return name + " is stored in the element of row " + std::to_string(cell->otherRow + 1);
    case xlsx::MisplacedCell::Why::kNotAfterPrevious:
      return name + " is stored after cell " + gen::cellReference(cell->otherRow, cell->otherCol);
  }
  return std::nullopt;
}

}  // namespace sheetgen::check
