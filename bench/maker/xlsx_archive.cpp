/*
 * Writes a list of named parts to a zip file through libzip, each deflated and given the same
 * modification time, so that the same parts give the same file bytes. Each failure becomes an
 * error text prefixed with the path, and a failed write leaves the archive discarded.
 */
#include "maker/xlsx_archive.h"

#include <zip.h>

#include <ctime>

namespace bench {
namespace {

constexpr std::time_t kFixedTime = 1704067200;  // 2024-01-01 00:00:00 UTC

std::string archiveError(zip_t* archive) { return zip_strerror(archive); }

std::optional<std::string> addPart(zip_t* archive, const Part& part) {
  // freep 0 leaves the data with the caller, so every part's buffer must stay alive until
  // zip_close, which is where it is read.
  zip_source_t* source = zip_source_buffer(archive, part.data.data(), part.data.size(), 0);
  if (source == nullptr) return archiveError(archive);
  const zip_int64_t index =
      zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    // The archive takes the source only when the add succeeds; on failure it must be freed here.
    zip_source_free(source);
    return archiveError(archive);
  }
  const auto i = static_cast<zip_uint64_t>(index);
  // A fixed mtime keeps the output free of the time it was written.
  if (zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 0) != 0 ||
      zip_file_set_mtime(archive, i, kFixedTime, 0) != 0) {
    return archiveError(archive);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> writeArchive(const std::string& path, const std::vector<Part>& parts) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    zip_error_t error;
    // The archive does not exist yet, so its error text comes from the code zip_open gave.
    zip_error_init_with_code(&error, code);
    std::string text = path + ": " + zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
  }
  for (const auto& part : parts) {
    if (auto error = addPart(archive, part)) {
      // Drops everything added so far without writing the file.
      zip_discard(archive);
      return path + ": " + *error;
    }
  }
  // The buffers are read, and deflated, only now.
  if (zip_close(archive) != 0) {
    std::string text = path + ": " + archiveError(archive);
    // After a failed close the archive is still open and must be discarded to be released.
    zip_discard(archive);
    return text;
  }
  return std::nullopt;
}

}  // namespace bench
