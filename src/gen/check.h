// The whole run's declarations, checked together before anything is emitted: every name that
// objs.go declares at package level must be declared once. Pure: no I/O.
#pragma once

#include <vector>

#include "gen/refusal.h"
#include "gen/schema.h"

namespace sheetgen::gen {

// Walks the schemas in scan order; each declares its struct and its reader function Read<S>Xls,
// after the loader's Start and Cfg_GetConfig. The first name declared twice is refused, in the
// words of the later declaration, wrapped with the later worksheet's workbook file name.
RefusalOr checkDeclarations(const std::vector<SheetSchema>& schemas);

}  // namespace sheetgen::gen
