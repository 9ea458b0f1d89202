// Read-only access to the entries of a zip archive: open by path, find entries by their exact
// (raw) names, and read one entry's decompressed bytes in chunks. Reading an entry to its end
// verifies its checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "xlsx/result.h"

struct zip;
struct zip_file;

namespace sheetgen::xlsx {

// One entry opened for reading.
class ZipEntryReader {
 public:
  // Fills up to `capacity` bytes; 0 means the entry is fully read and its checksum matched.
  Result<std::size_t> read(char* buffer, std::size_t capacity);

 private:
  friend class ZipArchive;
  struct Closer {
    void operator()(zip_file* file) const;
  };
  explicit ZipEntryReader(zip_file* file) : file_(file) {}
  std::unique_ptr<zip_file, Closer> file_;
};

class ZipArchive {
 public:
  // Opens the file at `path`; errors name the path (system errors) or the zip layer's fault.
  static Result<ZipArchive> open(const std::string& path);

  std::optional<std::uint64_t> find(std::string_view name) const;
  bool hasEntryUnder(std::string_view prefix) const;
  Result<ZipEntryReader> openEntry(std::uint64_t index) const;

 private:
  struct Closer {
    void operator()(zip* archive) const;
  };
  explicit ZipArchive(zip* archive);
  std::unique_ptr<zip, Closer> zip_;
  // First index of every entry name, compared byte for byte.
  std::unordered_map<std::string, std::uint64_t> names_;
};

}  // namespace sheetgen::xlsx
