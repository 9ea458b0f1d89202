#include "gen/emit.h"
#include "gen/templates.h"

namespace sheetgen::gen {
namespace {

// The field line of a column of side "s" or "all", remark and line feed included.
std::string fieldLine(const FieldSchema& field) {
  std::string line =
      field.sharedWithClient
          ? fill(structValue, {field.fieldName, field.type, field.tag, field.tag})
          : fill(structValueForServer, {field.fieldName, field.type, field.tag});
  if (!field.remark.empty()) line += fill(structRemarks, {field.remark});
  return line + std::string(structValueEnd);
}

}  // namespace

std::string structDeclaration(const SheetSchema& schema) {
  std::string text = fill(structBegin, {schema.structName});
  for (const FieldSchema& field : schema.fields) text += fieldLine(field);
  return text + std::string(structEnd);
}

}  // namespace sheetgen::gen
