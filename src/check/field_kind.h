// What a field type is to the Go runtime that loads the worksheet rows (go/qmvExcel): which of
// its converters reads the field's cells, and the type's name as the runtime's messages print it.
#pragma once

#include <string>
#include <string_view>

namespace sheetgen::check {

// The Go kinds the runtime tells apart (reflect.Kind), for a type and for a list's element.
enum class GoKind {
  Bool,
  Int,
  Int8,
  Int16,
  Int32,
  Int64,
  Uint,
  Uint8,
  Uint16,
  Uint32,
  Uint64,
  Uintptr,
  Float32,
  Float64,
  String,
  Slice,
  Array,
  Map,
  Struct,
  Other,  // pointer, interface, channel, function, complex
};

enum class Shape {
  Scalar,       // one of the kinds Bool to String: the text read as that kind reads a cell
  List,         // a slice of a scalar or text type: comma-separated elements
  Text,         // *T has UnmarshalText: the text is handed over unchanged
  Json,         // struct, map, array and other slices: the text is JSON
  Unsupported,  // the runtime refuses the type itself (pointer, interface, channel, ...)
  Unknown,      // a type the caller has not described
};

// A type whose single text the runtime converts: a scalar or a text type. A list's element.
struct ValueType {
  GoKind kind = GoKind::Other;
  std::string name;  // as Go prints it: "int", "cfg.Level"
  bool unmarshalsText = false;
};

// Whether encoding/json decodes an object into a map of a key type: string, integer and
// TextUnmarshaler keys it takes, any other key kind it refuses.
enum class MapKey { Decodes, Refused, Unknown };

struct FieldKind {
  Shape shape = Shape::Unknown;
  GoKind kind = GoKind::Other;  // the underlying type's kind; for Text, whatever it is
  std::string name;             // as Go prints it: "int", "[]int32", "cfg.IntSlice"
  ValueType element;            // List: the element type
  bool unmarshalsJson = false;  // Json: *T has its own UnmarshalJSON
  MapKey mapKey = MapKey::Unknown;  // Json of kind Map: what encoding/json makes of its keys
};

// The kind of a Go type expression made of predeclared types: bool, string, the int, uint and
// float kinds, byte and rune, []T, [N]T and map[K]V of them, nested. Blanks between tokens are
// allowed; the name is Go's spelling ("[]uint8" for []byte, "map[string]interface {}" for
// map[string]any). Pointers, channels, interfaces and complex numbers are Unsupported (and a
// slice, array or map of them Json); function types and any other name are Unknown.
FieldKind fieldKindOf(std::string_view goType);

// The unnamed slice []E of a described element type E.
FieldKind sliceKindOf(const FieldKind& element);

// What the declaration of a named type says; the caller works it out from the Go source.
struct TypeDeclaration {
  // The underlying type: a type expression as fieldKindOf reads it, or "struct" (any struct).
  std::string_view underlying;
  bool unmarshalsText = false;  // *T has UnmarshalText([]byte) error
  bool unmarshalsJson = false;  // *T has UnmarshalJSON([]byte) error
  // When the underlying type is a slice of a named type: that element's kind; else null.
  const FieldKind* element = nullptr;
};

// The kind of the named type `name` (as Go prints it, "cfg.IntSlice") declared as `declaration`.
FieldKind namedFieldKind(std::string_view name, const TypeDeclaration& declaration);

}  // namespace sheetgen::check
