/*
 * Maps Go type expressions and named-type declarations to the FieldKind that tells which runtime
 * converter reads a field. fieldKindOf parses an expression with TypeReader, a recursive reader of
 * predeclared names, slices, arrays, maps, pointers, channels and the empty struct and interface.
 * Text it cannot read whole becomes Unknown, named by the text itself. sliceKindOf decides whether
 * a slice is a comma-separated list. namedFieldKind joins the reader with a declaration's methods,
 * where UnmarshalText makes any type Text.
 */
#include "check/field_kind.h"

#include <optional>
#include <utility>

namespace sheetgen::check {

namespace {

struct Predeclared {
  std::string_view word;
  GoKind kind;
  std::string_view name;  // Go's spelling: aliases print as what they stand for
};

// Aliases take the kind and Go spelling of what they stand for, so byte is "uint8" and any is
// "interface {}"; complex types, any and error get Other and so become Unsupported.
constexpr Predeclared kPredeclared[] = {
    {"bool", GoKind::Bool, "bool"},          {"string", GoKind::String, "string"},
    {"int", GoKind::Int, "int"},             {"int8", GoKind::Int8, "int8"},
    {"int16", GoKind::Int16, "int16"},       {"int32", GoKind::Int32, "int32"},
    {"rune", GoKind::Int32, "int32"},        {"int64", GoKind::Int64, "int64"},
    {"uint", GoKind::Uint, "uint"},          {"uint8", GoKind::Uint8, "uint8"},
    {"byte", GoKind::Uint8, "uint8"},        {"uint16", GoKind::Uint16, "uint16"},
    {"uint32", GoKind::Uint32, "uint32"},    {"uint64", GoKind::Uint64, "uint64"},
    {"uintptr", GoKind::Uintptr, "uintptr"}, {"float32", GoKind::Float32, "float32"},
    {"float64", GoKind::Float64, "float64"}, {"complex64", GoKind::Other, "complex64"},
    {"complex128", GoKind::Other, "complex128"}, {"any", GoKind::Other, "interface {}"},
    {"error", GoKind::Other, "error"},
};

// Relies on the enum's order: Bool through String are the scalar kinds, and every kind declared
// after String is not one.
bool isScalarKind(GoKind kind) { return kind <= GoKind::String; }

FieldKind kindOf(Shape shape, GoKind kind, std::string name) {
  FieldKind k;
  k.shape = shape;
  k.kind = kind;
  k.name = std::move(name);
  return k;
}

// String and every integer kind from Int to Uintptr decode as object keys, and so does a Text key.
// Bool, float and composite keys are refused, and an undescribed key is Unknown.
MapKey mapKeyOf(const FieldKind& key) {
  if (key.kind == GoKind::String || (key.kind >= GoKind::Int && key.kind <= GoKind::Uintptr)) {
    return MapKey::Decodes;
  }
  if (key.shape == Shape::Text) return MapKey::Decodes;
  if (key.shape == Shape::Unknown) return MapKey::Unknown;
  return MapKey::Refused;
}

// Reads a type expression; nullopt when the text is none this reader knows the form of.
class TypeReader {
 public:
  explicit TypeReader(std::string_view text) : text_(text) {}

