/*
 * Hands out a part's bytes as chunks, each opening with the tail of the previous chunk that the
 * reader kept.
 */
#include "xlsx/part_chunks.h"

#include <algorithm>
#include <cstring>

namespace sheetgen::xlsx {

// Text that fits within size goes out uncopied as one last chunk; otherwise 10 bytes with size 4
// and keep 2 yield "abcd", then "cdefgh", then "ghij" marked last.
std::optional<Chunk> MemoryChunks::next(std::size_t keep) {
  if (handedOut_ == 0 && size_ >= text_.size()) {
    handedOut_ = text_.size();
    return Chunk{text_, true};
  }
  window_.erase(0, window_.size() - std::min(keep, window_.size()));
  std::size_t take = std::min(size_, text_.size() - handedOut_);
  window_.append(text_.substr(handedOut_, take));
  handedOut_ += take;
  return Chunk{window_, handedOut_ == text_.size()};
}

std::optional<Chunk> BufferedChunks::next(std::size_t keep) {
  // Keep is capped by the bytes held and by kMaxKept; a fill that returns zero bytes marks the
  // chunk last.
  keep = std::min({keep, length_, kMaxKept});
  std::memmove(buffer_.get(), buffer_.get() + length_ - keep, keep);
  length_ = keep;
  std::optional<std::size_t> got = fill(buffer_.get() + length_, kReadSize);
  if (!got) return std::nullopt;
  length_ += *got;
  return Chunk{std::string_view(buffer_.get(), length_), *got == 0};
}

}  // namespace sheetgen::xlsx
