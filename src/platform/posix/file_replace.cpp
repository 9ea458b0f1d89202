/*
 * Supplies the POSIX system calls for replacing a file and keeps the output directory open as a
 * descriptor, so that createNew and remove work relative to it with openat and unlinkat.
 */
#include "platform/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace sheetgen::platform {
namespace {

// Retries a write interrupted by a signal; a short count is returned as it is, for the caller to
// go on from.
ssize_t writeRetrying(int fd, const void* buf, size_t count) {
  for (;;) {
    const ssize_t n = ::write(fd, buf, count);
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace

FileCalls systemFileCalls() { return FileCalls{writeRetrying, ::fsync, ::close, ::rename}; }

SystemError noProgressError() { return EIO; }

OutputDirectory::OutputDirectory(const std::string& dir) : path_(dir) {
  fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The error is kept so that createNew can hand it back later through errno.
  if (fd_ < 0) openError_ = errno;
}

OutputDirectory::~OutputDirectory() {
  if (fd_ >= 0) ::close(fd_);
}

int OutputDirectory::createNew(const std::string& name) {
  if (fd_ < 0) {
    errno = openError_;
    return -1;
  }
  // O_EXCL makes creation fail with EEXIST rather than open a file that is already there.
  return openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

bool OutputDirectory::nameTaken(SystemError code) { return code == EEXIST; }

void OutputDirectory::remove(const std::string& name) {
  if (fd_ >= 0) unlinkat(fd_, name.c_str(), 0);
}

}  // namespace sheetgen::platform
