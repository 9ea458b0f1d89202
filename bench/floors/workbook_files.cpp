/*
 * Collects the .xlsx regular files of one directory level, without recursing, and sorts them so
 * the floors visit workbooks in the same order every run.
 */
#include "floors/workbook_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace bench {

std::optional<std::vector<std::string>> workbookFiles(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> paths;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto& path = it->path();
    if (path.extension() == ".xlsx" && it->is_regular_file()) paths.push_back(path.string());
  }
  // Any iteration error discards the partial list.
  if (ec) return std::nullopt;
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace bench
