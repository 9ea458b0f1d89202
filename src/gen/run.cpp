/*
 * ReadExcel runs one generation: it checks the options, derives and checks the package name, then
 * scans the workbooks while turning each accepted worksheet into a schema. Checks of declarations
 * and field types across all schemas follow, and objs.go is written last. The first step that
 * returns a refusal ends the run, so nothing is written unless every earlier step succeeded.
 * WriteNewFile turns a failed file replacement into a refusal.
 */
#include "gen/run.h"

#include <vector>

#include "gen/atomic_file.h"
#include "gen/check.h"
#include "gen/describe.h"
#include "gen/emit.h"
#include "gen/identifier.h"
#include "gen/path_rules.h"
#include "gen/places.h"
#include "gen/scan.h"

namespace sheetgen::gen {
namespace {

// For example, count(1, "entry", "entries") gives "1 entry" and count(0, ...) gives "0 entries".
std::string count(std::size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Why no worksheet was accepted, from what the scan met.
Refusal nothingAccepted(const std::string& readPath, const ScanCounts& c) {
  // For example: "7 entries, 2 named *.xlsx, 1 Excel lock file (~$); 1 workbook read with 3
  // worksheets, 3 skipped for ...".
  std::string seen = count(c.entries, "entry", "entries") + ", " +
                     std::to_string(c.workbookNames) + " named *.xlsx";
  if (c.lockFiles > 0) seen += ", " + count(c.lockFiles, "Excel lock file", "Excel lock files") + " (~$)";
  if (c.skippedNames > 0) {
    seen += ", " + count(c.skippedNames, "workbook", "workbooks") +
            " skipped for \"Sheet\" or a Han character in the name";
  }
  seen += "; " + count(c.workbooksRead, "workbook", "workbooks") + " read with " +
          count(c.sheets, "worksheet", "worksheets");
  if (c.skippedSheets > 0) {
    seen += ", " + std::to_string(c.skippedSheets) +
            " skipped for \"Sheet\" or a Han character in the name";
  }
  // The message is the same for every cause; only the where line carries the counts.
  return {"ReadExcel|this.data is nil", whereLine(readPath, "no worksheet to generate: " + seen)};
}

Refusal invalidPackage(const std::string& savePath, const std::string& name) {
  return {"ReadExcel|package name:\"" + name + "\" is not a valid identifier",
          whereLine("-savePath " + savePath,
                    "its last element gives the Go package name, which must be an identifier "
                    "(letters, digits, '_'; not starting with a digit), not _ and not a Go "
                    "keyword")};
}

}  // namespace

RefusalOr ReadExcel(const std::string& readPath, const std::string& savePath,
                    const std::string& allType) {
  if (savePath.empty() || allType.empty()) {
    return Refusal{"ReadExcel|savePath or allType is nil",
                   whereLine("the options", "-savePath and -allType must not be empty")};
  }
  // The package name is checked before any workbook is read, so a bad -savePath is refused without
  // scanning.
  const std::string package = packageName(savePath);
  if (!isValidPackageName(package)) return invalidPackage(savePath, package);
  std::vector<SheetSchema> schemas;
  ScanCounts counts;
  // This is called for each worksheet the scan accepts. Schemas are appended in call order, which
  // later fixes the order of structs in objs.go. A refusal gets the workbook's file name put in
  // front of its message.
  const auto describe = [&](const SheetDescriptors& sheet) -> RefusalOr {
    SheetSchema schema;
    if (RefusalOr refusal = describeSheet(sheet, allType, schema)) {
      refusal->message = inWorkbook(sheet.origin.fileName, refusal->message);
      return refusal;
    }
    schemas.push_back(std::move(schema));
    return std::nullopt;
  };
  if (RefusalOr refusal = scanWorkbooks(readPath, describe, counts)) return refusal;
  // A scan that succeeds but accepts no worksheet is still refused, with the counts explaining
  // why.
  if (schemas.empty()) return nothingAccepted(readPath, counts);
  // These checks look across all schemas together, so they can only run once the scan has
  // finished.
  if (RefusalOr refusal = checkDeclarations(schemas)) return refusal;
  if (RefusalOr refusal = checkFieldTypes(schemas)) return refusal;
  return WriteNewFile(savePath, emitObjsGo(package, schemas));
}

RefusalOr WriteNewFile(const std::string& savePath, const std::string& text) {
  const std::string path = outputFilePath(savePath);
  const std::optional<FileFault> fault = replaceFile(path, text);
  if (!fault) return std::nullopt;
  // Any fault step other than Write is reported as an OpenFile error.
  const bool writeFailed = fault->step == FileFault::Step::Write;
  return Refusal{(writeFailed ? "WriteNewFile|Write is err:" : "WriteNewFile|OpenFile is err:") +
                     fault->detail,
                 whereLine(path, writeFailed ? "objs.go could not be written; the earlier file is "
                                           "unchanged"
                                         : "objs.go cannot be created in the output directory "
                                           "(-savePath)")};
}

}  // namespace sheetgen::gen
