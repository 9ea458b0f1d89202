// Read-only access to the entries of a zip archive: open by path, find entries by their exact
// (raw) names, and read one entry's bytes in chunks through the one way to open an entry,
// openEntry(). Of entries sharing a name, the first in the central directory is the one found;
// the others are never looked at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/result.h"
#include "xlsx/inflate_budget.h"

struct zip;
struct zip_file;

namespace sheetgen::xlsx {

// What the archive's directory declares of one entry.
struct EntryInfo {
  std::string name;
  std::uint64_t size = 0;  // inflated
  std::uint64_t compressedSize = 0;
  std::uint32_t crc = 0;
};

// Which bytes of an entry a reader hands out.
enum class EntryForm {
  // The entry as libzip inflates it: its length and checksum are checked at the end and every
  // byte is charged to the archive's budget. Faults are worded as the reader reports them.
  kInflated,
  // The raw deflate stream, for an inflater of the caller's own, which then checks the length
  // and checksum and charges the budget itself. Only for a plainly deflated entry (deflated, not
  // encrypted, sizes and checksum declared, a size deflate can reach); refused otherwise.
  kDeflated,
};

// One entry opened for reading. Keeps a pointer into its archive, which must outlive it.
class ZipEntryReader {
 public:
  // Fills up to `capacity` bytes; 0 means the entry is fully read and its length is the one
  // the archive declares (and, inflated, its checksum matched).
  Result<std::size_t> read(char* buffer, std::size_t capacity);
  const EntryInfo& info() const { return info_; }
  // Bytes charged to the archive's budget by this reader so far.
  std::uint64_t counted() const { return counted_; }

 private:
  friend class ZipArchive;
  struct Closer {
    void operator()(zip_file* file) const;
  };
  ZipEntryReader(zip_file* file, EntryInfo info, EntryForm form, InflateBudget* budget);
  std::unique_ptr<zip_file, Closer> file_;
  EntryInfo info_;
  std::uint64_t remaining_;  // declared length not yet read
  std::uint64_t counted_ = 0;
  InflateBudget* budget_;  // null for the raw deflate stream, which an inflater charges
};

class ZipArchive {
 public:
  // Opens the file at `path`; errors name the path (system errors) or the zip layer's fault.
  static Result<ZipArchive> open(const std::string& path);

  std::optional<std::uint64_t> find(std::string_view name) const;
  // The inflated size the archive declares for the entry at `index`; 0 when it declares none.
  std::uint64_t declaredSize(std::uint64_t index) const;
  bool hasEntryUnder(std::string_view prefix) const;
  // Opens the entry at `index` for reading in `form`.
  Result<ZipEntryReader> openEntry(std::uint64_t index,
                                   EntryForm form = EntryForm::kInflated) const;
  // What all readers of this archive's entries have inflated.
  InflateBudget& budget() const { return *budget_; }

 private:
  struct Closer {
    void operator()(zip* archive) const;
  };
  explicit ZipArchive(zip* archive);
  Result<ZipEntryReader> openInflated(std::uint64_t index, EntryInfo info) const;
  Result<ZipEntryReader> openDeflated(std::uint64_t index, EntryInfo info) const;

  std::unique_ptr<zip, Closer> zip_;
  // First index of every entry name, compared byte for byte.
  std::unordered_map<std::string, std::uint64_t> names_;
  std::unique_ptr<InflateBudget> budget_ = std::make_unique<InflateBudget>();
};

}  // namespace sheetgen::xlsx
