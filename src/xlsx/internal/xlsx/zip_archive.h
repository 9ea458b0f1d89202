// Read-only access to the entries of a zip archive: open by path, find entries by their exact
// (raw) names, and read one entry's decompressed bytes in chunks. Reading an entry to its end
// verifies its checksum.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/result.h"
#include "xlsx/zip_stream_inflater.h"

struct zip;
struct zip_file;

namespace sheetgen::xlsx {

// Bounds on what reading one archive may inflate, so that a small hostile archive (a "zip bomb")
// is refused in bounded time and memory. A worksheet of a million rows of forty cells is about
// 2 GB of XML, so one part may inflate to 2 GiB; all parts read from one archive to 4 GiB.
inline constexpr std::uint64_t kMaxPartSize = std::uint64_t{1} << 31;
inline constexpr std::uint64_t kMaxArchiveInflated = std::uint64_t{1} << 32;

// One entry opened for reading.
class ZipEntryReader {
 public:
  // Fills up to `capacity` bytes; 0 means the entry is fully read, its checksum matched and its
  // length is the one the archive declares.
  Result<std::size_t> read(char* buffer, std::size_t capacity);
  // Bytes counted against the archive's bound by this reader so far.
  std::uint64_t counted() const { return counted_; }

 private:
  friend class ZipArchive;
  struct Closer {
    void operator()(zip_file* file) const;
  };
  ZipEntryReader(zip_file* file, std::string name, std::uint64_t declared,
                 std::atomic<std::uint64_t>* inflated)
      : file_(file), name_(std::move(name)), remaining_(declared), inflated_(inflated) {}
  std::unique_ptr<zip_file, Closer> file_;
  std::string name_;
  std::uint64_t remaining_;  // declared length not yet read
  std::uint64_t counted_ = 0;
  std::atomic<std::uint64_t>* inflated_;  // the archive's running total
};

// The raw deflated bytes of an entry and what its directory entry declares of it.
struct DeflatedEntry {
  std::unique_ptr<char[]> bytes;
  std::size_t compressedSize = 0;
  std::size_t size = 0;  // inflated
  std::uint32_t crc = 0;
};

class ZipArchive {
 public:
  // Opens the file at `path`; errors name the path (system errors) or the zip layer's fault.
  static Result<ZipArchive> open(const std::string& path);

  std::optional<std::uint64_t> find(std::string_view name) const;
  // The inflated size the archive declares for the entry at `index`; 0 when it declares none.
  std::uint64_t declaredSize(std::uint64_t index) const;
  bool hasEntryUnder(std::string_view prefix) const;
  Result<ZipEntryReader> openEntry(std::uint64_t index) const;
  // The raw bytes of the entry at `index` when it is plainly deflated and inflates to at most
  // `limit` bytes; then inflateWhole() may inflate it in one piece. Nothing otherwise, and the
  // entry is read with openEntry, which gives any fault in its own words.
  std::optional<DeflatedEntry> deflatedEntry(std::uint64_t index, std::uint64_t limit) const;
  // Inflates `entry` into `out` (entry.size bytes) and checks it: false, with nothing counted,
  // unless it inflates cleanly to exactly its size and checksum within the archive's bound.
  bool inflateWhole(const DeflatedEntry& entry, char* out) const;
  // The entry at `index` read through the fast streaming inflater, when it is plainly deflated.
  std::optional<ZipStreamInflater> streamInflater(std::uint64_t index) const;
  // Takes back `bytes` counted against the archive's bound, for bytes about to be read again.
  void refund(std::uint64_t bytes) const { inflated_->fetch_sub(bytes); }

 private:
  struct Closer {
    void operator()(zip* archive) const;
  };
  explicit ZipArchive(zip* archive);
  std::unique_ptr<zip, Closer> zip_;
  // First index of every entry name, compared byte for byte: of entries sharing a name, the
  // first in the central directory is the one read, the others are never looked at.
  std::unordered_map<std::string, std::uint64_t> names_;
  // Bytes inflated from all entries so far, against kMaxArchiveInflated.
  std::unique_ptr<std::atomic<std::uint64_t>> inflated_ =
      std::make_unique<std::atomic<std::uint64_t>>(0);
};

}  // namespace sheetgen::xlsx
