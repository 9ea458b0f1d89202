// sheetcheck's command line:
//   sheetcheck [-readPath DIR] [-savePath DIR] [-allType LIST] [--json] [--strict]
//   sheetcheck --cells-as KIND FILE...
//   sheetcheck -h|--help
// Options are read as sheetgen reads its own (one or two dashes, -name=value or -name value), so
// that a build script calls both with the same arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"

namespace sheetgen::tools {

struct CheckCommand {
  bool help = false;   // -h or --help: print the usage, status 0
  std::string fault;   // a usage error to print before the usage (status 2); empty if none
  cli::Options options;  // -readPath, -savePath, -allType, with sheetgen's defaults
  bool json = false;     // --json
  bool strict = false;   // --strict: cells not checked fail the run too
  std::optional<std::string> cellsAs;  // --cells-as KIND
  std::vector<std::string> files;      // the workbooks of --cells-as
};

// Reads the arguments after the program name. "--" or the first argument that is no option ends
// the options; with --cells-as the rest are the workbooks, otherwise they are ignored, as
// sheetgen ignores them.
CheckCommand readCheckCommand(const std::vector<std::string>& args);

// The usage text, ending in a line feed.
const std::string& checkUsage();

}  // namespace sheetgen::tools
