// The bytes of one part handed out as a run of chunks, for a reader that may stop inside a token:
// each chunk starts with the bytes it kept of the one before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "xlsx/result.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

// A reader keeps at most this much of a chunk for the next one.
inline constexpr std::size_t kMaxKept = 1024 * 1024;

struct Chunk {
  std::string_view data;
  bool last = false;  // nothing comes after this chunk
};

class PartChunks {
 public:
  virtual ~PartChunks() = default;
  // The next chunk, starting with the last `keep` bytes of the one before.
  virtual Result<Chunk> next(std::size_t keep) = 0;
};

// Bytes in memory, `size` at a time; all of them at once when `size` covers them.
class MemoryChunks : public PartChunks {
 public:
  MemoryChunks(std::string_view text, std::size_t size)
      : text_(text), size_(size == 0 ? 1 : size) {}
  Result<Chunk> next(std::size_t keep) override;

 private:
  std::string_view text_;
  std::size_t size_;
  std::size_t handedOut_ = 0;
  std::string window_;
};

// An entry read from its archive as it inflates.
class EntryChunks : public PartChunks {
 public:
  static constexpr std::size_t kReadSize = 256 * 1024;
  explicit EntryChunks(ZipEntryReader reader)
      : reader_(std::move(reader)),
        buffer_(std::make_unique_for_overwrite<char[]>(kReadSize + kMaxKept)) {}
  Result<Chunk> next(std::size_t keep) override;
  std::uint64_t counted() const { return reader_.counted(); }

 private:
  ZipEntryReader reader_;
  std::unique_ptr<char[]> buffer_;
  std::size_t length_ = 0;
};

}  // namespace sheetgen::xlsx
