// Type cells read as Go type expressions, and the facts of Go's type rules that decide whether
// one can stand as the type of a struct field in the generated source. Pure: no I/O.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace sheetgen::gen {

// One node of a parsed type expression.
struct GoType {
  enum class Kind { Name, Pointer, Slice, Array, Map, Chan, Interface, Struct };
  Kind kind = Kind::Name;
  std::string text;            // Name: the type name; Array: the length as written (digits)
  std::vector<GoType> parts;   // Pointer, Slice, Array, Chan: the element; Map: key, then value
};

// The type expression that text is, or nothing: a type name (an identifier that is not a keyword
// or "_"), or *T, []T, [N]T (N decimal digits), map[K]V, chan T, interface{} or struct{} built
// from them, with blanks allowed between the tokens. Qualified names (pkg.T) are refused, since
// objs.go imports no package of the user's. Whether a named type exists is not judged here.
std::optional<GoType> parseGoType(std::string_view text);

// The type as Go source writes it, with no blank but the one after chan: map[[2]int]*Item.
std::string goTypeText(const GoType& type);

// True when parseGoType(text) gives a type.
bool isGoTypeExpression(std::string_view text);

// The identifiers in text that are not Go keywords, in order: for a type expression, exactly the
// names of the types it is built from (map[int32]IntSlice -> int32, IntSlice). Any text is read,
// a type expression or not; a run of digits is no identifier.
std::vector<std::string_view> typeNamesIn(std::string_view text);

// One of Go's predeclared types: bool, byte, ..., uintptr, error, any.
bool isPredeclaredType(std::string_view name);

// The first node of type, in pre-order (a node before its parts, a map's key before its value),
// for which pred is true; null when there is none. The pointer lives as long as type.
const GoType* findPart(const GoType& type, const std::function<bool(const GoType&)>& pred);

// Whether the name can never name a type of a field in any Go package: a predeclared name that
// is no type (nil, true, len, ...), "comparable" (a constraint) or "init". When so, the error
// says why; otherwise ok.
Status checkNotTypeName(std::string_view name);

// The value of an array length written as digits, read as Go reads the literal: octal after a
// leading 0, decimal otherwise. An error says why Go refuses it: a digit 8 or 9 in an octal
// literal, or a value above the largest Go int (2^63 - 1).
Status arrayLength(std::string_view digits, std::uint64_t& value);

// Whether values of type can be compared with ==, as a map key must be: slices and maps cannot,
// arrays as their elements; a type name is judged by comparableName.
bool isComparable(const GoType& type, const std::function<bool(const std::string&)>& comparableName);

// Size and alignment in bytes as Go lays a type out on 64-bit targets.
struct Layout {
  std::uint64_t size = 0;
  std::uint64_t align = 1;
};

// A size that stands for "more than any bound": sizes are added and multiplied without overflow,
// stopping at this value.
inline constexpr std::uint64_t kHugeSize = UINT64_MAX;

// The layout of type; a type name that is not predeclared is laid out by nameLayout. Array lengths that arrayLength
// refuses count as kHugeSize.
Layout layoutOf(const GoType& type, const std::function<Layout(const std::string&)>& nameLayout);

// The layout of a predeclared type, or nothing for any other name.
std::optional<Layout> predeclaredLayout(std::string_view name);

// Lays out a struct's fields one after another as Go does: each at its alignment, a final
// zero-size field padded, the whole rounded up to the largest alignment.
class StructLayout {
 public:
  void add(Layout field);
  Layout layout() const;

 private:
  std::uint64_t offset_ = 0;
  std::uint64_t align_ = 1;
  bool lastIsEmpty_ = false;
};

// a + b and a * b, stopping at kHugeSize.
std::uint64_t addSizes(std::uint64_t a, std::uint64_t b);
std::uint64_t multiplySizes(std::uint64_t a, std::uint64_t b);

}  // namespace sheetgen::gen
