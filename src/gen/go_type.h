// Whether a type cell can stand as the type of a struct field in the generated source.
#pragma once

#include <string_view>

namespace sheetgen::gen {

// True when text is a Go type expression that objs.go can name: a type name (an identifier that
// is not a keyword or "_"), or *T, []T, [N]T, map[K]V, chan T, interface{} or struct{} built from
// them, with blanks allowed between the tokens. Qualified names (pkg.T) are refused, since
// objs.go imports no package of the user's. Whether a named type exists is the user's concern.
bool isGoTypeExpression(std::string_view text);

}  // namespace sheetgen::gen
