/*
 * Checks one workbook the way the generator and the runtime would. WorkbookChecker opens it and
 * reports workbook-wide faults: an unreadable file, the date system, styles and content types. It
 * then takes each worksheet that gen::hasChineseOrDefault does not skip through the generator's
 * descriptor rules. When that yields a struct, it checks the sheet's data and merged cells against
 * the columns' resolved types. Findings, schemas, pending custom-type columns and totals gather in
 * one WorkbookCheck, which check() moves out, so a checker is used once.
 */
#include "check/workbook_check.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "check/data_rows.h"
#include "check/go_text.h"
#include "check/library_reading.h"
#include "check/merged_cells.h"
#include "gen/describe.h"
#include "gen/name_rules.h"
#include "gen/places.h"
#include "gen/refusal.h"
#include "gen/scan.h"

namespace sheetgen::check {
namespace {

class WorkbookChecker {
 public:
  // Keeps references to run, name and path; checkWorkbook passes its own arguments, which outlive
  // the checker.
  WorkbookChecker(const RunContext& run, const std::string& name, const std::string& path)
      : run_(run), name_(name), path_(path) {}

  WorkbookCheck check() {
    Result<xlsx::Workbook> book = xlsx::openWorkbook(path_, xlsx::OpenOptions{.cellFacts = true});
    if (!book) {
      out_.findings.push_back(wholeFinding(path_, "", FindingClass::kOpen,
                                    "the workbook cannot be read: " + book.error() +
                                        "; sheetgen refuses the run (ReadExcel|xlsx.OpenFile)"));
      // An unreadable workbook is not counted and yields only this finding.
      return std::move(out_);
    }
    ++out_.totals.workbooks;
    readWorkbook(book.value());
    return std::move(out_);
  }

 private:
  void readWorkbook(const xlsx::Workbook& book) {
    const std::optional<bool> date1904 = date1904Of(book.date1904());
    // A date1904 that is not a boolean, or a styles fault, is reported once for the workbook;
    // checking goes on with the 1900 date system.
    if (!date1904 || !book.cellFormats().fault().empty()) {
      out_.findings.push_back(wholeFinding(
          path_, "", FindingClass::kStyle,
          (date1904 ? book.cellFormats().fault()
                    : "workbookPr date1904=\"" + *book.date1904() + "\" is not a boolean") +
              "; Start fails on every formatted cell: save the workbook again in a spreadsheet "
              "program"));
    }
    // showing points into book's cell formats, and book outlives every sheet read below.
    const WorkbookShowing showing(&book.cellFormats(), date1904.value_or(false));
    if (std::optional<std::string> problem = contentTypesProblem(book)) {
      // Once the content types are in doubt, no worksheet's cells are judged, though the
      // descriptors of every worksheet still are.
      judgeCells_ = false;
      out_.findings.push_back(wholeFinding(
          path_, "", FindingClass::kPackage,
          *problem + ": Start may load a worksheet of this workbook as empty, without an error, "
                     "and its cells are not checked; save the workbook again in a spreadsheet "
                     "program"));
    }
    for (const xlsx::Worksheet& sheet : book.sheets()) {
      if (gen::hasChineseOrDefault(sheet.name())) continue;
      ++out_.totals.sheets;
      readSheet(sheet, gen::SheetOrigin{name_, path_, sheet.name()}, showing);
    }
  }

  void readSheet(const xlsx::Worksheet& sheet, gen::SheetOrigin origin,
                 const WorkbookShowing& showing) {
    // A sheet whose last row comes before gen::lineNumber is refused as too short, and nothing
    // more of it is read.
    if (sheet.maxRow() < static_cast<std::uint64_t>(gen::lineNumber)) {
      refused(sheet.name(), gen::tooFewRows(origin, sheet.maxRow()));
      return;
    }
    gen::SheetSchema schema;
    const gen::SheetDescriptors descriptors{std::move(origin), gen::collectDescriptors(sheet)};
    // Each refusal is reported with the workbook's name added. An empty structName afterwards
    // means the sheet yields no struct, so its cells go unchecked and no schema is kept.
    for (gen::Refusal& refusal : gen::describeSheetFully(descriptors, run_.allType, schema)) {
      refusal.message = gen::inWorkbook(name_, refusal.message);
      refused(sheet.name(), refusal);
    }
    if (schema.structName.empty()) return;
    const DataSheet data{path_, sheet.name(), columnsOf(schema), &showing};
    if (judgeCells_ && !misplaced(sheet)) {
      // first marks where this worksheet's cell findings start, so only those are re-sorted.
      const std::size_t first = out_.findings.size();
      const std::function<void(const Finding&)> keep = [&](const Finding& f) {
        out_.findings.push_back(f);
      };
      out_.totals.cells += checkDataRows(sheet, data, keep);
      // Data-row and merged-cell findings arrive in two passes, so when the merged-cell check
      // returns more than zero the worksheet's findings are put back into cell order.
      if (checkMergedCells(sheet, data, keep) > 0) inCellOrder(first);
    }
    out_.schemas.push_back(std::move(schema));
  }

