#include <vector>

#include "gen/dir_listing.h"
#include "gen/generate.h"
#include "gen/name_rules.h"
#include "gen/path_rules.h"
#include "gen/workbook_prefetch.h"
#include "xlsx/workbook.h"

namespace sheetgen::gen {
namespace {

constexpr std::string_view kWorkbookExtension = ".xlsx";

// The extension test: the text from the last "." on must be exactly ".xlsx".
bool hasWorkbookExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot != std::string::npos && std::string_view(name).substr(dot) == kWorkbookExtension;
}

bool takesPart(const std::string& entryName) {
  return hasWorkbookExtension(entryName) && !hasChineseOrDefault(entryName);
}

// One descriptor per column whose row-0 text is not empty, up to the column extent. Walking the
// stored cells of row 0 gives the same list as walking every column, without visiting empty ones.
std::vector<ColumnDescriptor> collectDescriptors(const xlsx::Worksheet& sheet) {
  std::vector<ColumnDescriptor> descriptors;
  sheet.forEachCellInRow(0, [&](std::uint64_t col, std::string_view type) {
    if (col >= sheet.maxCol()) return;
    ColumnDescriptor d;
    d[0] = std::string(type);
    for (int row = 1; row < lineNumber; ++row) d[row] = std::string(sheet.cell(row, col));
    descriptors.push_back(std::move(d));
  });
  return descriptors;
}

}  // namespace

void Generate::enterType(const std::string& sheetName) {
  allTypeRegistry_[sheetName] = firstRuneToUpper(sheetName);
}

Error Generate::readWorksheet(const xlsx::Worksheet& sheet, const std::string& fileName) {
  if (hasChineseOrDefault(sheet.name())) return std::nullopt;
  if (sheet.maxRow() < static_cast<std::uint64_t>(lineNumber)) {
    return "ReadExcel|sheet.MaxRow:" + std::to_string(sheet.maxRow()) +
           " < lineNumber:" + std::to_string(lineNumber);
  }
  Error err = SplicingData(collectDescriptors(sheet), sheet.name());
  enterType(sheet.name());
  if (err) return "fileName:\"" + fileName + "\" is err:" + *err;
  return std::nullopt;
}

Error Generate::readWorkbook(const xlsx::Workbook& workbook, const std::string& fileName) {
  for (const xlsx::Worksheet& sheet : workbook.sheets()) {
    if (Error err = readWorksheet(sheet, fileName)) return err;
  }
  return std::nullopt;
}

Error Generate::ReadExcel(const std::string& readPath, const std::string& savePath,
                          const std::string& allType) {
  if (savePath.empty() || allType.empty()) return "ReadExcel|savePath or allType is nil";
  savePath_ = savePath;
  allType_ = allType;
  auto entries = listDirectory(readPath);
  if (!entries) return "ReadExcel|ReadDir is err:" + entries.error();
  std::vector<std::string> names, paths;
  for (const std::string& name : entries.value()) {
    if (!takesPart(name)) continue;
    names.push_back(name);
    paths.push_back(joinPath(readPath, name));
  }
  // Workbooks are read side by side but taken strictly in listing order, and none is started
  // after one that failed, so the outcome is that of reading them one by one.
  WorkbookPrefetch prefetch(std::move(paths), xlsx::OpenOptions{.keepRows = lineNumber},
                            WorkbookPrefetch::defaultWorkers());
  for (const std::string& name : names) {
    Result<xlsx::Workbook> workbook = prefetch.next();
    if (!workbook) return "ReadExcel|xlsx.OpenFile is err :" + workbook.error();
    if (Error err = readWorkbook(workbook.value(), name)) return err;
  }
  if (data_.empty()) return "ReadExcel|this.data is nil";
  return WriteNewFile(importPackage() + varDefine() + data_ + startFunc());
}

}  // namespace sheetgen::gen
