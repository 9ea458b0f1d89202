#include "check/check_run.h"

#include <set>
#include <vector>

#include "check/data_rows.h"
#include "check/declared_types.h"
#include "check/go_text.h"
#include "gen/check.h"
#include "gen/describe.h"
#include "gen/dir_listing.h"
#include "gen/identifier.h"
#include "gen/name_rules.h"
#include "gen/path_rules.h"
#include "gen/places.h"
#include "gen/scan.h"
#include "gen/workbook_prefetch.h"

namespace sheetgen::check {
namespace {

using Report = std::function<void(const Finding&)>;

// A refusal of sheetgen's as a finding: its message and its where: explanation.
Finding sheetgenFinding(const std::string& file, const std::string& sheet,
                        const gen::Refusal& refusal) {
  std::string where = refusal.where;
  if (where.starts_with("where: ")) where = where.substr(7);
  return Finding{file, sheet, std::nullopt, std::nullopt, "", "", "", FindingClass::kSheetgen,
                 "sheetgen refuses the run: " + refusal.message + " (" + where + ")"};
}

// The run's options, as sheetgen checks them before it reads anything.
bool optionsUsable(const CheckOptions& options, const Report& report) {
  if (options.savePath.empty() || options.allType.empty()) {
    report(Finding{"-savePath/-allType", "", std::nullopt, std::nullopt, "", "", "",
                   FindingClass::kSheetgen,
                   "sheetgen refuses the run: ReadExcel|savePath or allType is nil; give both"});
    return false;
  }
  const std::string package = gen::packageName(options.savePath);
  if (!gen::isValidPackageName(package)) {
    report(Finding{options.savePath, "", std::nullopt, std::nullopt, "", "", "",
                   FindingClass::kSheetgen,
                   "sheetgen refuses the run: ReadExcel|package name:\"" + package +
                       "\" is not a valid identifier; name the output directory as a Go package"});
    return false;
  }
  return true;
}

bool isTrue(const std::optional<std::string>& text, bool& valid) {
  valid = true;
  if (!text) return false;
  for (std::string_view t : {"1", "t", "T", "TRUE", "true", "True"}) {
    if (*text == t) return true;
  }
  for (std::string_view f : {"0", "f", "F", "FALSE", "false", "False"}) {
    if (*text == f) return false;
  }
  valid = false;
  return false;
}

class CheckRun {
 public:
  CheckRun(const CheckOptions& options, const Report& report)
      : options_(options), report_(report), package_(gen::packageName(options.savePath)) {}

  CheckTotals run() {
    if (!optionsUsable(options_, counted())) return totals_;
    readDeclaredTypes();
    Result<std::vector<std::string>> entries = gen::listDirectory(options_.readPath);
    if (!entries) {
      counted()(Finding{options_.readPath, "", std::nullopt, std::nullopt, "", "", "",
                        FindingClass::kSheetgen,
                        "sheetgen refuses the run: ReadExcel|ReadDir is err:" + entries.error() +
                            "; give the workbook directory as -readPath"});
      return totals_;
    }
    std::vector<std::string> names;
    gen::selectWorkbooks(entries.value(), names, counts_);
    readWorkbooks(names);
    checkRun();
    return totals_;
  }

 private:
  Report counted() {
    return [this](const Finding& f) {
      ++totals_.findings;
      report_(f);
    };
  }

  void readDeclaredTypes() {
    Result<DeclaredTypes> declared = declaredTypesIn(options_.savePath);
    if (declared) {
      declared_ = std::move(declared.value());
      typesKnown_ = true;
    } else {
      typesProblem_ = declared.error();
    }
  }

  void readWorkbooks(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(gen::joinPath(options_.readPath, name));
    gen::WorkbookPrefetch prefetch(paths, xlsx::OpenOptions{.cellFacts = true},
                                   gen::WorkbookPrefetch::defaultWorkers());
    for (std::size_t i = 0; i < names.size(); ++i) {
      Result<xlsx::Workbook> workbook = prefetch.next();
      if (!workbook) {
        counted()(Finding{paths[i], "", std::nullopt, std::nullopt, "", "", "", FindingClass::kOpen,
                          "the workbook cannot be read: " + workbook.error() +
                              "; sheetgen refuses the run (ReadExcel|xlsx.OpenFile)"});
        continue;
      }
      ++totals_.workbooks;
      ++counts_.workbooksRead;
      readWorkbook(workbook.value(), names[i], paths[i]);
    }
  }

  void readWorkbook(const xlsx::Workbook& book, const std::string& name, const std::string& path) {
    bool date1904Valid = true;
    const bool date1904 = isTrue(book.date1904(), date1904Valid);
    if (!date1904Valid || !book.cellFormats().fault().empty()) {
      counted()(Finding{path, "", std::nullopt, std::nullopt, "", "", "", FindingClass::kStyle,
                        (date1904Valid ? book.cellFormats().fault()
                                       : "workbookPr date1904=\"" + *book.date1904() +
                                             "\" is not a boolean") +
                            "; Start fails on every formatted cell: save the workbook again in a "
                            "spreadsheet program"});
    }
    const WorkbookShowing showing{&book.cellFormats(), date1904};
    for (const xlsx::Worksheet& sheet : book.sheets()) {
      ++counts_.sheets;
      if (gen::hasChineseOrDefault(sheet.name())) {
        ++counts_.skippedSheets;
        continue;
      }
      ++totals_.sheets;
      readSheet(sheet, gen::SheetOrigin{name, path, sheet.name()}, showing);
    }
  }

