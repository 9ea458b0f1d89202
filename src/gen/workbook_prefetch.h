// Opens the workbooks of a run ahead of the caller on worker threads and hands them back strictly
// in listing order, so that the run reads, and fails, exactly as a one-by-one scan does.
#pragma once

#include <cstddef>
#include <deque>
#include <future>
#include <string>
#include <vector>

#include "xlsx/result.h"
#include "xlsx/workbook.h"

namespace sheetgen::gen {

class WorkbookPrefetch {
 public:
  // `ahead` workbooks are read at a time (at least one).
  WorkbookPrefetch(std::vector<std::string> paths, xlsx::OpenOptions options, std::size_t ahead);
  // Waits for the workbooks still being read.
  ~WorkbookPrefetch() = default;
  WorkbookPrefetch(const WorkbookPrefetch&) = delete;
  WorkbookPrefetch& operator=(const WorkbookPrefetch&) = delete;

  bool done() const { return pending_.empty(); }
  // The next workbook in listing order; call only while !done(). After a failed one no further
  // workbook is started, so the run ends with the workbooks already under way.
  Result<xlsx::Workbook> next();

  // Workbooks read side by side by default: one per core, a few at most.
  static std::size_t defaultAhead();

 private:
  void launch();

  std::vector<std::string> paths_;
  xlsx::OpenOptions options_;
  std::size_t launched_ = 0;
  bool stopped_ = false;
  std::deque<std::future<Result<xlsx::Workbook>>> pending_;
};

}  // namespace sheetgen::gen
