#include "gen/atomic_file.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "gen/path_rules.h"

namespace sheetgen::gen {
namespace {

constexpr int kCreateAttempts = 100;

using platform::lastSystemError;
using platform::OutputDirectory;
using platform::SystemError;

std::string systemText(SystemError err) { return platform::systemErrorText(err); }

FileFault writeFault(const std::string& what, SystemError err) {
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

// A name that no other run picks at the same time: a random number and the clock, then a counter.
std::string temporaryName(const std::string& path, unsigned attempt) {
  static const unsigned long token = std::random_device()();
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "%lx%llx%x", token, static_cast<unsigned long long>(ticks),
                attempt);
  return directoryOf(path) + "." + baseNameOf(path) + ".tmp-" + suffix;
}

// Creates the temporary file in the open directory; fd is -1 and the system error set when that
// fails.
int createTemporary(OutputDirectory& dir, const std::string& path, std::string& tempPath) {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    tempPath = temporaryName(path, static_cast<unsigned>(attempt));
    const int fd = dir.createNew(baseNameOf(tempPath));
    if (fd >= 0 || !OutputDirectory::nameTaken(lastSystemError())) return fd;
  }
  return -1;
}

// Writes all bytes, going on after short writes.
SystemError writeAll(const FileCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
    if (n <= 0) return n == 0 ? platform::noProgressError() : lastSystemError();
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Fills, syncs and closes the open temporary file; closes it on every path.
std::optional<FileFault> fillTemporary(const FileCalls& calls, int fd, const std::string& tempPath,
                                       std::string_view bytes) {
  if (const SystemError err = writeAll(calls, fd, bytes)) {
    calls.close(fd);
    return writeFault("write " + tempPath, err);
  }
  if (calls.fsync(fd) != 0) {
    const SystemError err = lastSystemError();
    calls.close(fd);
    return writeFault("sync " + tempPath, err);
  }
  if (calls.close(fd) != 0) {
    const SystemError err = lastSystemError();
    return writeFault("close " + tempPath, err);
  }
  return std::nullopt;
}

}  // namespace

std::optional<FileFault> replaceFile(const std::string& path, std::string_view bytes,
                                     const FileCalls& calls) {
  // The temporary file is created and removed through the directory opened here, so that it is
  // cleaned up even when the directory is renamed or moved while it is written.
  OutputDirectory dir(directoryOf(path));
  std::string tempPath;
  const int fd = createTemporary(dir, path, tempPath);
  if (fd < 0) {
    const SystemError openErr = lastSystemError();
    return FileFault{FileFault::Step::Create, "open " + path + ": " + systemText(openErr)};
  }
  std::optional<FileFault> err = fillTemporary(calls, fd, tempPath, bytes);
  if (!err && calls.rename(tempPath.c_str(), path.c_str()) != 0) {
    const SystemError renameErr = lastSystemError();
    err = writeFault("rename " + tempPath + " " + path, renameErr);
  }
  if (err) dir.remove(baseNameOf(tempPath));
  return err;
}

}  // namespace sheetgen::gen
