// From the argument vector to the one outcome line and the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sheetgen::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRunFailed = 1;
inline constexpr int kExitUsage = 2;

// argv[0] is the program's path. Prints on out/err as the command line does; returns the status.
int runCommandLine(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);

}  // namespace sheetgen::cli
