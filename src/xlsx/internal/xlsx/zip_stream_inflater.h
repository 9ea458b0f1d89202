// Streaming inflation of a large deflated entry with ISA-L, several times faster than libzip's
// zlib stream. It reads the entry's raw deflate stream and checks the inflated length and
// checksum itself; at the first irregularity of any kind it only says so, and the caller reads
// the entry through libzip, whose fault texts are the reader's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "xlsx/zip_archive.h"

struct inflate_state;

namespace sheetgen::xlsx {

class ZipStreamInflater {
 public:
  // The entry at `index` when it is plainly deflated; nothing otherwise. The archive must
  // outlive the inflater.
  static std::optional<ZipStreamInflater> open(const ZipArchive& archive, std::uint64_t index);

  ZipStreamInflater(ZipStreamInflater&&) noexcept;
  ZipStreamInflater& operator=(ZipStreamInflater&&) noexcept;
  ~ZipStreamInflater();

  // Fills up to `capacity` bytes; 0 once the entry ended cleanly with its declared length and
  // checksum; nothing on any irregularity.
  std::optional<std::size_t> read(char* buffer, std::size_t capacity);
  // Bytes charged to the archive's budget so far.
  std::uint64_t counted() const { return counted_; }

 private:
  ZipStreamInflater(ZipEntryReader raw, InflateBudget& budget);
  bool refill();
  bool endedCleanly();

  ZipEntryReader raw_;
  std::unique_ptr<inflate_state> state_;
  std::unique_ptr<unsigned char[]> input_;
  bool inputEnded_ = false;
  bool finished_ = false;
  std::uint64_t produced_ = 0;
  std::uint32_t crc_ = 0;
  InflateBudget* budget_;
  std::uint64_t counted_ = 0;
};

}  // namespace sheetgen::xlsx
