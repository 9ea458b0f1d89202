/*
 * Lists a directory's entry names through opendir and readdir, leaving out "." and "..", in the
 * order readdir gives them; the DIR handle is closed on every return.
 */
#include "platform/directory.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace sheetgen::platform {
namespace {

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

bool isSelfOrParent(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

std::variant<std::vector<std::string>, SystemFailure> directoryEntries(const std::string& dir) {
  std::unique_ptr<DIR, DirCloser> handle(opendir(dir.c_str()));
  if (!handle) return SystemFailure{"open", errno};
  std::vector<std::string> names;
  for (;;) {
    // readdir returns null both at the end and on error, so only a nonzero errno afterwards tells
    // them apart.
    errno = 0;
    const dirent* entry = readdir(handle.get());
    if (entry == nullptr) break;
    if (!isSelfOrParent(entry->d_name)) names.emplace_back(entry->d_name);
  }
  if (errno != 0) return SystemFailure{"readdir", errno};
  return names;
}

}  // namespace sheetgen::platform
