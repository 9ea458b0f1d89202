// Replacing a file as a whole: the new bytes go to a temporary file in the same directory, which
// is then renamed over the target, so that a failure leaves the earlier file as it was.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "gen/generate.h"

namespace sheetgen::gen {

// The system calls made on the temporary file. Tests replace them to simulate short or failing
// writes; the defaults are the plain POSIX calls.
struct FileCalls {
  ssize_t (*write)(int fd, const void* buf, size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};

FileCalls systemFileCalls();

// Writes bytes to path through a temporary file created with mode 0644 (the umask applies).
// Errors: "WriteNewFile|OpenFile is err:open PATH: <system text>" when the temporary file cannot
// be created (nothing is created then), "WriteNewFile|Write is err:OP FILE: <system text>" when
// writing, syncing, closing or renaming fails (the temporary file is removed).
Error replaceFile(const std::string& path, std::string_view bytes,
                  const FileCalls& calls = systemFileCalls());

}  // namespace sheetgen::gen
