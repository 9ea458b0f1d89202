/*
 * Opens each workbook read-only with libzip and reads each data part's raw stored bytes into a
 * reused buffer. Stored entries go straight to the visitor. Deflated ones are inflated by one
 * libdeflate decompressor into a second reused buffer, sized from the entry's recorded
 * uncompressed length. Archive and entry handles close through unique_ptr deleters on every return
 * path.
 */
#include "floors/sheet_parts.h"

#include <libdeflate.h>
#include <zip.h>

#include <memory>

namespace bench {
namespace {

struct ArchiveCloser {
  // zip_discard closes the archive without writing anything back, which fits a read-only open.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// Reads the entry's bytes as stored: compressed ones for a deflated entry.
bool readStored(zip_t* archive, zip_uint64_t index, std::vector<char>& out, std::size_t size) {
  // ZIP_FL_COMPRESSED yields the raw deflate stream, so libdeflate rather than libzip does the
  // inflating.
  Entry entry(zip_fopen_index(archive, index, ZIP_FL_COMPRESSED));
  if (!entry) return false;
  out.resize(size);
  // A short read counts as failure, so on success the buffer holds exactly comp_size bytes.
  return zip_fread(entry.get(), out.data(), size) == static_cast<zip_int64_t>(size);
}

}  // namespace

bool isDataPart(std::string_view name) {
  return name == "xl/sharedStrings.xml" ||
         (name.starts_with("xl/worksheets/") && name.ends_with(".xml"));
}

PartInflater::PartInflater() : decompressor_(libdeflate_alloc_decompressor()) {}
PartInflater::~PartInflater() { libdeflate_free_decompressor(decompressor_); }

std::optional<std::string> PartInflater::forEachDataPart(const std::string& path,
                                                         const Visit& visit) {
  int code = 0;
  Archive archive(zip_open(path.c_str(), ZIP_RDONLY, &code));
  if (!archive) return path + ": cannot open (libzip error " + std::to_string(code) + ")";
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive.get(), i, 0, &st) != 0) return path + ": bad entry";
    if (!isDataPart(st.name)) continue;
    if (!readStored(archive.get(), i, compressed_, st.comp_size)) {
      return path + ": cannot read " + st.name;
    }
    if (st.comp_method == ZIP_CM_STORE) {
      visit(st.name, {compressed_.data(), compressed_.size()});
      continue;
    }
    // The exact uncompressed size lets libdeflate inflate in one call. With a null actual-size
    // pointer, it reports failure unless the output fills the buffer exactly.
    inflated_.resize(st.size);
    if (st.comp_method != ZIP_CM_DEFLATE ||
        libdeflate_deflate_decompress(decompressor_, compressed_.data(), compressed_.size(),
                                      inflated_.data(), inflated_.size(),
                                      nullptr) != LIBDEFLATE_SUCCESS) {
      return path + ": cannot inflate " + st.name;
    }
    visit(st.name, {inflated_.data(), inflated_.size()});
  }
  return std::nullopt;
}

}  // namespace bench
