#include "gen/workbook_prefetch.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace sheetgen::gen {

WorkbookPrefetch::WorkbookPrefetch(std::vector<std::string> paths, xlsx::OpenOptions options,
                                   std::size_t ahead)
    : paths_(std::move(paths)), options_(options) {
  for (std::size_t i = 0; i < std::max<std::size_t>(ahead, 1); ++i) launch();
}

std::size_t WorkbookPrefetch::defaultAhead() {
  // A few at most: each workbook under way holds its shared-string table in memory.
  constexpr std::size_t kMostAhead = 4;
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostAhead);
}

void WorkbookPrefetch::launch() {
  if (stopped_ || launched_ == paths_.size()) return;
  const std::string& path = paths_[launched_++];
  const xlsx::OpenOptions options = options_;
  auto read = [path, options] { return xlsx::openWorkbook(path, options); };
  try {
    pending_.push_back(std::async(std::launch::async, read));
  } catch (const std::system_error&) {
    // No thread to be had: the caller's own thread reads this workbook when it asks for it.
    pending_.push_back(std::async(std::launch::deferred, read));
  }
}

Result<xlsx::Workbook> WorkbookPrefetch::next() {
  Result<xlsx::Workbook> workbook = pending_.front().get();
  pending_.pop_front();
  if (!workbook) {
    stopped_ = true;
  } else {
    launch();
  }
  return workbook;
}

}  // namespace sheetgen::gen
