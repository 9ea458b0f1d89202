#include "gen/dir_listing.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace sheetgen::gen {
namespace {

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

Result<std::vector<std::string>> failure(const char* op, const std::string& dir, int err) {
  return Result<std::vector<std::string>>::failure(std::string(op) + " " + dir + ": " +
                                                   std::strerror(err));
}

bool isSelfOrParent(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

Result<std::vector<std::string>> listDirectory(const std::string& dir) {
  std::unique_ptr<DIR, DirCloser> handle(opendir(dir.c_str()));
  if (!handle) return failure("open", dir, errno);
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(handle.get());
    if (entry == nullptr) break;
    if (!isSelfOrParent(entry->d_name)) names.emplace_back(entry->d_name);
  }
  if (errno != 0) return failure("readdir", dir, errno);
  // std::string compares its bytes as unsigned char, which is byte order.
  std::sort(names.begin(), names.end());
  return Result<std::vector<std::string>>::success(std::move(names));
}

}  // namespace sheetgen::gen
