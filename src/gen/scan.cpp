#include "gen/scan.h"

#include <vector>

#include "gen/dir_listing.h"
#include "gen/name_rules.h"
#include "gen/path_rules.h"
#include "gen/places.h"
#include "gen/workbook_prefetch.h"
#include "xlsx/workbook.h"

namespace sheetgen::gen {
namespace {

constexpr std::string_view kWorkbookExtension = ".xlsx";
// Excel keeps a hidden owner file "~$name.xlsx" beside every workbook it has open.
constexpr std::string_view kLockFilePrefix = "~$";

// The extension test: the text from the last "." on must be exactly ".xlsx".
bool hasWorkbookExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot != std::string::npos && std::string_view(name).substr(dot) == kWorkbookExtension;
}

}  // namespace

void selectWorkbooks(const std::vector<std::string>& entries, std::vector<std::string>& names,
                     ScanCounts& counts) {
  counts.entries = entries.size();
  for (const std::string& name : entries) {
    if (!hasWorkbookExtension(name)) continue;
    ++counts.workbookNames;
    if (name.starts_with(kLockFilePrefix)) {
      ++counts.lockFiles;
    } else if (hasChineseOrDefault(name)) {
      ++counts.skippedNames;
    } else {
      names.push_back(name);
    }
  }
}

// Walking the stored cells of row 0 gives the same list as walking every column, without
// visiting empty ones.
std::vector<DescribedColumn> collectDescriptors(const xlsx::Worksheet& sheet) {
  std::vector<DescribedColumn> columns;
  sheet.forEachCellInRow(0, [&](std::uint64_t col, std::string_view type) {
    if (col >= sheet.maxCol()) return;
    DescribedColumn d{col, {}};
    d.cells[kTypeRow] = std::string(type);
    for (int row = 1; row < lineNumber; ++row) d.cells[row] = std::string(sheet.cell(row, col));
    columns.push_back(std::move(d));
  });
  return columns;
}

Refusal tooFewRows(const SheetOrigin& origin, std::uint64_t rows) {
  const std::string has = rows == 0 ? "no rows" : rows == 1 ? "1 row" : std::to_string(rows) + " rows";
  return {"ReadExcel|sheet.MaxRow:" + std::to_string(rows) +
              " < lineNumber:" + std::to_string(lineNumber),
          whereLine(sheetPlace(origin),
                    "the worksheet has " + has +
                        "; it needs the four descriptor rows (type, remark, name, side) on top")};
}

namespace {

RefusalOr readWorkbook(const xlsx::Workbook& workbook, const std::string& fileName,
                       const std::string& path, const SheetVisitor& visit, ScanCounts& counts) {
  ++counts.workbooksRead;
  for (const xlsx::Worksheet& sheet : workbook.sheets()) {
    ++counts.sheets;
    if (hasChineseOrDefault(sheet.name())) {
      ++counts.skippedSheets;
      continue;
    }
    SheetOrigin origin{fileName, path, sheet.name()};
    if (sheet.maxRow() < static_cast<std::uint64_t>(lineNumber)) {
      return tooFewRows(origin, sheet.maxRow());
    }
    if (RefusalOr refusal = visit(SheetDescriptors{std::move(origin), collectDescriptors(sheet)})) {
      return refusal;
    }
  }
  return std::nullopt;
}

}  // namespace

RefusalOr scanWorkbooks(const std::string& readPath, const SheetVisitor& visit,
                        ScanCounts& counts) {
  auto entries = listDirectory(readPath);
  if (!entries) {
    return Refusal{"ReadExcel|ReadDir is err:" + entries.error(),
                   whereLine(readPath, "the workbook directory (-readPath) cannot be listed")};
  }
  std::vector<std::string> names, paths;
  selectWorkbooks(entries.value(), names, counts);
  for (const std::string& name : names) paths.push_back(joinPath(readPath, name));
  // Workbooks are read side by side but taken strictly in listing order, and none is started
  // after one that failed, so the outcome is that of reading them one by one.
  WorkbookPrefetch prefetch(paths, xlsx::OpenOptions{.keepRows = lineNumber},
                            WorkbookPrefetch::defaultWorkers());
  for (std::size_t i = 0; i < names.size(); ++i) {
    Result<xlsx::Workbook> workbook = prefetch.next();
    if (!workbook) {
      return Refusal{"ReadExcel|xlsx.OpenFile is err :" + workbook.error(),
                     whereLine(paths[i], "the file cannot be read as an .xlsx workbook")};
    }
    if (RefusalOr refusal = readWorkbook(workbook.value(), names[i], paths[i], visit, counts)) {
      return refusal;
    }
  }
  return std::nullopt;
}

}  // namespace sheetgen::gen
