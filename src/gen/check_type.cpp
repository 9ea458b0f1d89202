#include "gen/generate.h"

namespace sheetgen::gen {

// A substring test on the whole list, not a membership test: int64 passes inside []int64, and
// existing workbooks rely on that.
Error Generate::CheckType(const std::string& dataType, const std::string& structName) const {
  if (allType_.find(dataType) != std::string::npos) return std::nullopt;
  return "CheckType|struct:\"" + structName + "\" dataType:\"" + dataType +
         "\" is not in provide dataType";
}

}  // namespace sheetgen::gen
