// Opens the workbooks of a run ahead of the caller on worker threads and hands them back strictly
// in listing order, so that the run reads, and fails, exactly as a one-by-one scan does.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/result.h"
#include "xlsx/workbook.h"

namespace sheetgen::gen {

class WorkbookPrefetch {
 public:
  // `workers` threads (at least one) each open the next workbook not yet started as soon as they
  // are free, staying at most a few workbooks ahead of the caller.
  WorkbookPrefetch(std::vector<std::string> paths, xlsx::OpenOptions options, std::size_t workers);
  // Starts nothing more and waits for the workbooks still being read.
  ~WorkbookPrefetch();
  WorkbookPrefetch(const WorkbookPrefetch&) = delete;
  WorkbookPrefetch& operator=(const WorkbookPrefetch&) = delete;

  // The next workbook in listing order; call at most once per path. After a failed one no later
  // workbook is started, so the run ends with the workbooks already under way; a caller that goes
  // on gets each later workbook opened on its own thread.
  Result<xlsx::Workbook> next();

  // Worker threads by default: one per core, a few at most.
  static std::size_t defaultWorkers();

 private:
  bool mayStart() const;
  void work();

  std::vector<std::string> paths_;
  xlsx::OpenOptions options_;
  std::size_t window_;  // how far ahead of the caller the workers may go

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::optional<Result<xlsx::Workbook>>> results_;  // by listing index
  std::size_t started_ = 0;                                     // workbooks handed to a worker
  std::size_t taken_ = 0;                                       // workbooks handed to the caller
  std::size_t lastToStart_;  // the first failed workbook, once one failed
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace sheetgen::gen
