#include "gen/workbook_prefetch.h"

#include <algorithm>
#include <system_error>

namespace sheetgen::gen {
namespace {

// How many workbooks the workers may have read beyond those under way and not yet taken: enough
// that a long workbook does not hold the others up. A workbook read holds little but its kept rows.
constexpr std::size_t kMoreAhead = 8;

}  // namespace

WorkbookPrefetch::WorkbookPrefetch(std::vector<std::string> paths, xlsx::OpenOptions options,
                                   std::size_t workers)
    : paths_(std::move(paths)),
      options_(options),
      window_(std::max<std::size_t>(workers, 1) + kMoreAhead),
      results_(paths_.size()),
      lastToStart_(paths_.size()) {
  for (std::size_t i = 0; i < std::max<std::size_t>(workers, 1); ++i) {
    try {
      threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      break;  // fewer threads, or none: then the caller's own thread reads each workbook
    }
  }
}

WorkbookPrefetch::~WorkbookPrefetch() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

std::size_t WorkbookPrefetch::defaultWorkers() {
  // A few at most: each workbook under way holds its shared-string table in memory.
  constexpr std::size_t kMostWorkers = 4;
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostWorkers);
}

bool WorkbookPrefetch::mayStart() const {
  return started_ < paths_.size() && started_ <= lastToStart_ && started_ < taken_ + window_;
}

void WorkbookPrefetch::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return closing_ || mayStart() || started_ >= paths_.size(); });
    if (closing_ || !mayStart()) return;
    std::size_t index = started_++;
    lock.unlock();
    Result<xlsx::Workbook> workbook = xlsx::openWorkbook(paths_[index], options_);
    lock.lock();
    if (!workbook) lastToStart_ = std::min(lastToStart_, index);
    results_[index] = std::move(workbook);
    changed_.notify_all();
  }
}

Result<xlsx::Workbook> WorkbookPrefetch::next() {
  std::unique_lock lock(mutex_);
  std::size_t index = taken_;
  if (threads_.empty()) {  // no worker to be had
    ++taken_;
    lock.unlock();
    return xlsx::openWorkbook(paths_[index], options_);
  }
  // After a failed workbook the workers start no later one: a caller that goes on past it (to
  // report every unreadable workbook) reads each later one on its own thread.
  const auto neverStarted = [&] { return index >= started_ && index > lastToStart_; };
  changed_.wait(lock, [&] { return results_[index].has_value() || neverStarted(); });
  if (!results_[index]) {
    ++taken_;
    lock.unlock();
    return xlsx::openWorkbook(paths_[index], options_);
  }
  Result<xlsx::Workbook> workbook = std::move(*results_[index]);
  results_[index].reset();
  ++taken_;
  changed_.notify_all();
  return workbook;
}

}  // namespace sheetgen::gen
