#include "xlsx/zip_stream_inflater.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

#include <algorithm>
#include <climits>

#include "xlsx/zip_plain_entry.h"

namespace sheetgen::xlsx {
namespace {

constexpr std::size_t kInputSize = 256 * 1024;

}  // namespace

void ZipStreamInflater::Closer::operator()(zip_file* file) const { zip_fclose(file); }

ZipStreamInflater::ZipStreamInflater(zip_file* file, std::uint64_t size, std::uint32_t crc,
                                     std::atomic<std::uint64_t>* inflated)
    : file_(file),
      state_(std::make_unique<inflate_state>()),
      input_(std::make_unique_for_overwrite<unsigned char[]>(kInputSize)),
      declared_(size),
      expectedCrc_(crc),
      inflated_(inflated) {
  isal_inflate_init(state_.get());
  state_->crc_flag = ISAL_DEFLATE;
}

ZipStreamInflater::ZipStreamInflater(ZipStreamInflater&&) noexcept = default;
ZipStreamInflater& ZipStreamInflater::operator=(ZipStreamInflater&&) noexcept = default;
ZipStreamInflater::~ZipStreamInflater() = default;

bool ZipStreamInflater::refill() {
  zip_int64_t got = zip_fread(file_.get(), input_.get(), kInputSize);
  if (got < 0) return false;
  inputEnded_ = got == 0;
  state_->next_in = input_.get();
  state_->avail_in = static_cast<std::uint32_t>(got);
  return true;
}

// The deflate stream ended: nothing may follow it, and the whole entry must be as declared.
bool ZipStreamInflater::endedCleanly() {
  if (state_->avail_in != 0) return false;
  if (!inputEnded_ && (!refill() || !inputEnded_)) return false;
  return produced_ == declared_ && crc_ == expectedCrc_;
}

std::optional<std::size_t> ZipStreamInflater::read(char* buffer, std::size_t capacity) {
  std::size_t made = 0;
  auto* out = reinterpret_cast<unsigned char*>(buffer);
  capacity = std::min<std::size_t>(capacity, UINT32_MAX);
  while (made == 0 && !finished_) {
    if (state_->avail_in == 0 && !inputEnded_ && !refill()) return std::nullopt;
    state_->next_out = out;
    state_->avail_out = static_cast<std::uint32_t>(capacity);
    if (isal_inflate(state_.get()) < 0) return std::nullopt;
    made = capacity - state_->avail_out;
    finished_ = state_->block_state == ISAL_BLOCK_FINISH;
    if (made == 0 && !finished_ && inputEnded_ && state_->avail_in == 0) return std::nullopt;
  }
  produced_ += made;
  counted_ += made;
  if (produced_ > declared_ || inflated_->fetch_add(made) + made > kMaxArchiveInflated) {
    return std::nullopt;
  }
  crc_ = static_cast<std::uint32_t>(libdeflate_crc32(crc_, buffer, made));
  if (made == 0 && !endedCleanly()) return std::nullopt;
  return made;
}

std::optional<ZipStreamInflater> ZipArchive::streamInflater(std::uint64_t index) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_.get(), index, 0, &st) != 0 || !plainDeflated(st, kMaxPartSize)) {
    return std::nullopt;
  }
  zip_file* file = zip_fopen_index(zip_.get(), index, ZIP_FL_COMPRESSED);
  if (file == nullptr) return std::nullopt;
  return ZipStreamInflater(file, st.size, st.crc, inflated_.get());
}

}  // namespace sheetgen::xlsx
