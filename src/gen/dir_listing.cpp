/*
 * Lists a directory through the platform layer and returns the names sorted, or a failure text
 * built from the failed operation, the directory and the system's error text.
 */
#include "gen/dir_listing.h"

#include <algorithm>
#include <variant>

#include "platform/directory.h"

namespace sheetgen::gen {

Result<std::vector<std::string>> listDirectory(const std::string& dir) {
  auto entries = platform::directoryEntries(dir);
  if (const auto* failed = std::get_if<platform::SystemFailure>(&entries)) {
    return Result<std::vector<std::string>>::failure(std::string(failed->operation) + " " + dir +
                                                     ": " +
                                                     platform::systemErrorText(failed->code));
  }
  // The failure case has already returned, so the variant holds the names.
  auto names = std::get<std::vector<std::string>>(std::move(entries));
  // std::string compares its bytes as unsigned char, which is byte order.
  std::sort(names.begin(), names.end());
  return Result<std::vector<std::string>>::success(std::move(names));
}

}  // namespace sheetgen::gen
