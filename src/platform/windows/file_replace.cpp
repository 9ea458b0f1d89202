/*
 * Supplies the Windows counterparts of the file calls, working on C runtime descriptors wrapped
 * around file handles, and creates and removes temporary files by joining the directory path and
 * the name. Each call fails with -1 and leaves its code in GetLastError, as FileCalls expects.
 */
#include "platform/file_replace.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "wide_text.h"

namespace sheetgen::platform {
namespace {

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

ssize_t writeFile(int fd, const void* buf, size_t count) {
  DWORD written = 0;
  // Asks for at most 2^30 bytes per call, so that the count fits a DWORD; a larger buffer comes
  // back as a short write.
  const DWORD want = static_cast<DWORD>(count < (1u << 30) ? count : (1u << 30));
  if (!WriteFile(handleOf(fd), buf, want, &written, nullptr)) return -1;
  return static_cast<ssize_t>(written);
}

int syncFile(int fd) { return FlushFileBuffers(handleOf(fd)) ? 0 : -1; }

int closeFile(int fd) {
  // _close reports through errno, not GetLastError, so a failure is given a Windows code here for
  // lastSystemError to find.
  if (_close(fd) == 0) return 0;
  SetLastError(ERROR_INVALID_HANDLE);
  return -1;
}

int replaceFile(const char* from, const char* to) {
  const BOOL moved = MoveFileExW(wideFromUtf8(from).c_str(), wideFromUtf8(to).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  return moved ? 0 : -1;
}

}  // namespace

FileCalls systemFileCalls() { return FileCalls{writeFile, syncFile, closeFile, replaceFile}; }

SystemError noProgressError() { return ERROR_WRITE_FAULT; }

OutputDirectory::OutputDirectory(const std::string& dir) : path_(dir) {}

OutputDirectory::~OutputDirectory() = default;

int OutputDirectory::createNew(const std::string& name) {
  // No sharing while it is written; deleting stays allowed so that a failed write can remove it.
  HANDLE file = CreateFileW(wideFromUtf8(path_ + name).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE,
                            nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  // Wrapping the handle can fail; then the new file is closed and deleted so that its name is free
  // again, and the error code is set for the -1 returned.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    DeleteFileW(wideFromUtf8(path_ + name).c_str());
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  }
  return fd;
}

bool OutputDirectory::nameTaken(SystemError code) {
  // Either code counts as a name already taken.
  return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
}

void OutputDirectory::remove(const std::string& name) {
  DeleteFileW(wideFromUtf8(path_ + name).c_str());
}

}  // namespace sheetgen::platform
