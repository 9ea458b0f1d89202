/*
 * Decides what a field's type cell stands for. fieldKindOf judges Go's own types and their forms,
 * and every other name is looked up among the run's struct names and declared types.
 * resolveFieldType first lists the names that neither declares. Only when there are none, and the
 * cell is a lone name or a slice of one, does Resolver follow `type A B` declarations to a kind,
 * giving it A's name and A's text unmarshalling in place of B's.
 */
#include "check/type_resolution.h"

namespace sheetgen::check {
namespace {

// Words that customNames skips, so they are never reported as undeclared; besides the predeclared
// type names the list holds the keywords that open type literals.
constexpr std::string_view kPredeclared[] = {
    "bool",  "byte",   "complex64", "complex128", "error",   "float32", "float64",
    "int",   "int8",   "int16",     "int32",      "int64",   "rune",    "string",
    "uint",  "uint8",  "uint16",    "uint32",     "uint64",  "uintptr", "any",
    "map",   "chan",   "func",      "struct",     "interface"};

bool isPredeclared(std::string_view word) {
  for (std::string_view p : kPredeclared) {
    if (p == word) return true;
  }
  return false;
}

// Bytes of a name: ASCII letters, digits and underscore, and every byte of 0x80 and up, so a
// non-ASCII identifier is read as one word.
bool isWordByte(char c) {
  return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The names in a type expression that are not Go's own (array lengths are digits, not names).
std::vector<std::string> customNames(std::string_view text) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < text.size();) {
    if (!isWordByte(text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && isWordByte(text[i])) ++i;
    const std::string_view word = text.substr(start, i - start);
    // Words split on any other byte. For "map[string]Item" the words are map, string and Item, and
    // only Item is kept; for "[4]Cell" the 4 is dropped because it starts with a digit, and Cell
    // is kept.
    if (!(word[0] >= '0' && word[0] <= '9') && !isPredeclared(word)) names.emplace_back(word);
  }
  return names;
}

// Holds references to the caller's tables, so it lives only within one resolveFieldType call.
class Resolver {
 public:
  Resolver(std::string_view package, const DeclaredTypes& declared,
           const std::set<std::string>& structs)
      : package_(package), declared_(declared), structs_(structs) {}

  // The kind of a named type, following declarations `type A B` up to a described one.
  FieldKind named(const std::string& name, int depth = 0) {
    // A struct of the run wins over a declaration of the same name and is described as a struct.
    if (structs_.count(name) != 0) return namedFieldKind(qualified(name), {"struct"});
    const auto it = declared_.find(name);
    // An undeclared or generic name is left Unknown. The depth bound ends a chain after depth 16,
    // so a cycle such as `type A B; type B A` stops instead of recursing forever.
    if (it == declared_.end() || !it->second.declared || it->second.generic || depth > 16) {
      return FieldKind{};
    }
    const DeclaredType& d = it->second;
    TypeDeclaration declaration{d.underlying, d.unmarshalsText, d.unmarshalsJson, nullptr};
    FieldKind underlying = fieldKindOf(d.underlying);
    FieldKind element;
    // Underlying text that fieldKindOf already knows is described as it stands; otherwise only a
    // lone custom name or a slice of one is followed.
    if (underlying.shape == Shape::Unknown) {
      const std::string_view text = d.underlying;
      if (text.starts_with("[]") && customNames(text).size() == 1 &&
          customNames(text)[0] == text.substr(2)) {
        element = named(std::string(text.substr(2)), depth + 1);
        // declaration.element points at the local element, which stays live until namedFieldKind
        // below returns.
        declaration.element = &element;
      } else if (customNames(text).size() == 1 && customNames(text)[0] == text) {
        FieldKind base = named(std::string(text), depth + 1);  // type A B: B's kind, A's methods
        // An Unknown base is passed up as it is, without A's name.
        if (base.shape == Shape::Unknown) return base;
        return withName(base, d, name);
      }
    }
    return namedFieldKind(qualified(name), declaration);
  }

 private:
  // Gives B's kind A's name. For `type Code Name` where only Name unmarshals text, Code's kind
  // turns Unknown; where Code itself unmarshals text, it is Text whatever Name is.
  FieldKind withName(FieldKind base, const DeclaredType& d, const std::string& name) {
    if (d.unmarshalsText) {
      base.shape = Shape::Text;
    } else if (base.shape == Shape::Text) {
      base.shape = Shape::Unknown;  // the methods of B are not A's
    }
    base.name = qualified(name);
    return base;
  }

  // With package "cfg", the name "Item" becomes "cfg.Item".
  std::string qualified(const std::string& name) const { return std::string(package_) + "." + name; }

  std::string_view package_;
  const DeclaredTypes& declared_;
  const std::set<std::string>& structs_;
};

// A declaration entry counts only when its declared flag is set; a struct of the run counts on its
// own.
bool isDeclared(const std::string& name, const DeclaredTypes& declared,
                const std::set<std::string>& structs) {
  if (structs.count(name) != 0) return true;
  const auto it = declared.find(name);
  return it != declared.end() && it->second.declared;
}

}  // namespace

// Undeclared names are gathered first, and any of them, or a kind fieldKindOf already knows,
// returns at once. Otherwise only "Code" and "[]Code" are followed; "map[string]Code" stays
// Unknown.
ResolvedType resolveFieldType(std::string_view typeCell, std::string_view package,
                              const DeclaredTypes& declared, const std::set<std::string>& structs) {
  ResolvedType resolved;
  for (const std::string& name : customNames(typeCell)) {
    if (!isDeclared(name, declared, structs)) resolved.undeclared.push_back(name);
  }
  resolved.kind = fieldKindOf(typeCell);
  if (resolved.kind.shape != Shape::Unknown || !resolved.undeclared.empty()) return resolved;
  Resolver resolver(package, declared, structs);
  const std::vector<std::string> names = customNames(typeCell);
  if (names.size() == 1 && names[0] == typeCell) {
    resolved.kind = resolver.named(names[0]);
  } else if (names.size() == 1 && typeCell.starts_with("[]") && typeCell.substr(2) == names[0]) {
    const FieldKind element = resolver.named(names[0]);
    // A slice whose element cannot be judged is left Unknown.
    if (element.shape != Shape::Unknown) resolved.kind = sliceKindOf(element);
  }
  return resolved;
}

}  // namespace sheetgen::check
