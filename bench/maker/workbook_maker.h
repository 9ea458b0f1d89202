// Makes one workbook of the corpus from its plan and writes it as an .xlsx file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "maker/workbook_plan.h"

namespace bench {

struct WorkbookStats {
  std::uint64_t cells = 0;
  std::uint64_t xmlBytes = 0;  // all parts before compression
};

// Writes dir/plan.fileName; gives the error text on failure.
std::optional<std::string> makeWorkbook(const WorkbookPlan& plan, const std::string& dir,
                                        WorkbookStats& stats);

}  // namespace bench
