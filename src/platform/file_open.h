// Opening a file for reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/system_error.h"

namespace sheetgen::platform {

// A file open for reading: a C runtime file descriptor and, for a regular file, its size when it
// was opened.
struct OpenFile {
  int fd;
  std::optional<std::uint64_t> size;
};

// Opens the file at the UTF-8 path for reading in binary mode. Others may go on reading and
// writing the file meanwhile: on Windows a workbook that Excel has open can still be read. Fails
// with operation "open", or "read" when the path names a directory. The caller closes the
// descriptor with closeFile, or hands it to a library that closes it.
std::variant<OpenFile, SystemFailure> openForReading(const std::string& path);

void closeFile(int fd);

// Reads size bytes at offset of the open file without moving its position; false when the file
// ends before or the read fails.
bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size);

}  // namespace sheetgen::platform
