#include <iostream>
#include <string>
#include <vector>

#include "cli/outcome.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return sheetgen::cli::runCommandLine(args, std::cout, std::cerr);
}
