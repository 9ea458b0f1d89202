// The fixed pieces of the generated text and the one way they are filled.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace sheetgen::gen {

// Package clause: the package name, then a line feed and a carriage return.
inline constexpr std::string_view header = "package %s\n\r";
// Struct name.
inline constexpr std::string_view structBegin = "type %s struct {\n";
// Field name, type cell, name cell, name cell: a field shared with the client.
inline constexpr std::string_view structValue = "    %s %s\t`col:\"%s\" client:\"%s\"`";
// Field name, type cell, name cell: a server-only field.
inline constexpr std::string_view structValueForServer = "    %s %s\t`col:\"%s\"`";
// Remark cell, as a trailing line comment.
inline constexpr std::string_view structRemarks = "\t // %s";
inline constexpr std::string_view structValueEnd = "\n";
inline constexpr std::string_view structEnd = "}\n";

// Struct name three times: the reader function of one worksheet.
inline constexpr std::string_view readFunc =
    "\nfunc Read%sXls(readPath, fileName, sheetName string) ([]interface{},error) {\n"
    "\txlsx1, err := excelize.OpenFile(readPath + \"//\" + fileName)\n"
    "\tif err != nil {\n"
    "\t\treturn nil,err\n"
    "\t}\n"
    "\tdefer xlsx1.Close()\n"
    "\trows, err := xlsx1.GetRows(sheetName)\n"
    "\tif err != nil {\n"
    "\t\treturn nil,err\n"
    "\t}\n"
    "\n"
    "\tvar arr []interface{}\n"
    "\terr = qmvExcel.NewExcelStructDefault().SetPointerStruct(&%s{}).RowsAllProcess(rows, "
    "func(maps map[string]interface{}) error {\n"
    "\t\tvar ptr %s\n"
    "\t\t// map 转 结构体\n"
    "\t\tif err2 := mapstructure.Decode(maps, &ptr); err2 != nil {\n"
    "\t\t\treturn err2\n"
    "\t\t}\n"
    "\t\tarr = append(arr, ptr)\n"
    "\t\treturn nil\n"
    "\t})\n"
    "\n"
    "\treturn arr,err\n"
    "}\n";

// The reader registry: its head, one entry per worksheet (worksheet name, struct name), its end.
inline constexpr std::string_view registryHead =
    "\nvar readFuncMap = map[string]func(readPath, fileName, sheetName string) "
    "([]interface{},error) {";
inline constexpr std::string_view registryEntry = "\n\t\"%s\":Read%sXls,";
inline constexpr std::string_view registryEnd = "\n}\n\n";

// Replaces the "%s" placeholders of the template, in order, with the texts, byte for byte. A
// placeholder without a text left stays as it is.
inline std::string fill(std::string_view tmpl, std::initializer_list<std::string_view> texts) {
  std::string out;
  auto next = texts.begin();
  for (std::size_t i = 0; i < tmpl.size(); ++i) {
    if (tmpl[i] == '%' && i + 1 < tmpl.size() && tmpl[i + 1] == 's' && next != texts.end()) {
      out += *next++;
      ++i;
    } else {
      out += tmpl[i];
    }
  }
  return out;
}

}  // namespace sheetgen::gen
