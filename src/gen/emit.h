// Schemas -> the text of objs.go. Pure: no I/O, no checks (the schemas come checked).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gen/schema.h"

namespace sheetgen::gen {

// Read<Struct>Xls.
std::string readFunctionName(std::string_view structName);

// The struct declaration of one worksheet, from "type S struct {" to "}\n".
std::string structDeclaration(const SheetSchema& schema);

// The reader function of one worksheet, beginning with a line feed.
std::string buildReadFunc(std::string_view structName);

// The reader registry readFuncMap, one entry per worksheet, sorted by worksheet name.
std::string varDefine(const std::vector<SheetSchema>& schemas);

// The import paths of objs.go, in the order of its import block.
std::vector<std::string> importPaths();

// The name by which objs.go knows an imported package: the last element of its path, or the one
// before when the last is a major version (github.com/xuri/excelize/v2 -> excelize).
std::string importedName(std::string_view path);

// The import block.
std::string importPackage();

// The package-level names that objs.go declares or imports whatever the worksheets are: the
// registry readFuncMap, the loader's cfgMap, Cfg_GetConfig, Start and hasChineseOrDefault, and
// the names of the imported packages. The worksheets add their structs and Read<S>Xls.
std::vector<std::string> objsOwnNames();

// The loader section: cfgMap, Cfg_GetConfig, Start and the name filter.
std::string startFunc();

// The whole file: package clause, import block, registry, per worksheet its declaration and
// reader function in scan order, loader section.
std::string emitObjsGo(std::string_view packageName, const std::vector<SheetSchema>& schemas);

}  // namespace sheetgen::gen
