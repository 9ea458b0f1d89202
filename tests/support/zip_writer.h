// A minimal zip archive writer for test fixtures: stored or deflated entries, with knobs to
// produce the damaged archives the reader must reject.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sheetgen::testing {

struct ZipEntry {
  std::string name;
  std::string data;
  std::uint16_t method = 8;  // 0 stored, 8 deflated; any other number is written as is
  bool corruptCrc = false;   // write a CRC-32 that does not match the data
  // For hostile archives: when set, `data` is already a raw deflate body (method 8) that
  // inflates to `inflated.size` bytes with checksum `inflated.crc`.
  struct Inflated {
    std::uint32_t crc = 0, size = 0;
  };
  std::optional<Inflated> inflated = std::nullopt;
  // Written as the uncompressed size in both headers instead of the true one.
  std::optional<std::uint32_t> declaredSize = std::nullopt;
  std::uint16_t flags = 0;        // general purpose bits, in both headers
  std::string extra = {};         // extra field bytes, in both headers
};

// The bytes of a zip archive holding the entries in order.
std::string buildZip(const std::vector<ZipEntry>& entries);

}  // namespace sheetgen::testing
