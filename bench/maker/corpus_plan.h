// The two corpus shapes: "many" (hundreds of config workbooks of realistic, skewed sizes) and
// "big" (a few workbooks with 200,000-row worksheets).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "maker/workbook_plan.h"

namespace bench {

// The plans of every workbook of the shape, or nothing for an unknown shape name.
std::optional<std::vector<WorkbookPlan>> planCorpus(std::string_view shape);

}  // namespace bench
