/*
 * Writes one JSON line per stored cell record of each workbook given, judged as a cell of one
 * field type. Each workbook is opened with cell facts, then refused as a whole, with an error
 * line, when it cannot be opened or readOtherwise finds a reason the library would read it
 * otherwise. For the rest, every record of every worksheet goes through judgeCell against the
 * workbook's cell formats and date system, and cellLine turns the judgement into a line.
 */
#include "check/cells_as.h"

#include "check/cell_judge.h"
#include "check/go_text.h"
#include "check/library_reading.h"
#include "check/report.h"
#include "gen/places.h"
#include "xlsx/workbook.h"

namespace sheetgen::check {
namespace {

// The words written as "verdict"; the return after the switch covers a value outside the enum.
std::string_view verdictName(CellVerdict verdict) {
  switch (verdict) {
    case CellVerdict::kLoads: return "loads";
    case CellVerdict::kRefused: return "refused";
    case CellVerdict::kDiffers: return "differs";
    case CellVerdict::kUnchecked: return "unchecked";
  }
  return "unchecked";
}

// Puts JSON null in place of an absent field; `json` must already be encoded JSON.
std::string orNull(bool present, const std::string& json) { return present ? json : "null"; }

std::string cellLine(const std::string& file, const std::string& sheet,
                     const xlsx::CellRecord& cell, std::string_view kindName,
                     const CellJudgement& j) {
  // "value" is only written for loads and differs, "reason" for every verdict but loads, and
  // "class" only when a differs class is set; the empty string passed otherwise is never written.
  const bool hasValue = j.verdict == CellVerdict::kLoads || j.verdict == CellVerdict::kDiffers;
  return "{\"file\":" + jsonQuote(file) + ",\"sheet\":" + jsonQuote(sheet) +
         ",\"cell\":\"" + gen::cellReference(cell.row, cell.col) + "\",\"kind\":" +
         jsonQuote(kindName) + ",\"text\":" + orNull(j.shown.known, jsonQuote(j.shown.text)) +
         ",\"verdict\":\"" + std::string(verdictName(j.verdict)) + "\",\"value\":" +
         orNull(hasValue, j.value) + ",\"reason\":" +
         orNull(j.verdict != CellVerdict::kLoads, jsonQuote(j.reason)) + ",\"class\":" +
         orNull(j.differs.has_value(), j.differs ? jsonQuote(findingClassName(*j.differs)) : "") +
         "}\n";
}

// Why the library may read the workbook's cells otherwise than they are listed here.
std::optional<std::string> readOtherwise(const xlsx::Workbook& book) {
  // The first problem found wins: content types, then other sheets, then each worksheet's
  // placement in order, the last prefixed by the worksheet's quoted name.
  if (std::optional<std::string> problem = contentTypesProblem(book)) return problem;
  if (std::optional<std::string> problem = otherSheetProblem(book)) return problem;
  for (const xlsx::Worksheet& sheet : book.sheets()) {
    if (std::optional<std::string> problem = placementProblem(sheet)) {
      return "worksheet " + goQuote(sheet.name()) + ": " + *problem;
    }
  }
  return std::nullopt;
}

}  // namespace

bool judgeCellsAs(const FieldKind& kind, std::string_view kindName,
                  const std::vector<std::string>& files, std::ostream& out,
                  std::ostream& errors) {
  bool allRead = true;
  for (const std::string& file : files) {
    // cellFacts must be on, since judgeCell reads each record's formula and stored-type facts.
    Result<xlsx::Workbook> book = xlsx::openWorkbook(file, xlsx::OpenOptions{.cellFacts = true});
    if (!book) {
      errors << "sheetcheck: " << file << ": " << book.error() << "\n";
      allRead = false;
      continue;
    }
    if (std::optional<std::string> problem = readOtherwise(book.value())) {
      errors << "sheetcheck: " << file << ": not checked: " << *problem
             << "; the library reads this workbook otherwise\n";
      allRead = false;
      continue;
    }
    // A date system that is absent or not understood counts as the 1900 system.
    const bool date1904 = date1904Of(book.value().date1904()).value_or(false);
    // showing points into the open workbook, so every judgement is written out inside the loop,
    // before `book` goes out of scope.
    const WorkbookShowing showing{&book.value().cellFormats(), date1904};
    for (const xlsx::Worksheet& sheet : book.value().sheets()) {
      sheet.forEachRecord([&](const xlsx::CellRecord& cell) {
        out << cellLine(file, sheet.name(), cell, kindName, judgeCell(kind, cell, showing));
      });
    }
  }
  // False when any workbook was not opened or was skipped; the others are still written.
  return allRead;
}

}  // namespace sheetgen::check
