/*
 * Inflates one deflated entry as a stream. The entry's compressed bytes come from ZipEntryReader
 * in 256 KiB chunks, and ISA-L inflates them into the caller's buffers. libdeflate's crc32 keeps a
 * running checksum of the output, and every byte produced is charged to the archive's shared
 * InflateBudget. When the deflate stream ends, endedCleanly requires that no input is left over
 * and that the output size and CRC match what the entry declares.
 */
#include "xlsx/zip_stream_inflater.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

#include <algorithm>
#include <climits>

namespace sheetgen::xlsx {
namespace {

constexpr std::size_t kInputSize = 256 * 1024;

}  // namespace

ZipStreamInflater::ZipStreamInflater(ZipEntryReader raw, InflateBudget& budget)
    : raw_(std::move(raw)),
      state_(std::make_unique<inflate_state>()),
      input_(std::make_unique_for_overwrite<unsigned char[]>(kInputSize)),
      budget_(&budget) {
  isal_inflate_init(state_.get());
  // Raw deflate with no header or trailer; the checksum is computed separately.
  state_->crc_flag = ISAL_DEFLATE;
}

std::optional<ZipStreamInflater> ZipStreamInflater::open(const ZipArchive& archive,
                                                         std::uint64_t index) {
  Result<ZipEntryReader> raw = archive.openEntry(index, EntryForm::kDeflated);
  if (!raw) return std::nullopt;
  return ZipStreamInflater(std::move(raw.value()), archive.budget());
}

ZipStreamInflater::ZipStreamInflater(ZipStreamInflater&&) noexcept = default;
ZipStreamInflater& ZipStreamInflater::operator=(ZipStreamInflater&&) noexcept = default;
ZipStreamInflater::~ZipStreamInflater() = default;

bool ZipStreamInflater::refill() {
  Result<std::size_t> got = raw_.read(reinterpret_cast<char*>(input_.get()), kInputSize);
  if (!got) return false;
  // The reader returns zero only once the declared compressed size is consumed.
  inputEnded_ = got.value() == 0;
  state_->next_in = input_.get();
  state_->avail_in = static_cast<std::uint32_t>(got.value());
  return true;
}

// The deflate stream ended: nothing may follow it, and the whole entry must be as declared.
bool ZipStreamInflater::endedCleanly() {
  if (state_->avail_in != 0) return false;
  // One more read must return nothing; any trailing byte fails the entry.
  if (!inputEnded_ && (!refill() || !inputEnded_)) return false;
  return produced_ == raw_.info().size && crc_ == raw_.info().crc;
}

std::optional<std::size_t> ZipStreamInflater::read(char* buffer, std::size_t capacity) {
  std::size_t made = 0;
  auto* out = reinterpret_cast<unsigned char*>(buffer);
  // avail_out is 32-bit.
  capacity = std::min<std::size_t>(capacity, UINT32_MAX);
  // The inflater may consume input without emitting output, so the loop repeats until bytes appear
  // or the stream ends.
  while (made == 0 && !finished_) {
    if (state_->avail_in == 0 && !inputEnded_ && !refill()) return std::nullopt;
    state_->next_out = out;
    state_->avail_out = static_cast<std::uint32_t>(capacity);
    if (isal_inflate(state_.get()) < 0) return std::nullopt;
    made = capacity - state_->avail_out;
    finished_ = state_->block_state == ISAL_BLOCK_FINISH;
    // Input exhausted with no output and no stream end means the stream is truncated.
    if (made == 0 && !finished_ && inputEnded_ && state_->avail_in == 0) return std::nullopt;
  }
  produced_ += made;
  counted_ += made;
  if (produced_ > raw_.info().size || !budget_->charge(made)) {
    return std::nullopt;
  }
  crc_ = static_cast<std::uint32_t>(libdeflate_crc32(crc_, buffer, made));
  // A zero return signals the end only once the size and checksum have been checked.
  if (made == 0 && !endedCleanly()) return std::nullopt;
  return made;
}

}  // namespace sheetgen::xlsx
