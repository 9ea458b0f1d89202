// sheetcheck: checks the workbooks that sheetgen reads, every data cell included, before the
// server does. See tools/sheetcheck_args.h for the command line.
#include <iostream>
#include <string>
#include <vector>

#include "check/cells_as.h"
#include "check/check_run.h"
#include "check/report.h"
#include "platform/arguments.h"
#include "platform/std_streams.h"
#include "sheetcheck_args.h"

namespace {

using sheetgen::tools::CheckCommand;

// The ten types whose cells the cell-level form judges.
constexpr std::string_view kCellKinds[] = {"int",    "int64",   "uint32",  "float64", "float32",
                                           "bool",   "string",  "[]int32", "[]string", "[]float64"};

// Prints the fault and then the full usage on standard error, and returns 2, the usage-error
// status.
int usageError(const std::string& fault) {
  std::cerr << "sheetcheck: " << fault << "\n" << sheetgen::tools::checkUsage();
  return 2;
}

// Checks the name against kCellKinds before fieldKindOf sees it, so an unknown kind is a usage
// error (2) and never reaches the judge. Otherwise the result is 0 when judgeCellsAs succeeds and
// 1 when it does not.
int runCellsAs(const CheckCommand& command) {
  const std::string& kindName = *command.cellsAs;
  bool known = false;
  for (std::string_view k : kCellKinds) known |= k == kindName;
  if (!known) return usageError("--cells-as takes one of int, int64, uint32, float64, float32, "
                                "bool, string, []int32, []string, []float64, not \"" + kindName + "\"");
  const sheetgen::check::FieldKind kind = sheetgen::check::fieldKindOf(kindName);
  return sheetgen::check::judgeCellsAs(kind, kindName, command.files, std::cout, std::cerr) ? 0 : 1;
}

int runCheck(const CheckCommand& command) {
  const sheetgen::check::CheckOptions options{command.options.readPath, command.options.savePath,
                                              command.options.allType};
  // Each finding is printed as soon as runCheck reports it, as one JSON object or one text line
  // according to --json.
  const auto report = [&](const sheetgen::check::Finding& finding) {
    std::cout << (command.json ? sheetgen::check::findingJson(finding)
                               : sheetgen::check::findingLine(finding))
              << "\n";
  };
  const sheetgen::check::CheckTotals totals = sheetgen::check::runCheck(options, report);
  std::cout << (command.json ? sheetgen::check::summaryJson(totals)
                             : sheetgen::check::summaryLine(totals))
            << "\n";
  std::cout.flush();
  // runFails decides from the totals and the --strict flag: 1 when the run fails, else 0.
  return sheetgen::check::runFails(totals, command.strict) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  sheetgen::platform::useBinaryStdStreams();
  const std::vector<std::string> args = sheetgen::platform::commandLineArguments(argc, argv);
  // The program name is dropped; an empty argument list (argc of 0) has nothing to skip.
  const CheckCommand command = sheetgen::tools::readCheckCommand(
      std::vector<std::string>(args.begin() + (args.empty() ? 0 : 1), args.end()));
  if (command.help) {
    std::cout << sheetgen::tools::checkUsage();
    return 0;
  }
  if (!command.fault.empty()) return usageError(command.fault);
  // --cells-as selects the per-cell form over the given files; without it, the workbook check runs
  // with the read options.
  return command.cellsAs ? runCellsAs(command) : runCheck(command);
}
