#include "cli/outcome.h"

namespace sheetgen::cli {

int runCommandLine(const std::vector<std::string>&, std::ostream&, std::ostream&) {
  return kExitSuccess;
}

}  // namespace sheetgen::cli
