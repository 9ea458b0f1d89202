// What the runtime makes of a field's type cell: a predeclared type or a form of them, a
// worksheet struct of the run, or a custom type that a .go file beside objs.go declares.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "check/declared_types.h"
#include "check/field_kind.h"

namespace sheetgen::check {

struct ResolvedType {
  FieldKind kind;  // Shape::Unknown when the type's cells cannot be judged
  // Custom names in the type cell that neither a .go file nor a worksheet of the run declares.
  std::vector<std::string> undeclared;
};

// `package` names the generated package as Go prints its types ("cfg.IntSlice"); `structs`
// are the struct names objs.go declares. REQUIRES: declared and structs live during the call.
ResolvedType resolveFieldType(std::string_view typeCell, std::string_view package,
                              const DeclaredTypes& declared, const std::set<std::string>& structs);

}  // namespace sheetgen::check
