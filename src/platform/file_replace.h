// What replacing a file as a whole needs of the system: a temporary file created beside the
// target, written, synced and closed, then moved over the target in one step.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/system_error.h"

namespace sheetgen::platform {

// The calls made on the temporary file. Each reports failure as the POSIX call does (-1) and
// leaves lastSystemError() set; tests replace them to simulate short or failing writes. rename
// replaces an existing target: rename(2) on POSIX systems, MoveFileExW with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH on Windows. Paths are UTF-8.
struct FileCalls {
  ssize_t (*write)(int fd, const void* buf, size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};

FileCalls systemFileCalls();

// The code a write that wrote nothing leaves for its caller to report.
SystemError noProgressError();

// The directory that holds a file being replaced, held open (on POSIX systems) for the life of one
// replacement, so that the temporary file is created and removed in it even when it is renamed
// meanwhile. dir is a UTF-8 path ending in a separator, or empty for the working directory.
class OutputDirectory {
 public:
  explicit OutputDirectory(const std::string& dir);
  ~OutputDirectory();
  OutputDirectory(const OutputDirectory&) = delete;
  OutputDirectory& operator=(const OutputDirectory&) = delete;

  // Creates the file name in the directory, which must not exist yet, for writing, with
  // permission bits 0644 less the umask. The descriptor, or -1 with lastSystemError() set
  // (EEXIST / ERROR_FILE_EXISTS when the name is taken: see nameTaken).
  int createNew(const std::string& name);
  static bool nameTaken(SystemError code);
  // Removes the file name from the directory, quietly.
  void remove(const std::string& name);

 private:
  std::string path_;
  int fd_ = -1;
  SystemError openError_ = 0;
};

}  // namespace sheetgen::platform
