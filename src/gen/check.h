// The whole run's declarations, checked together before anything is emitted: every name that
// objs.go declares at package level must be declared once, and every field's type must stand in
// Go source beside the other worksheets' structs. Pure: no I/O.
#pragma once

#include <cstdint>
#include <vector>

#include "gen/refusal.h"
#include "gen/schema.h"

namespace sheetgen::gen {

// Walks the schemas in scan order; each declares its struct and its reader function Read<S>Xls,
// after the loader's Start and Cfg_GetConfig. The first name declared twice is refused, in the
// words of the later declaration, wrapped with the later worksheet's workbook file name.
RefusalOr checkDeclarations(const std::vector<SheetSchema>& schemas);

// The most bytes a type cell's type, and a worksheet's struct, may take (256 MiB). The reader
// function keeps one struct as a local, and Go refuses a function whose locals pass 1 GB.
inline constexpr std::uint64_t kMaxTypeSize = std::uint64_t{256} << 20;

// Walks the fields of the schemas in scan order, each worksheet's in column order, and refuses
// the first whose type, beside the other worksheets' structs:
// - names the reader function Read<S>Xls of a worksheet;
// - makes its struct hold itself by value, directly ([2]Item in Item) or through other
//   worksheets' structs (A holds B, B holds A); through *T, []T, map and chan is fine;
// - has a map key that a worksheet's struct makes incomparable (one of its fields is a slice or
//   a map); a type name that no worksheet declares counts as comparable;
// - has a channel whose element takes 64 KiB or more, which Go refuses;
// - holds an array, or completes a struct, that takes more than kMaxTypeSize bytes as Go lays it
//   out on 64-bit targets, a type name that no worksheet declares counting as 8 bytes.
// The refusal is "CheckType|struct:\"S\" dataType:\"T\" is not a Go type" (S the worksheet name),
// wrapped with the worksheet's workbook file name, and its where: line names the type cell.
// REQUIRES: the schemas come from describeSheet and checkDeclarations accepted them.
RefusalOr checkFieldTypes(const std::vector<SheetSchema>& schemas);

// Every refusal, not just the first, in the same order: for a report of all faults at once. A
// struct too large is refused once.
std::vector<Refusal> checkDeclarationsFully(const std::vector<SheetSchema>& schemas);
std::vector<Refusal> checkFieldTypesFully(const std::vector<SheetSchema>& schemas);

}  // namespace sheetgen::gen
