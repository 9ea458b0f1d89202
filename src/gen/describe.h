// One worksheet's descriptor columns -> the declaration objs.go will carry, or the refusal of
// the first column (in column order) that cannot become a field. Pure: no I/O.
#pragma once

#include <string>
#include <string_view>

#include "gen/refusal.h"
#include "gen/schema.h"

namespace sheetgen::gen {

// Accepts dataType when it occurs anywhere in allType (a substring test on the whole list).
// Otherwise "CheckType|struct:\"S\" dataType:\"T\" is not in provide dataType" with structName.
std::optional<std::string> CheckType(std::string_view allType, std::string_view dataType,
                                     std::string_view structName);

// Checks, in this order: the worksheet name (a Go identifier, not "_"); then per column the
// type (CheckType, for side "c" too), the side ("s", "c" or "all"), and for emitted columns the
// type's form, the name cell (a Go identifier), the field's export (an upper-case first letter
// after firstRuneToUpper) and that no earlier column gave the same field name. The refusal's
// message is the bare SplicingData|/CheckType| text, not yet wrapped with the file name.
RefusalOr describeSheet(const SheetDescriptors& sheet, std::string_view allType, SheetSchema& out);

}  // namespace sheetgen::gen