  // Only a type that takes the whole text counts: "[]int x" reads []int but leaves "x", so the
  // result is nullopt, while trailing blanks are allowed.
  std::optional<FieldKind> readAll() {
    std::optional<FieldKind> k = readType();
    skipBlanks();
    if (!k || pos_ != text_.size()) return std::nullopt;
    return k;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  bool take(char c) {
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // A dot is a word byte, so a qualified name such as cfg.Level stays one word.
  static bool isWordByte(char c) {
    return c == '_' || c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
  }
  std::string_view word() {
    skipBlanks();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isWordByte(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  std::optional<FieldKind> readType() {
    // Nesting deeper than any real field type is refused rather than recursed into.
    if (++depth_ > 64) return std::nullopt;
    std::optional<FieldKind> k = readTypeAtDepth();
    // depth_ is restored on the way out, so the limit bounds nesting, not the number of types
    // read.
    --depth_;
    return k;
  }

  std::optional<FieldKind> readTypeAtDepth() {
    if (take('[')) return readSliceOrArray();
    if (take('*')) {
      std::optional<FieldKind> elem = readType();
      if (!elem) return std::nullopt;
      return kindOf(Shape::Unsupported, GoKind::Other, "*" + elem->name);
    }
    const std::string_view w = word();
    // No word, or a word starting with a digit, is not a type.
    if (w.empty() || (w[0] >= '0' && w[0] <= '9')) return std::nullopt;
    if (w == "map") return readMap();
    if (w == "chan") {
      std::optional<FieldKind> elem = readType();
      if (!elem) return std::nullopt;
      return kindOf(Shape::Unsupported, GoKind::Other, "chan " + elem->name);
    }
    // Only the empty forms struct{} and interface{} are read, blanks allowed; any field or method
    // list leaves the text unreadable.
    if (w == "interface" || w == "struct") {
      if (!take('{') || !take('}')) return std::nullopt;
      if (w == "struct") return kindOf(Shape::Json, GoKind::Struct, "struct {}");
      return kindOf(Shape::Unsupported, GoKind::Other, "interface {}");
    }
    if (w == "func") return std::nullopt;
    for (const Predeclared& p : kPredeclared) {
      if (p.word == w) {
        const Shape shape = isScalarKind(p.kind) ? Shape::Scalar : Shape::Unsupported;
        return kindOf(shape, p.kind, std::string(p.name));
      }
    }
    // Any other word, such as a named type, is Unknown under its own spelling.
    return kindOf(Shape::Unknown, GoKind::Other, std::string(w));
  }

  // Leading zeros are dropped from an array length: "[007]int" gives "[7]int" and "[00]int" gives
  // "[0]int". A length of more than 18 significant digits is refused.
  std::optional<FieldKind> readSliceOrArray() {
    if (take(']')) {
      std::optional<FieldKind> elem = readType();
      if (!elem) return std::nullopt;
      return sliceKindOf(*elem);
    }
    skipBlanks();
    const std::size_t start = pos_;
    std::string length;  // without leading zeros, as Go prints it
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      if (!(length.empty() && text_[pos_] == '0')) length += text_[pos_];
      ++pos_;
    }
    if (pos_ == start) return std::nullopt;
    if (length.empty()) length = "0";
    if (length.size() > 18 || !take(']')) return std::nullopt;
    std::optional<FieldKind> elem = readType();
    if (!elem) return std::nullopt;
    return kindOf(Shape::Json, GoKind::Array, "[" + length + "]" + elem->name);
  }

  // Key and value are both read before mapKey is set from the key, so map[float64]int gets Refused
  // and map[string]int gets Decodes.
  std::optional<FieldKind> readMap() {
    if (!take('[')) return std::nullopt;
    std::optional<FieldKind> key = readType();
    if (!key || !take(']')) return std::nullopt;
    std::optional<FieldKind> value = readType();
    if (!value) return std::nullopt;
    FieldKind k = kindOf(Shape::Json, GoKind::Map, "map[" + key->name + "]" + value->name);
    k.mapKey = mapKeyOf(*key);
    return k;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

// Text the reader cannot take whole is kept verbatim as the Unknown type's name.
FieldKind fieldKindOf(std::string_view goType) {
  if (std::optional<FieldKind> k = TypeReader(goType).readAll()) return std::move(*k);
  return kindOf(Shape::Unknown, GoKind::Other, std::string(goType));
}

// A slice of a scalar or text type becomes a List that records its element; [][]int is Json, and a
// slice of an Unknown type stays Unknown, so its cells go unjudged.
FieldKind sliceKindOf(const FieldKind& element) {
  std::string name = "[]" + element.name;
  switch (element.shape) {
    case Shape::Scalar:
    case Shape::Text: {
      FieldKind k = kindOf(Shape::List, GoKind::Slice, std::move(name));
      k.element = {element.kind, element.name, element.shape == Shape::Text};
      return k;
    }
    case Shape::Unknown:
      return kindOf(Shape::Unknown, GoKind::Slice, std::move(name));
    default:
      return kindOf(Shape::Json, GoKind::Slice, std::move(name));
  }
}

// Any struct is Json, and a slice of a described named element uses that element; any other
// underlying text is read by fieldKindOf. The result then takes the named type's own name.
FieldKind namedFieldKind(std::string_view name, const TypeDeclaration& declaration) {
  const std::string_view underlying = declaration.underlying;
  FieldKind k;
  if (underlying == "struct" || underlying.starts_with("struct{") ||
      underlying.starts_with("struct ")) {
    k = kindOf(Shape::Json, GoKind::Struct, "");
  } else if (declaration.element != nullptr && underlying.starts_with("[]")) {
    k = sliceKindOf(*declaration.element);
  } else {
    k = fieldKindOf(underlying);
  }
  k.name = std::string(name);
  // UnmarshalText overrides every shape, even Json or Unsupported, because the runtime hands the
  // text over; UnmarshalJSON is recorded only on Json shapes.
  if (declaration.unmarshalsText) {
    k.shape = Shape::Text;
  } else if (k.shape == Shape::Json) {
    k.unmarshalsJson = declaration.unmarshalsJson;
  }
  return k;
}

}  // namespace sheetgen::check
