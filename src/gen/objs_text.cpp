/*
 * Assembles objs.go in a fixed order: the header with the package name, imports, the registry,
 * then a struct and its read function for each schema in the given order, and the loader section
 * last.
 */
#include "gen/emit.h"
#include "gen/templates.h"

namespace sheetgen::gen {

std::string emitObjsGo(std::string_view packageName, const std::vector<SheetSchema>& schemas) {
  std::string text = fill(header, {packageName});
  text += importPackage();
  text += varDefine(schemas);
  for (const SheetSchema& schema : schemas) {
    text += structDeclaration(schema);
    text += buildReadFunc(schema.structName);
  }
  return text + startFunc();
}

}  // namespace sheetgen::gen
