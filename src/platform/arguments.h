// The process's command-line arguments.
#pragma once

#include <string>
#include <vector>

namespace sheetgen::platform {

// The arguments main received, program name first, each as UTF-8. On Windows they are taken from
// the wide command line, since main's argv holds them in the ANSI code page, which cannot spell
// every file name.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace sheetgen::platform
