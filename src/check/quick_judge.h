// The common cell told cheaply: a plain number or text that the library shows as stored and the
// runtime loads unchanged. A data sheet's cells are mostly such cells, and the full judgement
// (cell_judge.h) builds texts and values that these cells do not need.
#pragma once

#include <optional>
#include <string_view>

#include "check/field_kind.h"
#include "check/shown_text.h"
#include "xlsx/cell_facts.h"

namespace sheetgen::check {

// The text GetRows shows for the cell when judgeCell would find that Start loads it as it is
// (verdict kLoads, no class, no advisory) and that text is the stored one; nothing when the full
// judgement must decide. Allocates nothing. `cell` null: no cell is stored at the position.
std::optional<std::string_view> quickLoads(const FieldKind& kind, const xlsx::CellRecord* cell,
                                           const WorkbookShowing& showing);

}  // namespace sheetgen::check
