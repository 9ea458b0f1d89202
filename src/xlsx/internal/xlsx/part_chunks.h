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

// What a byte source's read() gave, as BufferedChunks::fill() takes it.
inline std::optional<std::size_t> gotten(std::optional<std::size_t> got) { return got; }
inline std::optional<std::size_t> gotten(const Result<std::size_t>& got) {
  return got ? std::optional<std::size_t>(got.value()) : std::nullopt;
}

// An entry read through a byte source that inflates it: libzip's reader (ZipEntryReader) or the
// fast streaming inflater (ZipStreamInflater). counted() is what the source charged to the
// archive's budget, to be refunded when the entry is read again.
template <class Source>
class SourceChunks : public BufferedChunks {
 public:
  explicit SourceChunks(Source source) : source_(std::move(source)) {}
  std::uint64_t counted() const { return source_.counted(); }

 private:
  std::optional<std::size_t> fill(char* out, std::size_t capacity) override {
    return gotten(source_.read(out, capacity));
  }
  Source source_;
};

}  // namespace sheetgen::xlsx
