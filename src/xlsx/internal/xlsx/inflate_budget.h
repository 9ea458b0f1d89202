// Bounds on what reading one archive may inflate, so that a small hostile archive (a "zip bomb")
// is refused in bounded time and memory. A worksheet of a million rows of forty cells is about
// 2 GB of XML, so one part may inflate to 2 GiB; all parts read from one archive to 4 GiB.
#pragma once

#include <atomic>
#include <cstdint>

namespace sheetgen::xlsx {

inline constexpr std::uint64_t kMaxPartSize = std::uint64_t{1} << 31;
inline constexpr std::uint64_t kMaxArchiveInflated = std::uint64_t{1} << 32;

// The bytes inflated from one archive so far, by every reader of its parts (on any thread).
class InflateBudget {
 public:
  // Counts `bytes` as inflated; false once the archive's total passes the bound.
  bool charge(std::uint64_t bytes) { return used_.fetch_add(bytes) + bytes <= kMaxArchiveInflated; }
  // Whether `bytes` more would stay within the bound; nothing is counted.
  bool allows(std::uint64_t bytes) const { return used_.load() + bytes <= kMaxArchiveInflated; }
  // Takes back bytes counted before, for bytes about to be inflated again.
  void refund(std::uint64_t bytes) { used_.fetch_sub(bytes); }

 private:
  std::atomic<std::uint64_t> used_{0};
};

}  // namespace sheetgen::xlsx
