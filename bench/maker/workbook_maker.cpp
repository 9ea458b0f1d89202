/*
 * Builds one workbook from its plan and writes it with writeArchive. The worksheets are generated
 * first, one Prng seeded from the plan driving them all in tab order, and every text they hold
 * goes into one SharedStrings. Only after that are the package parts, styles and shared-string
 * table put together, since the table is complete only once every sheet is written. The parts are
 * stored in the order they are pushed.
 */
#include "maker/workbook_maker.h"

#include <vector>

#include "maker/package_parts.h"
#include "maker/prng.h"
#include "maker/sheet_maker.h"
#include "maker/xlsx_archive.h"

namespace bench {
namespace {

// Tab order: the data sheets with the notes sheet put in at its position.
std::vector<std::string> tabNames(const WorkbookPlan& plan) {
  std::vector<std::string> names;
  for (const auto& sheet : plan.sheets) names.push_back(sheet.name);
  // notesAt must lie between 0 and the number of data sheets; with two data sheets and notesAt 1
  // the tabs are data, notes, data.
  if (plan.notesAt >= 0) names.insert(names.begin() + plan.notesAt, kNotesSheetName);
  return names;
}

std::vector<Part> worksheetParts(const WorkbookPlan& plan, SharedStrings& strings,
                                 WorkbookStats& stats) {
  // A single generator for all sheets: a change in one sheet's size shifts what every later sheet
  // draws.
  Prng prng(plan.seed);
  std::vector<Part> parts;
  std::size_t data = 0;
  // For example, three data sheets and notesAt 1 give four tabs, with the notes sheet at tab 1.
  const std::size_t total = plan.sheets.size() + (plan.notesAt >= 0 ? 1 : 0);
  for (std::size_t tab = 0; tab < total; ++tab) {
    // Only the first tab is marked as selected.
    const bool selected = tab == 0;
    SheetXml sheet = static_cast<int>(tab) == plan.notesAt
                         ? notesSheet(prng, strings, selected)
                         : dataSheet(prng, plan.sheets[data++], strings, selected);
    // Added to the caller's totals rather than reset, so stats can gather several workbooks.
    stats.cells += sheet.cells;
    parts.push_back({worksheetPartName(tab), std::move(sheet.xml)});
  }
  return parts;
}

}  // namespace

std::optional<std::string> makeWorkbook(const WorkbookPlan& plan, const std::string& dir,
                                        WorkbookStats& stats) {
  SharedStrings strings;
  auto sheets = worksheetParts(plan, strings, stats);
  const auto names = tabNames(plan);
  std::vector<Part> parts;
  parts.push_back({"[Content_Types].xml", contentTypesXml(names.size())});
  parts.push_back({"_rels/.rels", rootRelsXml()});
  parts.push_back({"xl/workbook.xml", workbookXml(names)});
  parts.push_back({"xl/_rels/workbook.xml.rels", workbookRelsXml(names.size())});
  for (auto& sheet : sheets) parts.push_back(std::move(sheet));
  parts.push_back({"xl/styles.xml", stylesXml()});
  // Must follow worksheetParts, which is what fills `strings`.
  parts.push_back({"xl/sharedStrings.xml", strings.xml()});
  // Counts the XML before compression, for every part in the archive.
  for (const auto& part : parts) stats.xmlBytes += part.data.size();
  return writeArchive(dir + "/" + plan.fileName, parts);
}

}  // namespace bench
