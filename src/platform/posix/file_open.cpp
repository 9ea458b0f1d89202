/*
 * Opens, closes and reads files through POSIX descriptors; openForReading checks the open file
 * with fstat, so that a directory fails and only a regular file reports a size.
 */
#include "platform/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sheetgen::platform {

std::variant<OpenFile, SystemFailure> openForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SystemFailure{"open", errno};
  struct stat st {};
  // A failed stat after a successful open is reported as a read failure, and the descriptor is
  // closed first so it does not leak.
  if (fstat(fd, &st) != 0) {
    const int code = errno;
    ::close(fd);
    return SystemFailure{"read", code};
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return SystemFailure{"read", EISDIR};
  }
  // Pipes, devices and the like stay open but have no size known ahead.
  if (!S_ISREG(st.st_mode)) return OpenFile{fd, std::nullopt};
  return OpenFile{fd, static_cast<std::uint64_t>(st.st_size)};
}

void closeFile(int fd) { ::close(fd); }

bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size) {
  auto* out = static_cast<char*>(buffer);
  std::size_t got = 0;
  // pread may return fewer bytes than asked, so the loop resumes at offset plus what it has got;
  // EINTR is retried and zero (end of file) counts as failure.
  while (got < size) {
    const ssize_t n = pread(fd, out + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace sheetgen::platform
