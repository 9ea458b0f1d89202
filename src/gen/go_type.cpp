/*
 * Parses a type cell's text into a GoType tree and answers questions about that tree. It prints
 * the tree back, lists the names it mentions, tests map-key comparability, checks array lengths
 * and names that are no types, and computes size and alignment as Go lays them out on 64-bit
 * targets. TypeParser accepts pointers, slices, arrays, map, chan, the empty interface{} and
 * struct{}, and bare identifiers, but no qualified names. Size arithmetic saturates at kHugeSize,
 * so oversized arrays compare as too large instead of wrapping.
 */
#include "gen/go_type.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "gen/identifier.h"
#include "common/utf8_decode.h"

namespace sheetgen::gen {
namespace {

// Deep nesting is no type anyone writes; the bound keeps the recursion small.
constexpr int kMaxDepth = 32;

// Reads one type expression from the front of a text; every step moves pos_ forward.
class TypeParser {
 public:
  explicit TypeParser(std::string_view text) : text_(text) {}

  // Trailing text, such as the .T of pkg.T, leaves pos_ short of the end and fails.
  std::optional<GoType> parseWhole() {
    GoType type;
    if (!parseType(0, type)) return std::nullopt;
    skipBlanks();
    if (pos_ != text_.size()) return std::nullopt;
    return type;
  }

 private:
  using Kind = GoType::Kind;

  bool parseType(int depth, GoType& out) {
    // Each element, key or value adds one level, so a type nested deeper than kMaxDepth fails
    // instead of recursing further.
    if (depth > kMaxDepth) return false;
    skipBlanks();
    if (take("*")) return parseElement(depth, Kind::Pointer, out);
    if (take("[")) return parseArrayOrSlice(depth, out);
    // identifier reads the longest run, so mapping or channel stay names; only the exact words
    // start those forms.
    const std::string_view word = identifier();
    if (word == "map") {
      out.kind = Kind::Map;
      out.parts.resize(2);
      // take skips blanks before each bracket, so "map [ int ] string" parses too.
      return take("[") && parseType(depth + 1, out.parts[0]) && take("]") &&
             parseType(depth + 1, out.parts[1]);
    }
    if (word == "chan") return parseElement(depth, Kind::Chan, out);
    if (word == "interface" || word == "struct") {
      out.kind = word == "struct" ? Kind::Struct : Kind::Interface;
      // Only the empty forms are read; any content between the braces fails.
      return take("{") && take("}");
    }
    out.kind = Kind::Name;
    out.text = word;
    // An empty word means no type stood here, as in "[]" or "*" alone; _ and Go keywords are
    // refused too.
    return !word.empty() && word != "_" && !isGoKeyword(word);
  }

  bool parseElement(int depth, Kind kind, GoType& out) {
    out.kind = kind;
    out.parts.resize(1);
    return parseType(depth + 1, out.parts[0]);
  }

  bool parseArrayOrSlice(int depth, GoType& out) {
    skipBlanks();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    out.text = text_.substr(start, pos_ - start);
    return take("]") && parseElement(depth, out.text.empty() ? Kind::Slice : Kind::Array, out);
  }

  // The longest identifier at the current position, or empty.
  std::string_view identifier() {
    const std::size_t start = pos_;
    while (pos_ < text_.size()) {
      const Rune rune = decodeRune(text_.substr(pos_));
      if (rune.size == 0 || !isIdentifierCharacter(rune.cp, pos_ == start)) break;
      pos_ += rune.size;
    }
    return text_.substr(start, pos_ - start);
  }

  bool take(std::string_view token) {
    skipBlanks();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }

  // Only spaces and tabs are blanks; a line break in the cell makes the parse fail.
  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

struct Predeclared {
  std::string_view name;
  Layout layout;
};

// {size, align} on 64-bit targets; error and any are interfaces, 16 bytes like string, and
// complex64 aligns to 4 like its float32 halves.
constexpr std::array<Predeclared, 21> kPredeclaredTypes = {{
    {"bool", {1, 1}},        {"byte", {1, 1}},        {"int8", {1, 1}},
    {"uint8", {1, 1}},       {"int16", {2, 2}},       {"uint16", {2, 2}},
    {"int32", {4, 4}},       {"uint32", {4, 4}},      {"rune", {4, 4}},
    {"float32", {4, 4}},     {"int64", {8, 8}},       {"uint64", {8, 8}},
    {"float64", {8, 8}},     {"complex64", {8, 4}},   {"int", {8, 8}},
    {"uint", {8, 8}},        {"uintptr", {8, 8}},     {"complex128", {16, 8}},
    {"string", {16, 8}},     {"error", {16, 8}},      {"any", {16, 8}},
}};

// Names that never name a field's type, and why.
struct NotAType {
  std::string_view name;
  std::string_view what;
};

constexpr std::array<NotAType, 21> kNotTypes = {{
    {"nil", "a predeclared value"},
    {"true", "a predeclared constant"},
    {"false", "a predeclared constant"},
    {"iota", "a predeclared constant"},
    {"append", "a built-in function"},
    {"cap", "a built-in function"},
    {"close", "a built-in function"},
    {"complex", "a built-in function"},
    {"copy", "a built-in function"},
    {"delete", "a built-in function"},
    {"imag", "a built-in function"},
    {"len", "a built-in function"},
    {"make", "a built-in function"},
    {"new", "a built-in function"},
    {"panic", "a built-in function"},
    {"print", "a built-in function"},
    {"println", "a built-in function"},
    {"real", "a built-in function"},
    {"recover", "a built-in function"},
    {"comparable", "a constraint, which only type parameters may use"},
    {"init", "reserved for package initialisation functions"},
}};

std::uint64_t roundUp(std::uint64_t n, std::uint64_t align) {
  const std::uint64_t rest = n % align;
  // Rounds through addSizes, so it saturates: n 10, align 8 gives 16.
  return rest == 0 ? n : addSizes(n, align - rest);
}

}  // namespace

std::optional<GoType> parseGoType(std::string_view text) { return TypeParser(text).parseWhole(); }

std::string goTypeText(const GoType& type) {
  switch (type.kind) {
    case GoType::Kind::Name:
      return type.text;
    case GoType::Kind::Pointer:
      return "*" + goTypeText(type.parts[0]);
    case GoType::Kind::Slice:
      return "[]" + goTypeText(type.parts[0]);
    case GoType::Kind::Array:
      return "[" + type.text + "]" + goTypeText(type.parts[0]);
    case GoType::Kind::Map:
      return "map[" + goTypeText(type.parts[0]) + "]" + goTypeText(type.parts[1]);
    case GoType::Kind::Chan:
      return "chan " + goTypeText(type.parts[0]);
    case GoType::Kind::Interface:
      return "interface{}";
    case GoType::Kind::Struct:
      return "struct{}";
  }
  return {};
}

bool isGoTypeExpression(std::string_view text) { return parseGoType(text).has_value(); }

std::vector<std::string_view> typeNamesIn(std::string_view text) {
  std::vector<std::string_view> names;
  const auto runeAt = [&](std::size_t pos) { return decodeRune(text.substr(pos)); };
  for (std::size_t pos = 0; pos < text.size();) {
    const Rune rune = runeAt(pos);
    if (rune.size == 0 || !isIdentifierCharacter(rune.cp, false)) {
      pos += rune.size == 0 ? 1 : rune.size;
      continue;
    }
    // A run of identifier characters: a name when it starts with a letter or '_', else a number.
    const std::size_t start = pos;
    for (Rune next = rune; next.size != 0 && isIdentifierCharacter(next.cp, false);
         next = pos < text.size() ? runeAt(pos) : Rune{}) {
      pos += next.size;
    }
    const std::string_view word = text.substr(start, pos - start);
    // Runs starting with a digit are lengths, and keywords are dropped: map[string][4]Item yields
    // string and Item.
    if (isIdentifierCharacter(rune.cp, true) && !isGoKeyword(word)) names.push_back(word);
  }
  return names;
}

bool isPredeclaredType(std::string_view name) { return predeclaredLayout(name).has_value(); }

const GoType* findPart(const GoType& type, const std::function<bool(const GoType&)>& pred) {
  if (pred(type)) return &type;
  for (const GoType& part : type.parts) {
    if (const GoType* found = findPart(part, pred)) return found;
  }
  return nullptr;
}

Status checkNotTypeName(std::string_view name) {
  for (const NotAType& n : kNotTypes) {
    if (n.name == name) return Status::error(std::string(name) + " is " + std::string(n.what));
  }
  return Status();
}

Status arrayLength(std::string_view digits, std::uint64_t& value) {
  // As in Go, a leading 0 on more than one digit means octal: 010 is 8, 09 is refused, 0 alone is
  // zero.
  const bool octal = digits.size() > 1 && digits[0] == '0';
  const std::uint64_t base = octal ? 8 : 10;
  constexpr std::uint64_t kMaxInt = INT64_MAX;
  value = 0;
  for (const char c : digits) {
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (digit >= base) {
      return Status::error("the array length " + std::string(digits) +
                           " starts with 0, so Go reads it as octal, where 8 and 9 are no digits");
    }
    // Tests before multiplying that value * base + digit stays within INT64_MAX, so one past the
    // largest int64 is refused without wrapping.
    if (value > (kMaxInt - digit) / base) {
      return Status::error("the array length " + std::string(digits) +
                           " is larger than a Go int can hold");
    }
    value = value * base + digit;
  }
  return Status();
}

bool isComparable(const GoType& type, const std::function<bool(const std::string&)>& comparableName) {
  switch (type.kind) {
    case GoType::Kind::Slice:
    case GoType::Kind::Map:
      return false;
    case GoType::Kind::Array:
      // An array is comparable when its element is; pointers, channels, interface{} and struct{}
      // always are, and names are left to comparableName.
      return isComparable(type.parts[0], comparableName);
    case GoType::Kind::Name:
      return comparableName(type.text);
    default:
      return true;
  }
}

Layout layoutOf(const GoType& type, const std::function<Layout(const std::string&)>& nameLayout) {
  switch (type.kind) {
    case GoType::Kind::Name:
      return predeclaredLayout(type.text).value_or(nameLayout(type.text));
    case GoType::Kind::Pointer:
    case GoType::Kind::Map:
    case GoType::Kind::Chan:
      return {8, 8};
    case GoType::Kind::Slice:
      return {24, 8};
    case GoType::Kind::Interface:
      return {16, 8};
    case GoType::Kind::Struct:
      return {0, 1};
    case GoType::Kind::Array: {
      const Layout element = layoutOf(type.parts[0], nameLayout);
      std::uint64_t length = 0;
      // A refused length gives kHugeSize, so the array counts as larger than any limit.
      if (!arrayLength(type.text, length).ok()) return {kHugeSize, element.align};
      return {multiplySizes(length, element.size), element.align};
    }
  }
  return {};
}

std::optional<Layout> predeclaredLayout(std::string_view name) {
  for (const Predeclared& p : kPredeclaredTypes) {
    if (p.name == name) return p.layout;
  }
  return std::nullopt;
}

void StructLayout::add(Layout field) {
  // Each field starts at the offset rounded up to its alignment: an int64 after an int8 at offset
  // 1 starts at 8 and ends at 16.
  offset_ = addSizes(roundUp(offset_, field.align), field.size);
  align_ = std::max(align_, field.align);
  lastIsEmpty_ = field.size == 0;
}

Layout StructLayout::layout() const {
  // A trailing zero-size field after a nonzero offset gets one byte before the final rounding, so
  // an int64 followed by struct{} takes 16 bytes, not 8.
  const std::uint64_t end = lastIsEmpty_ && offset_ > 0 ? addSizes(offset_, 1) : offset_;
  return {roundUp(end, align_), align_};
}

std::uint64_t addSizes(std::uint64_t a, std::uint64_t b) {
  return a > kHugeSize - b ? kHugeSize : a + b;
}

std::uint64_t multiplySizes(std::uint64_t a, std::uint64_t b) {
  // A zero factor gives 0, so a zero-length array takes no space whatever its element.
  if (a == 0 || b == 0) return 0;
  return a > kHugeSize / b ? kHugeSize : a * b;
}

}  // namespace sheetgen::gen
