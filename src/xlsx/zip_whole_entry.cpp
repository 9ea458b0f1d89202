// Inflating a whole deflated entry at once: libzip hands out the raw compressed bytes and
// libdeflate inflates them in one call, which is much faster than inflating through libzip's
// stream. Anything out of the ordinary is left to the streaming reader.
#include <libdeflate.h>
#include <zip.h>

#include "xlsx/zip_archive.h"
#include "xlsx/zip_plain_entry.h"

namespace sheetgen::xlsx {
namespace {

struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
struct FileClose {
  void operator()(zip_file* file) const { zip_fclose(file); }
};

// Exactly `size` raw bytes of the entry, or nothing.
std::unique_ptr<char[]> readCompressed(zip* archive, std::uint64_t index, std::uint64_t size) {
  std::unique_ptr<zip_file, FileClose> file(zip_fopen_index(archive, index, ZIP_FL_COMPRESSED));
  if (!file) return nullptr;
  auto bytes = std::make_unique_for_overwrite<char[]>(size + 1);
  std::uint64_t got = 0;
  while (got <= size) {  // one byte past the declared end shows an entry longer than declared
    zip_int64_t n = zip_fread(file.get(), bytes.get() + got, size + 1 - got);
    if (n < 0) return nullptr;
    if (n == 0) break;
    got += static_cast<std::uint64_t>(n);
  }
  return got == size ? std::move(bytes) : nullptr;
}

bool inflateExactly(const char* in, std::size_t inSize, char* out, std::size_t outSize) {
  std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(libdeflate_alloc_decompressor());
  if (!d) return false;
  std::size_t usedIn = 0, madeOut = 0;
  libdeflate_result result =
      libdeflate_deflate_decompress_ex(d.get(), in, inSize, out, outSize, &usedIn, &madeOut);
  return result == LIBDEFLATE_SUCCESS && usedIn == inSize && madeOut == outSize;
}

}  // namespace

std::optional<DeflatedEntry> ZipArchive::deflatedEntry(std::uint64_t index,
                                                       std::uint64_t limit) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_.get(), index, 0, &st) != 0 || !plainDeflated(st, limit)) {
    return std::nullopt;
  }
  std::unique_ptr<char[]> bytes = readCompressed(zip_.get(), index, st.comp_size);
  if (!bytes) return std::nullopt;
  return DeflatedEntry{std::move(bytes), st.comp_size, st.size, st.crc};
}

bool ZipArchive::inflateWhole(const DeflatedEntry& entry, char* out) const {
  if (inflated_->load() + entry.size > kMaxArchiveInflated) return false;
  if (!inflateExactly(entry.bytes.get(), entry.compressedSize, out, entry.size)) return false;
  if (libdeflate_crc32(0, out, entry.size) != entry.crc) return false;
  inflated_->fetch_add(entry.size);
  return true;
}

}  // namespace sheetgen::xlsx
