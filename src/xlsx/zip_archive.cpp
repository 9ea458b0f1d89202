#include "xlsx/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_open.h"
#include "xlsx/text_scan.h"
#include "xlsx/zip_declared_methods.h"

namespace sheetgen::xlsx {
namespace {

constexpr const char* kNotZip = "zip: not a valid zip file";
constexpr const char* kUnsupported = "zip: unsupported compression algorithm";

std::string entryErrorText(zip_error_t* error) {
  switch (zip_error_code_zip(error)) {
    case ZIP_ER_COMPNOTSUPP:
      return kUnsupported;
    case ZIP_ER_CRC:
      return "zip: checksum error";
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
      return kNotZip;
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
      return "zip: encrypted entries are not supported";
    default:
      return std::string("zip: ") + zip_error_strerror(error);
  }
}

constexpr const char* kNotPlainlyDeflated = "zip: part is not plainly deflated";

// Deflate cannot inflate one byte to more than about 1032; a size declared beyond that is a lie
// that libzip's own reading reports, and no inflater is handed it.
constexpr zip_uint64_t kMaxDeflateRatio = 1040;

bool aesEncrypted(const zip_stat_t& st) {
  return (st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
         (st.encryption_method == ZIP_EM_AES_128 || st.encryption_method == ZIP_EM_AES_192 ||
          st.encryption_method == ZIP_EM_AES_256);
}

// Deflated, not encrypted, with sizes and checksum declared, the inflated size within the part
// bound and within what the compressed size can give.
bool plainlyDeflated(const zip_stat_t& st) {
  constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD |
                                   ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
  return (st.valid & kNeeded) == kNeeded && st.comp_method == ZIP_CM_DEFLATE &&
         st.encryption_method == ZIP_EM_NONE && st.size > 0 && st.size <= kMaxPartSize &&
         st.size / kMaxDeflateRatio <= st.comp_size;
}

EntryInfo infoOf(const zip_stat_t& st) {
  EntryInfo info;
  if ((st.valid & ZIP_STAT_NAME) != 0 && st.name != nullptr) info.name = st.name;
  if ((st.valid & ZIP_STAT_SIZE) != 0) info.size = st.size;
  if ((st.valid & ZIP_STAT_COMP_SIZE) != 0) info.compressedSize = st.comp_size;
  if ((st.valid & ZIP_STAT_CRC) != 0) info.crc = st.crc;
  return info;
}

std::string systemErrorText(const char* operation, const std::string& path, int code) {
  return std::string(operation) + " " + path + ": " + std::strerror(code);
}

// Turns libzip's refusal to open an archive into this reader's text.
std::string openErrorText(int code, const std::string& path) {
  if (code == ZIP_ER_READ || code == ZIP_ER_SEEK || code == ZIP_ER_TELL) {
    return systemErrorText("read", path, errno != 0 ? errno : EIO);
  }
  if (code == ZIP_ER_MEMORY) return "zip: out of memory";
  return kNotZip;
}

}  // namespace

void ZipEntryReader::Closer::operator()(zip_file* file) const { zip_fclose(file); }

ZipEntryReader::ZipEntryReader(zip_file* file, EntryInfo info, EntryForm form,
                               InflateBudget* budget)
    : file_(file),
      info_(std::move(info)),
      remaining_(form == EntryForm::kInflated ? info_.size : info_.compressedSize),
      budget_(form == EntryForm::kInflated ? budget : nullptr) {}

Result<std::size_t> ZipEntryReader::read(char* buffer, std::size_t capacity) {
  using R = Result<std::size_t>;
  // Asking for one byte past the declared end shows an entry that is longer.
  capacity = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, remaining_ + 1));
  zip_int64_t got = zip_fread(file_.get(), buffer, capacity);
  if (got < 0) return R::failure(entryErrorText(zip_file_get_error(file_.get())));
  auto size = static_cast<std::uint64_t>(got);
  if (size > remaining_ || (size == 0 && remaining_ != 0)) {
    return R::failure("zip: part " + quoted(info_.name) + " does not match its declared size");
  }
  remaining_ -= size;
  if (budget_ == nullptr) return R::success(static_cast<std::size_t>(size));
  counted_ += size;
  if (!budget_->charge(size))
    return R::failure("zip: parts larger than 4 GiB in all when inflated");
  return R::success(static_cast<std::size_t>(size));
}

std::uint64_t ZipArchive::declaredSize(std::uint64_t index) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_.get(), index, 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0) return 0;
  return st.size;
}

