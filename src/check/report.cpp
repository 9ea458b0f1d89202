/*
 * Renders findings and run totals in two forms: findingLine and findingJson write one Finding
 * each, and summaryLine and summaryJson write CheckTotals. runFails reads the same totals to
 * decide the outcome. Rows and columns are held counting from 0, and numberOrNull adds 1 when it
 * prints them. A part that a finding lacks is dropped from the line and written as null in JSON.
 */
#include "check/report.h"

#include "check/go_text.h"
#include "gen/places.h"

namespace sheetgen::check {
namespace {

// A row without a column gives no cell name, so the result is empty and JSON prints cell as null.
// A column alone names the whole column by its letters.
std::string cellOf(const Finding& f) {
  if (f.row && f.col) return gen::cellReference(*f.row, *f.col);
  if (f.col) return gen::columnLetters(*f.col);  // a whole column
  return "";
}

// Row 0 is printed as 1, and an absent value is printed as a bare null.
std::string numberOrNull(const std::optional<std::uint64_t>& zeroBased) {
  return zeroBased ? std::to_string(*zeroBased + 1) : "null";
}

// An empty text counts as absent, so an empty sheet, field, type or cell prints null rather than
// "".
std::string stringOrNull(const std::string& text) { return text.empty() ? "null" : jsonQuote(text); }

}  // namespace

// These names fill the JSON class member. The final "unknown" is reached only by a value outside
// the listed enumerators.
std::string_view findingClassName(FindingClass kind) {
  switch (kind) {
    case FindingClass::kSheetgen: return "sheetgen";
    case FindingClass::kOpen: return "open";
    case FindingClass::kRefused: return "refused";
    case FindingClass::kLongNumber: return "long-number";
    case FindingClass::kRounded: return "rounded";
    case FindingClass::kThousandsInList: return "thousands-in-list";
    case FindingClass::kDateAsString: return "date-as-string";
    case FindingClass::kFormulaWithoutValue: return "formula-without-value";
    case FindingClass::kBooleanFormat: return "boolean-format";
    case FindingClass::kUndeclaredType: return "undeclared-type";
    case FindingClass::kStyle: return "style";
    case FindingClass::kPackage: return "package";
    case FindingClass::kMerged: return "merged";
    case FindingClass::kUnchecked: return "unchecked";
  }
  return "unknown";
}

Finding wholeFinding(const std::string& file, const std::string& sheet, FindingClass kind,
                     std::string message) {
  return Finding{file, sheet, std::nullopt, std::nullopt, "", "", "", kind, std::move(message)};
}

// Drops a leading "where: " (7 characters) from the location, so the message reads "sheetgen
// refuses the run: MESSAGE (LOCATION)". The refusal's cell, when present, becomes the finding's
// row and column.
Finding sheetgenFinding(const std::string& file, const std::string& sheet, RefusalText refusal) {
  std::string_view where = refusal.where;
  if (where.starts_with("where: ")) where.remove_prefix(7);
  Finding f = wholeFinding(file, sheet, FindingClass::kSheetgen,
                           "sheetgen refuses the run: " + refusal.message + " (" +
                               std::string(where) + ")");
  if (refusal.cell) {
    f.row = refusal.cell->row;
    f.col = refusal.cell->column;
  }
  return f;
}

std::string findingLine(const Finding& f) {
  std::string line = f.file + ":";
  // The sheet part appears only when there is a sheet name. "!" and the cell are added only when
  // there is a column, so a sheet-wide finding prints "PATH: SHEET:".
  if (!f.sheet.empty()) line += " " + f.sheet + (f.col ? "!" + cellOf(f) : "") + ":";
  if (!f.field.empty()) line += " field " + f.field + " (" + f.type + ")";
  // The text is Go-quoted only for a field finding that has a row and a known text. A whole-column
  // field finding carries none.
  if (!f.field.empty() && f.row && f.textKnown) line += " " + goQuote(f.text);
  if (!f.field.empty()) line += ":";
  return line + " " + f.message;
}

std::string findingJson(const Finding& f) {
  const std::string cell = cellOf(f);
  return "{\"file\":" + jsonQuote(f.file) + ",\"sheet\":" + stringOrNull(f.sheet) +
         ",\"cell\":" + stringOrNull(cell) + ",\"row\":" + numberOrNull(f.row) +
         ",\"col\":" + numberOrNull(f.col) + ",\"field\":" + stringOrNull(f.field) +
         ",\"type\":" + stringOrNull(f.type) + ",\"text\":" +
         (f.row && !f.field.empty() && f.textKnown ? jsonQuote(f.text) : "null") +
         ",\"class\":" +
         jsonQuote(findingClassName(f.kind)) + ",\"message\":" + jsonQuote(f.message) + "}";
}

std::string summaryLine(const CheckTotals& t) {
  return "sheetcheck: " + std::to_string(t.findings) +
         (t.findings == 1 ? " finding" : " findings") +
         (t.unchecked > 0 ? " (" + std::to_string(t.unchecked) + " not checked)" : "") + " in " + std::to_string(t.workbooks) +
         (t.workbooks == 1 ? " workbook, " : " workbooks, ") + std::to_string(t.sheets) +
         (t.sheets == 1 ? " worksheet, " : " worksheets, ") + std::to_string(t.cells) +
         (t.cells == 1 ? " cell checked" : " cells checked");
}

bool runFails(const CheckTotals& t, bool strict) {
  // Unchecked findings are counted inside findings. Outside strict mode, 3 findings with 3
  // unchecked pass, while 4 findings with 3 unchecked fail.
  return strict ? t.findings > 0 : t.findings > t.unchecked;
}

std::string summaryJson(const CheckTotals& t) {
  return "{\"summary\":{\"findings\":" + std::to_string(t.findings) +
         ",\"unchecked\":" + std::to_string(t.unchecked) +
         ",\"workbooks\":" + std::to_string(t.workbooks) + ",\"sheets\":" + std::to_string(t.sheets) +
         ",\"cells\":" + std::to_string(t.cells) + "}}";
}

}  // namespace sheetgen::check
