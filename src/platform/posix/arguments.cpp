/*
 * Returns each argv entry as a string, bytes unchanged and in order.
 */
#include "platform/arguments.h"

namespace sheetgen::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace sheetgen::platform
