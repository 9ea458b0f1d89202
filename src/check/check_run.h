// One sheetcheck run: the workbooks and worksheets that sheetgen would take, checked as sheetgen
// and the runtime's Start would check them, every finding reported rather than the first.
#pragma once

#include <functional>
#include <string>

#include "check/finding.h"
#include "check/report.h"

namespace sheetgen::check {

struct CheckOptions {
  std::string readPath, savePath, allType;
};

// Reads every workbook of readPath as sheetgen does and hands each finding to `report`, in scan
// order (workbooks in byte order of their names, worksheets in tab order, cells row by row),
// then the findings of the run as a whole. Each workbook is checked as it is read and let go.
// Writes nothing.
CheckTotals runCheck(const CheckOptions& options, const std::function<void(const Finding&)>& report);

}  // namespace sheetgen::check
