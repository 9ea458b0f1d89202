#include "gen/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "gen/path_rules.h"

namespace sheetgen::gen {
namespace {

constexpr int kCreateAttempts = 100;

std::string systemText(int err) { return std::strerror(err); }

FileFault writeFault(const std::string& what, int err) {
  return {FileFault::Step::Write, what + ": " + systemText(err)};
}

constexpr char kSeparators[] = {'/', pathSeparator, '\0'};

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of(kSeparators);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of(kSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name that no other run picks at the same time: process id and clock, then a counter.
std::string temporaryName(const std::string& path, unsigned attempt) {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "%lx%llx%x", static_cast<unsigned long>(getpid()),
                static_cast<unsigned long long>(ticks), attempt);
  return directoryOf(path) + "." + baseNameOf(path) + ".tmp-" + suffix;
}

// The directory that holds the target, open for the life of one replacement.
class DirectoryHandle {
 public:
  explicit DirectoryHandle(const std::string& path) {
    const std::string dir = directoryOf(path);
    fd_ = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  ~DirectoryHandle() {
    if (fd_ >= 0) close(fd_);
  }
  DirectoryHandle(const DirectoryHandle&) = delete;
  DirectoryHandle& operator=(const DirectoryHandle&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Creates the temporary file in the open directory; fd is -1 and errno set when that fails.
int createTemporary(int dirFd, const std::string& path, std::string& tempPath) {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    tempPath = temporaryName(path, static_cast<unsigned>(attempt));
    const std::string name = baseNameOf(tempPath);
    const int fd = openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes all bytes, going on after short writes and interrupted calls.
int writeAll(const FileCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0 ? EIO : errno;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Fills, syncs and closes the open temporary file; closes it on every path.
std::optional<FileFault> fillTemporary(const FileCalls& calls, int fd, const std::string& tempPath,
                    std::string_view bytes) {
  if (const int err = writeAll(calls, fd, bytes)) {
    calls.close(fd);
    return writeFault("write " + tempPath, err);
  }
  if (calls.fsync(fd) != 0) {
    const int err = errno;
    calls.close(fd);
    return writeFault("sync " + tempPath, err);
  }
  if (calls.close(fd) != 0) {
    const int err = errno;
    return writeFault("close " + tempPath, err);
  }
  return std::nullopt;
}

}  // namespace

FileCalls systemFileCalls() { return FileCalls{::write, ::fsync, ::close, ::rename}; }

std::optional<FileFault> replaceFile(const std::string& path, std::string_view bytes, const FileCalls& calls) {
  // The temporary file is created and removed through the directory opened here, so that it is
  // cleaned up even when the directory is renamed or moved while it is written.
  const DirectoryHandle dir(path);
  std::string tempPath;
  const int fd = dir.fd() < 0 ? -1 : createTemporary(dir.fd(), path, tempPath);
  if (fd < 0) {
    const int openErr = errno;
    return FileFault{FileFault::Step::Create, "open " + path + ": " + systemText(openErr)};
  }
  std::optional<FileFault> err = fillTemporary(calls, fd, tempPath, bytes);
  if (!err && calls.rename(tempPath.c_str(), path.c_str()) != 0) {
    const int renameErr = errno;
    err = writeFault("rename " + tempPath + " " + path, renameErr);
  }
  if (err) unlinkat(dir.fd(), baseNameOf(tempPath).c_str(), 0);
  return err;
}

}  // namespace sheetgen::gen