void ZipArchive::Closer::operator()(zip* archive) const { zip_discard(archive); }

ZipArchive::ZipArchive(zip* archive) : zip_(archive) {
  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name != nullptr) names_.emplace(name, static_cast<std::uint64_t>(i));
  }
}

Result<ZipArchive> ZipArchive::open(const std::string& path) {
  auto opened = platform::openForReading(path);
  if (const auto* failed = std::get_if<platform::SystemFailure>(&opened)) {
    return Result<ZipArchive>::failure(std::string(failed->operation) + " " + path + ": " +
                                       platform::systemErrorText(failed->code));
  }
  const platform::OpenFile file = std::get<platform::OpenFile>(opened);
  if (file.size == 0u) {
    // libzip takes an empty file for an empty archive; it holds no archive at all.
    platform::closeFile(file.fd);
    return Result<ZipArchive>::failure(kNotZip);
  }
  int code = 0;
  errno = 0;
  zip* archive = zip_fdopen(file.fd, ZIP_RDONLY, &code);
  if (archive == nullptr) {
    std::string text = code == ZIP_ER_INCONS &&
                               centralDirectoryDeclares(file.fd, file.size.value_or(0), kAesMethod)
                           ? kUnsupported
                           : openErrorText(code, path);
    platform::closeFile(file.fd);  // zip_fdopen leaves the descriptor open when it fails
    return Result<ZipArchive>::failure(text);
  }
  return Result<ZipArchive>::success(ZipArchive(archive));
}

std::optional<std::uint64_t> ZipArchive::find(std::string_view name) const {
  auto it = names_.find(std::string(name));
  if (it == names_.end()) return std::nullopt;
  return it->second;
}

bool ZipArchive::hasEntryUnder(std::string_view prefix) const {
  for (const auto& [name, index] : names_) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

Result<ZipEntryReader> ZipArchive::openEntry(std::uint64_t index, EntryForm form) const {
  zip_stat_t st;
  zip_stat_init(&st);
  // Names are compared and reported as the archive stores them.
  if (zip_stat_index(zip_.get(), index, ZIP_FL_ENC_RAW, &st) != 0) {
    return Result<ZipEntryReader>::failure(kNotZip);
  }
  if (form == EntryForm::kDeflated) {
    if (!plainlyDeflated(st)) return Result<ZipEntryReader>::failure(kNotPlainlyDeflated);
    return openDeflated(index, infoOf(st));
  }
  // Workbooks are stored or deflated; other methods are refused whatever this libzip build
  // happens to support, so that a workbook reads the same everywhere. libzip reads an entry of
  // method 99 that carries its AES header as the method underneath, encrypted; the part is
  // refused as its declared method, like any other unsupported one.
  if (((st.valid & ZIP_STAT_COMP_METHOD) != 0 && st.comp_method != ZIP_CM_STORE &&
       st.comp_method != ZIP_CM_DEFLATE) ||
      aesEncrypted(st)) {
    return Result<ZipEntryReader>::failure(kUnsupported);
  }
  if ((st.valid & ZIP_STAT_SIZE) == 0) return Result<ZipEntryReader>::failure(kNotZip);
  EntryInfo info = infoOf(st);
  if (info.size > kMaxPartSize) {
    return Result<ZipEntryReader>::failure("zip: part " + quoted(info.name) +
                                           " larger than 2 GiB when inflated");
  }
  return openInflated(index, std::move(info));
}

Result<ZipEntryReader> ZipArchive::openInflated(std::uint64_t index, EntryInfo info) const {
  zip_file* file = zip_fopen_index(zip_.get(), index, 0);
  if (file == nullptr) {
    return Result<ZipEntryReader>::failure(entryErrorText(zip_get_error(zip_.get())));
  }
  return Result<ZipEntryReader>::success(
      ZipEntryReader(file, std::move(info), EntryForm::kInflated, budget_.get()));
}

Result<ZipEntryReader> ZipArchive::openDeflated(std::uint64_t index, EntryInfo info) const {
  zip_file* file = zip_fopen_index(zip_.get(), index, ZIP_FL_COMPRESSED);
  if (file == nullptr) {
    return Result<ZipEntryReader>::failure(entryErrorText(zip_get_error(zip_.get())));
  }
  return Result<ZipEntryReader>::success(
      ZipEntryReader(file, std::move(info), EntryForm::kDeflated, nullptr));
}

}  // namespace sheetgen::xlsx
