// Import paths of the packages that the generated objs.go uses.
#pragma once

#include <string_view>

namespace sheetgen::gen {

// Module path of the project's own Go runtime: its package qmvExcel (rows into structs) lives in
// folder qmvExcel, its workbook-listing package xlsx in folder xlsx.
inline constexpr std::string_view goRuntimeModule = "sheetgen.dev/go-excel";

}  // namespace sheetgen::gen
