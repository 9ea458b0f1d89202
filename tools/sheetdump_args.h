// The dump tool's command line: sheetdump [--text] [--] FILE...  or  sheetdump -h|--help.
#pragma once

#include <string>
#include <vector>

namespace sheetgen::tools {

enum class DumpForm { kJson, kText };

struct DumpCommand {
  bool help = false;  // -h or --help: print the usage and end with status 0
  std::string fault;  // a usage error to print before the usage (status 2); empty if none
  DumpForm form = DumpForm::kJson;
  std::vector<std::string> files;
};

// Reads the arguments after the program name. Options come before the files; "--" ends them,
// so that a file whose name begins with "-" can be named.
DumpCommand readDumpCommand(const std::vector<std::string>& args);

// The usage text, ending in a line feed.
const std::string& dumpUsage();

}  // namespace sheetgen::tools
