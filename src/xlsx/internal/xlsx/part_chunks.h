// The bytes of one part handed out as a run of chunks, for a reader that may stop inside a token:
// each chunk starts with the bytes it kept of the one before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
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
  // The next chunk, starting with the last `keep` bytes of the one before; nothing when the
  // bytes cannot be had, and the reader gives up (the part's fault is then found again by the
  // library's own reading, in its words).
  virtual std::optional<Chunk> next(std::size_t keep) = 0;
};

// Bytes in memory, `size` at a time; all of them at once when `size` covers them.
class MemoryChunks : public PartChunks {
 public:
  MemoryChunks(std::string_view text, std::size_t size)
      : text_(text), size_(size == 0 ? 1 : size) {}
  std::optional<Chunk> next(std::size_t keep) override;

 private:
  std::string_view text_;
  std::size_t size_;
  std::size_t handedOut_ = 0;
  std::string window_;
};

// Chunks read into one buffer, the kept bytes moved to its front.
class BufferedChunks : public PartChunks {
 public:
  static constexpr std::size_t kReadSize = 256 * 1024;
  BufferedChunks() : buffer_(std::make_unique_for_overwrite<char[]>(kReadSize + kMaxKept)) {}
  std::optional<Chunk> next(std::size_t keep) override;

 private:
  // Reads up to `capacity` bytes into `out`; 0 at the end, nothing when the bytes cannot be had.
  virtual std::optional<std::size_t> fill(char* out, std::size_t capacity) = 0;

  std::unique_ptr<char[]> buffer_;
  std::size_t length_ = 0;
};

// An entry read from its archive through libzip as it inflates.
class EntryChunks : public BufferedChunks {
 public:
  explicit EntryChunks(ZipEntryReader reader) : reader_(std::move(reader)) {}
  std::uint64_t counted() const { return reader_.counted(); }

 private:
  std::optional<std::size_t> fill(char* out, std::size_t capacity) override {
    Result<std::size_t> got = reader_.read(out, capacity);
    return got ? std::optional<std::size_t>(got.value()) : std::nullopt;
  }
  ZipEntryReader reader_;
};

// An entry read through the fast streaming inflater; at any irregularity the entry is read again
// through libzip.
class InflaterChunks : public BufferedChunks {
 public:
  explicit InflaterChunks(ZipStreamInflater inflater) : inflater_(std::move(inflater)) {}
  std::uint64_t counted() const { return inflater_.counted(); }

 private:
  std::optional<std::size_t> fill(char* out, std::size_t capacity) override {
    return inflater_.read(out, capacity);
  }
  ZipStreamInflater inflater_;
};

}  // namespace sheetgen::xlsx
