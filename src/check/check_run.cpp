/*
 * Runs sheetcheck over a whole directory, as sheetgen would read it, reporting each finding
 * through a callback. CheckRun first checks the options, then loads the types declared beside the
 * output and lists the workbook directory; either failure ends the run with one finding. The
 * selected workbooks are checked side by side, and their findings, totals, worksheet schemas and
 * pending types are taken in listing order. Last come checks that need every worksheet: pending
 * types against all worksheet structs, and sheetgen's declaration and field-type checks. Every
 * finding passes through emit, which counts it.
 */
#include "check/check_run.h"

#include <set>
#include <vector>

#include "check/workbook_check.h"
#include "gen/check.h"
#include "gen/dir_listing.h"
#include "gen/identifier.h"
#include "gen/path_rules.h"
#include "gen/scan.h"
#include "gen/workbook_prefetch.h"

namespace sheetgen::check {
namespace {

using Report = std::function<void(const Finding&)>;

// How many checked workbooks the workers may keep ready beyond those under way: only their
// findings, the workbooks themselves are let go.
constexpr std::size_t kMoreAhead = 8;

// Holds references to the options and the callback, so it must not outlive them; runCheck uses it
// once as a temporary, and run is called once since totals only grow.
class CheckRun {
 public:
  CheckRun(const CheckOptions& options, const Report& report) : options_(options), report_(report) {}

  CheckTotals run() {
    if (!optionsUsable()) return totals_;
    RunContext context = contextOf();
    Result<std::vector<std::string>> entries = gen::listDirectory(options_.readPath);
    if (!entries) {
      emit(wholeFinding(options_.readPath, "", FindingClass::kSheetgen,
                 "sheetgen refuses the run: ReadExcel|ReadDir is err:" + entries.error() +
                     "; give the workbook directory as -readPath"));
      return totals_;
    }
    std::vector<std::string> names;
    gen::ScanCounts counts;
    gen::selectWorkbooks(entries.value(), names, counts);
    checkWorkbooks(context, names);
    checkRun();
    return totals_;
  }

 private:
  // Every finding is counted, and kUnchecked ones a second time under unchecked.
  void emit(const Finding& f) {
    ++totals_.findings;
    if (f.kind == FindingClass::kUnchecked) ++totals_.unchecked;
    report_(f);
  }

  // The options, as sheetgen checks them before it reads anything.
  bool optionsUsable() {
    // Both options must be non-empty; the package name is then derived from savePath and must be a
    // valid identifier.
    if (options_.savePath.empty() || options_.allType.empty()) {
      emit(wholeFinding("-savePath/-allType", "", FindingClass::kSheetgen,
                 "sheetgen refuses the run: ReadExcel|savePath or allType is nil; give both"));
      return false;
    }
    const std::string package = gen::packageName(options_.savePath);
    if (!gen::isValidPackageName(package)) {
      emit(wholeFinding(options_.savePath, "", FindingClass::kSheetgen,
                 "sheetgen refuses the run: ReadExcel|package name:\"" + package +
                     "\" is not a valid identifier; name the output directory as a Go package"));
      return false;
    }
    return true;
  }

  // The context points at declared_, a member, so workers read it while this run lives; it is
  // filled before any worker starts. When the declared types cannot be read, typesKnown stays
  // false and typesProblem keeps why.
  RunContext contextOf() {
    RunContext context{options_.savePath, options_.allType, gen::packageName(options_.savePath),
                       &declared_, false, ""};
    Result<DeclaredTypes> declared = declaredTypesIn(options_.savePath);
    if (declared) {
      declared_ = std::move(declared.value());
      context.typesKnown = true;
    } else {
      context.typesProblem = declared.error();
    }
    return context;
  }

  // Workbooks are checked side by side, each let go once checked, and reported in listing order.
  void checkWorkbooks(const RunContext& context, const std::vector<std::string>& names) {
    // Paths are built before the pool starts, so the workers only read the shared vectors.
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(gen::joinPath(options_.readPath, name));
    // next() hands back results in index order whatever worker finishes first, and is called once
    // per name, so findings follow the listing.
    gen::OrderedPool<WorkbookCheck> pool(
        names.size(), [&](std::size_t i) { return checkWorkbook(context, names[i], paths[i]); },
        nullptr, gen::WorkbookPrefetch::defaultWorkers(), kMoreAhead);
    for (std::size_t i = 0; i < names.size(); ++i) take(pool.next());
  }

  // Struct names go into structs_ so reportPending can later tell a worksheet's struct from a type
  // nobody declares.
  void take(WorkbookCheck checked) {
    for (const Finding& f : checked.findings) emit(f);
    totals_.workbooks += checked.totals.workbooks;
    totals_.sheets += checked.totals.sheets;
    totals_.cells += checked.totals.cells;
    for (gen::SheetSchema& schema : checked.schemas) {
      structs_.insert(schema.structName);
      schemas_.push_back(std::move(schema));
    }
    for (PendingType& p : checked.pending) pending_.push_back(std::move(p));
  }

  // What needs every worksheet: types naming worksheets' structs, and sheetgen's whole-run checks.
  void checkRun() {
    // With no schema and no finding at all there is nothing to generate and nothing already
    // explaining why, so sheetgen's own refusal is reported.
    if (schemas_.empty() && totals_.findings == 0) {
      emit(wholeFinding(options_.readPath, "", FindingClass::kSheetgen,
                 "sheetgen refuses the run: ReadExcel|this.data is nil; no worksheet to generate"));
    }
    // Pending types wait until here because a type may name the struct of a worksheet in a later
    // workbook.
    for (PendingType& p : pending_) reportPending(p);
    std::vector<gen::Refusal> clashes = gen::checkDeclarationsFully(schemas_);
    // Field types are only checked when the declarations give no clash, so at most one family of
    // refusals is reported.
    if (clashes.empty()) clashes = gen::checkFieldTypesFully(schemas_);
    for (const gen::Refusal& refusal : clashes) {
      emit(sheetgenFinding(options_.readPath, "", {refusal.message, refusal.where}));
    }
  }

  // The first name that is no worksheet's struct gives one missing-declaration finding and ends;
  // with names {"Item","Foo"} and structs {"Item"}, Foo is reported. When every name is a struct,
  // the finding becomes kUnchecked instead.
  void reportPending(PendingType& p) {
    for (const std::string& name : p.names) {
      if (structs_.count(name) != 0) continue;
      p.finding.message = "no .go file in " + options_.savePath + " declares type " + name +
                          ", so objs.go would not compile there; declare it beside objs.go";
      emit(p.finding);
      return;
    }
    p.finding.kind = FindingClass::kUnchecked;
    p.finding.message = "the column's cells are not checked: its type names a worksheet's struct";
    emit(p.finding);
  }

  const CheckOptions& options_;
  const Report& report_;
  DeclaredTypes declared_;
  std::set<std::string> structs_;
  std::vector<gen::SheetSchema> schemas_;
  std::vector<PendingType> pending_;
  CheckTotals totals_;
};

}  // namespace

CheckTotals runCheck(const CheckOptions& options, const Report& report) {
  return CheckRun(options, report).run();
}

}  // namespace sheetgen::check
