// Which texts may become names in the generated Go source, by the Go 1.19 compiler's rules
// (its character classes are those of Unicode 13.0.0, generated into identifier_tables.inc).
#pragma once

#include <string_view>

namespace sheetgen::gen {

// A Go identifier: well-formed UTF-8, a letter or '_' first, then letters, decimal digits and
// '_'. Keywords are identifiers here; isGoKeyword tells them apart.
bool isValidIdentifier(std::string_view text);

// A character that may stand in a Go identifier: a letter or '_', and after the first character
// also a decimal digit.
bool isIdentifierCharacter(char32_t cp, bool first);

// One of Go's 25 keywords.
bool isGoKeyword(std::string_view text);

// True when the name's first character is an upper-case letter (General_Category Lu), which is
// what makes a Go name exported.
bool isExportedName(std::string_view name);

// A name that may name the generated package: an identifier, neither "_" nor a keyword.
bool isValidPackageName(std::string_view name);

}  // namespace sheetgen::gen
