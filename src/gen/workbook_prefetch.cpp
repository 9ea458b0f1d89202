#include "gen/workbook_prefetch.h"

#include <algorithm>
#include <thread>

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
      pool_(
          paths_.size(),
          [this](std::size_t index) { return xlsx::openWorkbook(paths_[index], options_); },
          [](const Result<xlsx::Workbook>& workbook) { return !workbook; }, workers, kMoreAhead) {}

std::size_t WorkbookPrefetch::defaultWorkers() {
  // A few at most: each workbook under way holds its shared-string table in memory.
  constexpr std::size_t kMostWorkers = 4;
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostWorkers);
}

}  // namespace sheetgen::gen
