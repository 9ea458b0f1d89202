// Opens the workbooks of a run ahead of the caller on worker threads and hands them back strictly
// in listing order, so that the run reads, and fails, exactly as a one-by-one scan does.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/result.h"
#include "gen/ordered_pool.h"
#include "xlsx/workbook.h"

namespace sheetgen::gen {

class WorkbookPrefetch {
 public:
  // `workers` threads (at least one) each open the next workbook not yet started as soon as they
  // are free, staying at most a few workbooks ahead of the caller.
  WorkbookPrefetch(std::vector<std::string> paths, xlsx::OpenOptions options, std::size_t workers);

  // The next workbook in listing order; call at most once per path. After a failed one no later
  // workbook is started, so the run ends with the workbooks already under way; a caller that goes
  // on gets each later workbook opened on its own thread.
  Result<xlsx::Workbook> next() { return pool_.next(); }

  // Worker threads by default: one per core, a few at most.
  static std::size_t defaultWorkers();

 private:
  std::vector<std::string> paths_;
  xlsx::OpenOptions options_;
  OrderedPool<Result<xlsx::Workbook>> pool_;
};

}  // namespace sheetgen::gen
