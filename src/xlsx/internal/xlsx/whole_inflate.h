// Inflating a whole deflated entry at once: its raw deflate stream is read in full and libdeflate
// inflates it in one call, much faster than inflating through libzip's stream. Anything out of
// the ordinary is left to libzip's reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

// The raw bytes of a plainly deflated entry and what its directory entry declares of it.
struct DeflatedEntry {
  std::unique_ptr<char[]> bytes;
  EntryInfo info;
};

// The raw bytes of the entry at `index` when it is plainly deflated and both its sizes are at
// most `limit`; nothing otherwise. *archive must remain live during the call.
std::optional<DeflatedEntry> readDeflated(const ZipArchive& archive, std::uint64_t index,
                                          std::uint64_t limit);

// Inflates `entry` into `out` (entry.info.size bytes) and checks it: false, with nothing charged,
// unless it inflates cleanly to exactly its size and checksum within `budget`.
bool inflateWhole(const DeflatedEntry& entry, char* out, InflateBudget& budget);

}  // namespace sheetgen::xlsx