  // A worksheet whose cells the library places otherwise is reported, and its cells not judged.
  bool misplaced(const xlsx::Worksheet& sheet) {
    const std::optional<xlsx::MisplacedCell>& cell = sheet.misplacedCell();
    const std::optional<std::string> problem = placementProblem(sheet);
    // Skipping the sheet needs both a misplaced cell and a placement problem; either one alone
    // lets the sheet be checked.
    if (!cell || !problem) return false;
    Finding f = wholeFinding(path_, sheet.name(), FindingClass::kPackage,
                             *problem + ": the library places the worksheet's cells otherwise, "
                                        "and they are not checked; save the workbook again in a "
                                        "spreadsheet program");
    f.row = cell->row;
    f.col = cell->col;
    out_.findings.push_back(std::move(f));
    return true;
  }

  // The worksheet's findings from `first` on, cell by cell, row-major; a finding of a cell keeps
  // its place before a later one of the same cell, and those of no cell come last.
  void inCellOrder(std::size_t first) {
    // Findings with no row sort after all others; a missing column ranks as column 0. The sort is
    // stable, so findings of one place keep their arrival order: (row 3, col 2), (no row), (row 3,
    // no col) become (3, none), (3, 2), (no row).
    auto place = [](const Finding& f) {
      return f.row ? std::pair(*f.row, f.col.value_or(0)) : std::pair(UINT64_MAX, std::uint64_t{0});
    };
    std::stable_sort(out_.findings.begin() + static_cast<std::ptrdiff_t>(first), out_.findings.end(),
                     [&](const Finding& a, const Finding& b) { return place(a) < place(b); });
  }

  void refused(const std::string& sheet, const gen::Refusal& refusal) {
    out_.findings.push_back(
        sheetgenFinding(path_, sheet, {refusal.message, refusal.where, refusal.cell}));
  }

  std::vector<DataColumn> columnsOf(const gen::SheetSchema& schema) {
    static const std::set<std::string> kNoStructs;  // other worksheets' structs: left to the run
    std::vector<DataColumn> columns;
    for (const gen::FieldSchema& field : schema.fields) {
      // Resolving against no structs leaves other worksheets' struct names undeclared, so such
      // columns go to pending for the run to settle.
      ResolvedType resolved = resolveFieldType(field.type, run_.package, *run_.declared, kNoStructs);
      DataColumn column{field.column, field.tag, field.type, resolved.kind};
      columnFinding(schema, column, resolved);
      // Such a column keeps its finding but gets an empty FieldKind, as named() gives for what it
      // cannot judge, so its cells are not judged.
      if (!resolved.undeclared.empty() || column.kind.shape == Shape::Unsupported) {
        column.kind = FieldKind{};
      }
      columns.push_back(std::move(column));
    }
    return columns;
  }

  // A column gets at most one finding. Undeclared names become pending when the custom types were
  // read; otherwise unread types, an unsupported type or an Unknown kind each get a message, and a
  // judgeable column gets none.
  void columnFinding(const gen::SheetSchema& schema, const DataColumn& column,
                     const ResolvedType& resolved) {
    Finding f{path_, schema.origin.sheetName, std::nullopt, column.column, column.field,
              column.type, "", FindingClass::kUnchecked, ""};
    if (!resolved.undeclared.empty() && run_.typesKnown) {
      f.kind = FindingClass::kUndeclaredType;
      out_.pending.push_back({std::move(f), resolved.undeclared});
      return;
    }
    if (!resolved.undeclared.empty()) {
      f.message = "the column's cells are not checked: the custom types of " + run_.savePath +
                  " cannot be read (" + run_.typesProblem + ")";
    } else if (column.kind.shape == Shape::Unsupported) {
      f.kind = FindingClass::kRefused;
      // Echoes the error Start gives, with the field's first rune upper-cased and the type name
      // Go-quoted.
      f.message = "Start fails: RowsAllProcess|field:\"" + gen::firstRuneToUpper(column.field) +
                  "\" is err:type:" + goQuote(column.kind.name) +
                  " is not supported; use a type the runtime reads from a cell";
    } else if (column.kind.shape == Shape::Unknown) {
      f.message = "the column's cells are not checked: what type " + column.type +
                  " takes from a cell cannot be told from its declaration";
    } else {
      return;
    }
    out_.findings.push_back(std::move(f));
  }

  const RunContext& run_;
  // name_ and path_ are references, so the checker must not outlive the strings passed in.
  const std::string& name_;
  const std::string& path_;
  WorkbookCheck out_;
  bool judgeCells_ = true;  // false when the library may read the workbook's cells otherwise
};

}  // namespace

WorkbookCheck checkWorkbook(const RunContext& run, const std::string& name,
                            const std::string& path) {
  // The checker is a temporary, so each call gets a fresh one.
  return WorkbookChecker(run, name, path).check();
}

}  // namespace sheetgen::check
