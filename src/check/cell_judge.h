// One data cell judged for one field: what Start would do with it (load a value or refuse the
// cell), and whether the value it loads differs from what the cell holds or shows.
#pragma once

#include <optional>
#include <string>

#include "check/field_kind.h"
#include "check/finding.h"
#include "check/shown_text.h"

namespace sheetgen::check {

enum class CellVerdict {
  kLoads,      // Start loads the value the cell holds or shows
  kRefused,    // Start fails on the cell
  kDiffers,    // Start loads a value other than the one the cell holds or shows
  kUnchecked,  // sheetcheck cannot tell (the shown text, or what a custom type takes)
};

struct CellJudgement {
  CellVerdict verdict = CellVerdict::kUnchecked;
  ShownText shown;      // the text GetRows gives, when known
  std::string value;    // kLoads, kDiffers: the loaded value as JSON
  std::string message;  // kRefused: the runtime's error, whole ("cannot convert to int: ...")
  std::string reason;   // kRefused: its words after "cannot convert to T: "; else why
  std::optional<FindingClass> differs;  // kDiffers: which way
  // kUnchecked: the value is not predicted, but the cell is a known trap all the same (a date in
  // a string field, a number under a TRUE/FALSE format); reason then says what.
  std::optional<FindingClass> advisory;
};

// Without `valueText` a string field's value is left empty (it is shown.text). The judgement
// refers to the workbook's showing: it lives no longer than `showing`.
CellJudgement judgeCell(const FieldKind& kind, const xlsx::CellRecord& cell,
                        const WorkbookShowing& showing, bool valueText = true);

}  // namespace sheetgen::check