  void readSheet(const xlsx::Worksheet& sheet, gen::SheetOrigin origin,
                 const WorkbookShowing& showing) {
    if (sheet.maxRow() < static_cast<std::uint64_t>(gen::lineNumber)) {
      counted()(sheetgenFinding(origin.path, origin.sheetName,
                                gen::tooFewRows(origin, sheet.maxRow())));
      return;
    }
    gen::SheetSchema schema;
    const std::string path = origin.path;
    const gen::SheetDescriptors descriptors{std::move(origin), gen::collectDescriptors(sheet)};
    for (const gen::Refusal& refusal : gen::describeSheetFully(descriptors, options_.allType, schema)) {
      counted()(sheetgenFinding(path, sheet.name(), refusal));
    }
    if (schema.structName.empty()) return;
    structs_.insert(schema.structName);
    DataSheet data{path, sheet.name(), columnsOf(schema, path), &showing};
    totals_.cells += checkDataRows(sheet, data, counted());
    schemas_.push_back(std::move(schema));
  }

  std::vector<DataColumn> columnsOf(const gen::SheetSchema& schema, const std::string& path) {
    std::set<std::string> structs = structs_;
    std::vector<DataColumn> columns;
    for (const gen::FieldSchema& field : schema.fields) {
      ResolvedType resolved = resolveFieldType(field.type, package_, declared_, structs);
      DataColumn column{field.column, field.tag, field.type, resolved.kind};
      columnFindings(schema, path, column, resolved);
      if (!resolved.undeclared.empty() || column.kind.shape == Shape::Unsupported) {
        column.kind = FieldKind{};
      }
      columns.push_back(std::move(column));
    }
    return columns;
  }

  void columnFindings(const gen::SheetSchema& schema, const std::string& path,
                      const DataColumn& column, const ResolvedType& resolved) {
    const auto finding = [&](FindingClass kind, std::string message) {
      counted()(Finding{path, schema.origin.sheetName, std::nullopt, column.column, column.field,
                        column.type, "", kind, std::move(message)});
    };
    if (!resolved.undeclared.empty() && typesKnown_) {
      // A later worksheet may still declare the name as its struct: judged at the end.
      pending_.push_back({Finding{path, schema.origin.sheetName, std::nullopt, column.column,
                                  column.field, column.type, "", FindingClass::kUndeclaredType, ""},
                          resolved.undeclared});
    } else if (!resolved.undeclared.empty()) {
      finding(FindingClass::kUnchecked, "the column's cells are not checked: the custom types of " +
                                            options_.savePath + " cannot be read (" +
                                            typesProblem_ + ")");
    } else if (column.kind.shape == Shape::Unsupported) {
      finding(FindingClass::kRefused, "Start fails: RowsAllProcess|field:\"" +
                                          gen::firstRuneToUpper(column.field) + "\" is err:type:" +
                                          goQuote(column.kind.name) + " is not supported; use a type "
                                          "the runtime reads from a cell");
    } else if (column.kind.shape == Shape::Unknown) {
      finding(FindingClass::kUnchecked,
              "the column's cells are not checked: what type " + column.type + " takes from a "
              "cell cannot be told from its declaration");
    }
  }

  void checkRun() {
    if (schemas_.empty() && totals_.findings == 0) {
      counted()(Finding{options_.readPath, "", std::nullopt, std::nullopt, "", "", "",
                        FindingClass::kSheetgen,
                        "sheetgen refuses the run: ReadExcel|this.data is nil; no worksheet to "
                        "generate"});
    }
    for (Pending& p : pending_) reportUndeclared(p);
    for (const gen::Refusal& refusal : gen::checkDeclarationsFully(schemas_)) {
      counted()(sheetgenFinding(options_.readPath, "", refusal));
    }
  }

  struct Pending {
    Finding finding;
    std::vector<std::string> names;
  };

  void reportUndeclared(Pending& p) {
    for (const std::string& name : p.names) {
      if (structs_.count(name) != 0) continue;
      p.finding.message = "no .go file in " + options_.savePath + " declares type " + name +
                          ", so objs.go would not compile there; declare it beside objs.go";
      counted()(p.finding);
      return;
    }
    p.finding.kind = FindingClass::kUnchecked;
    p.finding.message = "the column's cells are not checked: its type names a worksheet's struct";
    counted()(p.finding);
  }

  const CheckOptions& options_;
  const Report& report_;
  std::vector<Pending> pending_;
  std::string package_;
  DeclaredTypes declared_;
  bool typesKnown_ = false;
  std::string typesProblem_;
  gen::ScanCounts counts_;
  std::set<std::string> structs_;
  std::vector<gen::SheetSchema> schemas_;
  CheckTotals totals_;
};

}  // namespace

CheckTotals runCheck(const CheckOptions& options, const Report& report) {
  return CheckRun(options, report).run();
}

}  // namespace sheetgen::check
