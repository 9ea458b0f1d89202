// One worksheet's descriptor columns -> the declaration objs.go will carry, or the refusal of
// the first column (in column order) that cannot become a field. Pure: no I/O.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gen/refusal.h"
#include "gen/schema.h"
#include "gen/type_list.h"

namespace sheetgen::gen {

// Checks, in this order: the worksheet name (a Go identifier, not "_"); then per column the
// type (CheckType, for side "c" too), the side ("s", "c" or "all"), and for emitted columns the
// type's form, the name cell (a Go identifier), the field's export (an upper-case first letter
// after firstRuneToUpper) and that no earlier column gave the same field name. The type's form:
// a Go type expression that names no predeclared non-type (nil, len, ...), no name objs.go itself
// declares or imports, writes array lengths Go reads and has comparable map keys (a type name is
// taken as comparable here); what needs the other worksheets is left to checkFieldTypes. The
// refusal's message is the bare SplicingData|/CheckType| text, not yet wrapped with the file name.
// On success out holds the worksheet's schema; after a refusal its content is not to be used.
RefusalOr describeSheet(const SheetDescriptors& sheet, std::string_view allType, SheetSchema& out);

// The same checks, every column's first refusal reported instead of the first of all: out holds
// the columns that passed. A refusal of the worksheet itself (its name) is then the only one,
// and out is left empty (no struct name).
std::vector<Refusal> describeSheetFully(const SheetDescriptors& sheet, std::string_view allType,
                                        SheetSchema& out);

}  // namespace sheetgen::gen
