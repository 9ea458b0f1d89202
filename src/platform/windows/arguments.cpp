/*
 * Takes the arguments from the process's UTF-16 command line and converts each to UTF-8, using
 * argv only when that parse fails.
 */
#include "platform/arguments.h"

#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include "wide_text.h"

namespace sheetgen::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // Falls back to argv as the C runtime passed it.
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) args.push_back(utf8FromWide(std::wstring(wide[i])));
  LocalFree(wide);
  return args;
}

}  // namespace sheetgen::platform
