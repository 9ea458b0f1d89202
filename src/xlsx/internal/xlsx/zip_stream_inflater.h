// Streaming inflation of a large deflated entry with ISA-L, several times faster than libzip's
// zlib stream. It reads the entry's raw compressed bytes through libzip and checks the inflated
// length and checksum itself; at the first irregularity of any kind it only says so, and the
// caller reads the entry through libzip, whose fault texts are the reader's.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

struct zip_file;
struct inflate_state;

namespace sheetgen::xlsx {

class ZipStreamInflater {
 public:
  ZipStreamInflater(ZipStreamInflater&&) noexcept;
  ZipStreamInflater& operator=(ZipStreamInflater&&) noexcept;
  ~ZipStreamInflater();

  // Fills up to `capacity` bytes; 0 once the entry ended cleanly with its declared length and
  // checksum; nothing on any irregularity.
  std::optional<std::size_t> read(char* buffer, std::size_t capacity);
  // Bytes counted against the archive's bound so far.
  std::uint64_t counted() const { return counted_; }

 private:
  friend class ZipArchive;
  struct Closer {
    void operator()(zip_file* file) const;
  };
  ZipStreamInflater(zip_file* file, std::uint64_t size, std::uint32_t crc,
                    std::atomic<std::uint64_t>* inflated);
  bool refill();
  bool endedCleanly();

  std::unique_ptr<zip_file, Closer> file_;
  std::unique_ptr<inflate_state> state_;
  std::unique_ptr<unsigned char[]> input_;
  bool inputEnded_ = false;
  bool finished_ = false;
  std::uint64_t declared_;
  std::uint64_t produced_ = 0;
  std::uint32_t expectedCrc_;
  std::uint32_t crc_ = 0;
  std::atomic<std::uint64_t>* inflated_;  // the archive's running total
  std::uint64_t counted_ = 0;
};

}  // namespace sheetgen::xlsx
