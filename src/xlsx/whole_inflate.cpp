/*
 * Reads a zip entry's compressed bytes whole into memory and inflates them with libdeflate in a
 * single call into a caller buffer of the declared size. readDeflated refuses entries whose
 * declared sizes exceed the limit, and inflateWhole checks an inflate budget first, then verifies
 * the output length and CRC before charging the budget.
 */
#include "xlsx/whole_inflate.h"

#include <libdeflate.h>

namespace sheetgen::xlsx {
namespace {

struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

bool inflateExactly(const char* in, std::size_t inSize, char* out, std::size_t outSize) {
  std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(libdeflate_alloc_decompressor());
  if (!d) return false;
  std::size_t usedIn = 0, madeOut = 0;
  libdeflate_result result =
      libdeflate_deflate_decompress_ex(d.get(), in, inSize, out, outSize, &usedIn, &madeOut);
  // Both counts must match exactly, so trailing input or output of a different length than
  // declared counts as failure.
  return result == LIBDEFLATE_SUCCESS && usedIn == inSize && madeOut == outSize;
}

}  // namespace

std::optional<DeflatedEntry> readDeflated(const ZipArchive& archive, std::uint64_t index,
                                          std::uint64_t limit) {
  Result<ZipEntryReader> reader = archive.openEntry(index, EntryForm::kDeflated);
  if (!reader) return std::nullopt;
  const EntryInfo& info = reader.value().info();
  // Both sizes are checked before allocating, so a large declared size is refused without
  // allocating its buffer.
  if (info.size > limit || info.compressedSize > limit) return std::nullopt;
  auto bytes = std::make_unique_for_overwrite<char[]>(info.compressedSize);
  std::uint64_t got = 0;
  for (;;) {  // the reader checks the length against the declared one
    Result<std::size_t> n =
        reader.value().read(bytes.get() + got, static_cast<std::size_t>(info.compressedSize - got));
    if (!n) return std::nullopt;
    if (n.value() == 0) break;
    got += n.value();
  }
  return DeflatedEntry{std::move(bytes), info};
}

bool inflateWhole(const DeflatedEntry& entry, char* out, InflateBudget& budget) {
  const EntryInfo& info = entry.info;
  // out must hold info.size bytes; the budget is charged only after the bytes and CRC have checked
  // out.
  if (!budget.allows(info.size)) return false;
  if (!inflateExactly(entry.bytes.get(), info.compressedSize, out, info.size)) return false;
  if (libdeflate_crc32(0, out, info.size) != info.crc) return false;
  budget.charge(info.size);
  return true;
}

}  // namespace sheetgen::xlsx
