/*
 * Tells whether any entry in a zip file's central directory declares a given compression method,
 * reading the file directly rather than through libzip, so an archive libzip refuses can still be
 * described. findDirectory reads at most the last 22 + 65535 bytes and finds the end record, which
 * gives the directory's offset and size. centralDirectoryDeclares then reads that range and walks
 * the entry headers. Any failed read, or a directory that is too large or runs past the file,
 * gives false.
 */
#include "xlsx/zip_declared_methods.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/file_open.h"

namespace sheetgen::xlsx {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEntrySize = 46;
constexpr std::size_t kMaxComment = 0xffff;
// A directory this large is not worth reading only to word an error.
constexpr std::uint32_t kMaxDirectory = 64 * 1024 * 1024;

// Reads `width` bytes at `at` as a little-endian value, last byte first; bytes 34 12 with width 2
// give 0x1234.
std::uint32_t little(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

bool readAt(int fd, std::uint64_t offset, std::size_t size, std::string& out) {
  out.resize(size);
  return platform::readAt(fd, offset, out.data(), size);
}

struct Directory {
  std::uint64_t offset = 0;
  std::uint32_t size = 0;
};

// The last end-of-directory record in the file's tail names the directory.
bool findDirectory(int fd, std::uint64_t fileSize, Directory& directory) {
  if (fileSize < kEndSize) return false;
  std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kEndSize + kMaxComment));
  std::string tail;
  if (!readAt(fd, fileSize - tailSize, tailSize, tail)) return false;
  // Starts at the last spot where a whole end record fits and walks back, so the record nearest
  // the end wins.
  for (std::size_t at = tailSize - kEndSize + 1; at-- > 0;) {
    if (little(tail, at, 4) != kEndSignature) continue;
    directory.size = little(tail, at + 12, 4);
    directory.offset = little(tail, at + 16, 4);
    return directory.size <= kMaxDirectory && directory.offset + directory.size <= fileSize;
  }
  return false;
}

}  // namespace

bool centralDirectoryDeclares(int fd, std::uint64_t fileSize, std::uint16_t method) {
  Directory directory;
  std::string bytes;
  if (!findDirectory(fd, fileSize, directory) || !readAt(fd, directory.offset, directory.size, bytes)) {
    return false;
  }
  std::size_t at = 0;
  while (at + kEntrySize <= bytes.size() && little(bytes, at, 4) == kEntrySignature) {
    if (little(bytes, at + 10, 2) == method) return true;
    // The next header follows the 46 fixed bytes plus the name, extra-field and comment lengths.
    at += kEntrySize + little(bytes, at + 28, 2) + little(bytes, at + 30, 2) +
          little(bytes, at + 32, 2);
  }
  return false;
}

}  // namespace sheetgen::xlsx
