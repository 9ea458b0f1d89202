// The -allType list: which type cells a run accepts, and the element a mistyped cell most likely
// meant. Pure: no I/O.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace sheetgen::gen {

// The elements of allType: its comma-separated pieces, blanks and tabs trimmed from each end.
std::vector<std::string_view> allTypeElements(std::string_view allType);

// Accepts dataType when it occurs in allType as one text (a substring test on the whole list,
// which existing workbooks rely on) and, besides, either dataType is itself an element of
// allType, or every type name in it (see typeNamesIn) is a Go predeclared type or an element.
// So with the list "int,[]int32,IntSlice", "int", "[]int32", "[]int" and "map[int]int" pass, while
// "in", "nt" and "Slice" do not. A refusal's message is
// "CheckType|struct:\"S\" dataType:\"T\" is not in provide dataType" with structName as S.
Status CheckType(std::string_view allType, std::string_view dataType, std::string_view structName);

// "CheckType|struct:\"S\" dataType:\"T\" is not a Go type" with structName as S: a type cell that
// passed CheckType but cannot be a field's type in objs.go.
std::string notAGoTypeMessage(std::string_view structName, std::string_view dataType);

// The where: explanation of that refusal for a type that parses but breaks one of Go's rules:
// the type "T" cannot stand in Go source: REASON.
std::string notAGoTypeExplanation(std::string_view dataType, std::string_view reason);

// The element of allType nearest to dataType when it is within 2 edits (insertions, deletions or
// substitutions of one character) and within fewer edits than dataType has characters; among
// equally near elements the first in the list. Nothing when none is that near, or when dataType
// is an element itself. The view points into allType.
std::optional<std::string_view> nearestAllowedType(std::string_view allType,
                                                   std::string_view dataType);

}  // namespace sheetgen::gen
