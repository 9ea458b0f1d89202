// sheetcheck's cell-level form: every non-empty cell of every worksheet, from row 1, judged as a
// cell of a column of one type, one JSON line per cell. It shows how a workbook reads cell by
// cell, and is what the agreement test compares with the Go runtime.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "check/field_kind.h"

namespace sheetgen::check {

// Judges the cells of each workbook in turn and writes, per cell:
//   {"file":F,"sheet":S,"cell":"A1","kind":K,"text":T,"verdict":V,"value":X,"reason":R,
//    "class":C}
// file as given; text the predicted GetRows text (null when not predicted); verdict loads,
// refused, differs or unchecked; value the loaded value as JSON (loads, differs; else null);
// reason the runtime's words after "cannot convert to T: " (refused) or why (differs,
// unchecked); class the finding class (differs). A workbook that cannot be read is a line on
// `errors`. Returns false when one could not be read.
// REQUIRES: kind is a type whose cells the runtime reads (not Unknown or Unsupported).
bool judgeCellsAs(const FieldKind& kind, std::string_view kindName,
                  const std::vector<std::string>& files, std::ostream& out,
                  std::ostream& errors);

}  // namespace sheetgen::check
