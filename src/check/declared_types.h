// The named types that the Go files beside objs.go declare: what the generated package's custom
// field types (IntSlice, HmsTime, ...) are, read from the package's own source without Go.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace sheetgen::check {

// One package-level `type NAME ...` declaration and the methods of NAME found in the files.
struct DeclaredType {
  bool declared = false;        // false for a name that only methods were found for
  std::string underlying;       // the type expression after the name ("struct" for any struct)
  bool alias = false;           // type NAME = T
  bool generic = false;         // type NAME[T any] ...: not described
  bool unmarshalsText = false;  // a method UnmarshalText on NAME or *NAME
  bool unmarshalsJson = false;  // a method UnmarshalJSON on NAME or *NAME
};

using DeclaredTypes = std::map<std::string, DeclaredType, std::less<>>;

// Adds the declarations and methods of one Go source file. Comments, strings and runes are
// skipped; declarations inside functions are not package-level and are left out. Any text is
// taken: what is not Go gives no declaration, never a fault.
void scanGoSource(std::string_view source, DeclaredTypes& types);

// The declarations of every .go file of `dir` but objs.go and the _test.go files. A directory
// that cannot be listed, or a file that cannot be read, is the error's text.
Result<DeclaredTypes> declaredTypesIn(const std::string& dir);

}  // namespace sheetgen::check
