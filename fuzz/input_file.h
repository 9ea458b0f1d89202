// The fuzz targets hand the reader a path: each input is written to one anonymous in-memory
// file per process (a memfd), opened by the reader through /proc/self/fd/N.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xlsx/workbook.h"

namespace sheetgen::fuzz {

class InputFile {
 public:
  InputFile() : fd_(memfd_create("sheetgen-fuzz", MFD_CLOEXEC)) {
    if (fd_ < 0) std::abort();
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }

  // Replaces the file's contents with `size` bytes at `data`.
  const std::string& hold(const std::uint8_t* data, std::size_t size) {
    if (ftruncate(fd_, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
      ssize_t wrote = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
      if (wrote <= 0) std::abort();
      done += static_cast<std::size_t>(wrote);
    }
    return path_;
  }

 private:
  int fd_;
  std::string path_;
};

// Opens the bytes as a workbook and touches every cell kept, as a caller would.
inline void openAndWalk(const std::uint8_t* data, std::size_t size) {
  static InputFile file;
  Result<xlsx::Workbook> book = xlsx::openWorkbook(file.hold(data, size));
  if (!book) {
    if (book.error().empty()) std::abort();  // every refusal says why
    return;
  }
  for (const xlsx::Worksheet& sheet : book.value().sheets()) {
    std::size_t total = 0;
    sheet.forEachCell([&](std::uint64_t row, std::uint64_t col, std::string_view text) {
      if (text.empty()) std::abort();  // only non-empty texts are kept
      total += text.size() + row + col;
    });
    (void)sheet.cell(sheet.maxRow() == 0 ? 0 : sheet.maxRow() - 1, 0);
    (void)total;
  }
}

}  // namespace sheetgen::fuzz
