#include "platform/file_open.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>

#include "wide_text.h"

namespace sheetgen::platform {

std::variant<OpenFile, SystemFailure> openForReading(const std::string& path) {
  // Sharing reads, writes and deletes: Excel keeps an open workbook locked against writing only,
  // and a reader must not lock out anyone.
  HANDLE file =
      CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return SystemFailure{"open", static_cast<SystemError>(GetLastError())};
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) {
    const DWORD code = GetLastError();
    CloseHandle(file);
    return SystemFailure{"read", static_cast<SystemError>(code)};
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    CloseHandle(file);
    // What reading a directory's handle reports.
    return SystemFailure{"read", ERROR_INVALID_FUNCTION};
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    return SystemFailure{"open", ERROR_TOO_MANY_OPEN_FILES};
  }
  const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  return OpenFile{fd, size};
}

void closeFile(int fd) { _close(fd); }

bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size) {
  HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  auto* out = static_cast<char*>(buffer);
  std::size_t got = 0;
  while (got < size) {
    // Reading at an explicit offset moves the file position too on Windows; the one caller reads
    // only after the zip library has given up on the file.
    OVERLAPPED at{};
    const std::uint64_t position = offset + got;
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - got, 1u << 30));
    if (!ReadFile(file, out + got, want, &n, &at) || n == 0) return false;
    got += n;
  }
  return true;
}

}  // namespace sheetgen::platform
