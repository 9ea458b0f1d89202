// What the Go runtime (go/qmvExcel, cell_convert.go) does with one cell text of a field: the
// value it loads, or the error with which it refuses the text, predicted without running Go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/field_kind.h"

namespace sheetgen::check {

enum class Verdict {
  Loads,      // the runtime converts the text; `value` is what it loads
  Refused,    // the runtime refuses the text; `message` is its error
  Unchecked,  // code these rules do not see decides (UnmarshalText, deeper JSON); `reason` says
};

struct CellResult {
  Verdict verdict = Verdict::Unchecked;
  // Loads: the loaded value as JSON text. Integers in decimal; a float64 as the shortest text
  // that reads back to it; a float32 as a JSON string of how %v prints it ("0.125", "1e+06");
  // strings as encoding/json writes them; true or false; a list as an array of its elements
  // ([] for an empty cell). For a json or text kind, whose fields these rules do not see: a JSON
  // text that decodes to the value, null for the zero value, {} or [] for an empty object or
  // array.
  std::string value;
  // Refused: the conversion error's text as the runtime gives it, whole:
  //   cannot convert to int: invalid syntax
  //   element 2 "x": cannot convert to int: invalid syntax
  //   type:"*int" is not supported                      (a type the runtime takes no cell of)
  std::string message;
  // Refused: the words after "cannot convert to T: " ("invalid syntax", "value out of range",
  // "json: cannot unmarshal string into Go value of type T", ...), empty for an unsupported type.
  // Unchecked: what decides instead.
  std::string reason;
  // Refused for one element of a list: the element's number, counted from 1, and its text.
  std::size_t element = 0;
  std::string elementText;
};

// The runtime's conversion of a cell text (as excelize's GetRows gives it) for a field of the
// given kind. Any text is taken: empty, huge, ill-formed UTF-8, NUL bytes.
// Without `valueText`, a string's value is left empty (the caller has the text it loads): the
// JSON text of strings is the one costly part of a value.
CellResult convertCell(const FieldKind& kind, std::string_view text, bool valueText = true);

// Integer kinds (Int to Uintptr) as strconv parses them for the runtime: whether the kind is
// signed, and the largest magnitude it takes of a negative value or of another.
bool isIntegerKind(GoKind kind);
bool isSignedKind(GoKind kind);
std::uint64_t integerLimit(GoKind kind, bool negative);

}  // namespace sheetgen::check
