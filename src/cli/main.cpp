#include <iostream>
#include <string>
#include <vector>

#include "cli/outcome.h"
#include "platform/arguments.h"
#include "platform/std_streams.h"

int main(int argc, char** argv) {
  // The arguments as UTF-8, and output streams that carry exactly the bytes written.
  sheetgen::platform::useBinaryStdStreams();
  const std::vector<std::string> args = sheetgen::platform::commandLineArguments(argc, argv);
  return sheetgen::cli::runCommandLine(args, std::cout, std::cerr);
}
