/*
 * Produces the fixed pieces of the generated objs.go: the import block, the worksheet-name
 * registry, one read function per struct, and a closing loader section copied verbatim.
 * importPaths is the one list behind two results: importPackage writes it out, and objsOwnNames
 * turns it into the names the imports bind. varDefine orders the registry by worksheet name, so
 * the registry text does not depend on the order of the schemas.
 */
#include <string>
#include <string_view>

#include <algorithm>

#include "gen/emit.h"
#include "gen/go_imports.h"
#include "gen/templates.h"

namespace sheetgen::gen {
namespace {

// The "%v" in the messages are Go format verbs of the generated code and stay as they are.
constexpr std::string_view kLoaderSection =
    "\n"
    "var (\n"
    "\tcfgMap map[string][]interface{} = make(map[string][]interface{})\n"
    ")\n"
    "\n"
    "func Cfg_GetConfig(fileName string) []interface{} {\n"
    "\tif v, ok := cfgMap[fileName]; !ok {\n"
    "\t\treturn nil\n"
    "\t} else {\n"
    "\t\treturn v\n"
    "\t}\n"
    "}\n"
    "\n"
    "func Start(readPath string) error {\n"
    "\tfiles, err := ioutil.ReadDir(readPath)\n"
    "\tif err != nil {\n"
    "\t\treturn fmt.Errorf(\"ReadExcel|ReadDir is err:%v\", err)\n"
    "\t}\n"
    "\n"
    "\tfor _, file := range files {\n"
    "\t\tif path.Ext(file.Name()) != \".xlsx\" || strings.HasPrefix(file.Name(), \"~$\") || "
    "hasChineseOrDefault(file.Name()) {\n"
    "\t\t\tcontinue\n"
    "\t\t}\n"
    "\t\twb, err := xlsx.OpenFile(readPath + \"//\" + file.Name())\n"
    "\t\tif err != nil {\n"
    "\t\t\treturn fmt.Errorf(\"ReadExcel|xlsx.OpenFile is err :%v\", err)\n"
    "\t\t}\n"
    "\t\t// 遍历工作表\n"
    "\t\tfor _, sheet := range wb.Sheets {\n"
    "\t\t\tif hasChineseOrDefault(sheet.Name) {\n"
    "\t\t\t\tcontinue\n"
    "\t\t\t}\n"
    "\n"
    "\t\t\t// 判断表格中内容的行数是否小于需要读取的行数\n"
    "\t\t\tif sheet.MaxRow < 4 {\n"
    "\t\t\t\treturn fmt.Errorf(\"ReadExcel|sheet.MaxRow:%v < lineNumber:%v\", sheet.MaxRow, 4)\n"
    "\t\t\t}\n"
    "\n"
    "\t\t\tif v,ok := readFuncMap[sheet.Name]; !ok {\n"
    "\t\t\t\tcontinue\n"
    "\t\t\t} else {\n"
    "\t\t\t\tfmt.Println(\"readPath:\",readPath, \"file.Name():\",file.Name(), "
    "\"sheet.Name:\",sheet.Name )\n"
    "\t\t\t\tdata,err := v(readPath, file.Name(), sheet.Name)\n"
    "\t\t\t\tif err != nil {\n"
    "\t\t\t\t\treturn fmt.Errorf(\"ReadExcel|fileName:\\\"%v\\\" sheet:\\\"%v\\\" is err:%v\", "
    "file.Name(), sheet.Name, err)\n"
    "\t\t\t\t}\n"
    "\t\t\t\tif data != nil {\n"
    "\t\t\t\t\tcfgMap[sheet.Name] = data\n"
    "\t\t\t\t}\n"
    "\t\t\t}\n"
    "\n"
    "\t\t}\n"
    "\t}\n"
    "\treturn nil\n"
    "}\n"
    "\n"
    "// 判断是否存在汉字或者是否为默认的工作表\n"
    "func hasChineseOrDefault(r string) bool {\n"
    "\tif strings.Index(r, \"Sheet\") != -1 {\n"
    "\t\treturn true\n"
    "\t}\n"
    "\tfor _, v := range []rune(r) {\n"
    "\t\tif unicode.Is(unicode.Han, v) {\n"
    "\t\t\treturn true\n"
    "\t\t}\n"
    "\t}\n"
    "\treturn false\n"
    "}\n";

}  // namespace

// For example, struct name Item gives ReadItemXls.
std::string readFunctionName(std::string_view structName) {
  return "Read" + std::string(structName) + "Xls";
}

std::string buildReadFunc(std::string_view structName) {
  return fill(readFunc, {structName, structName, structName});
}

std::string varDefine(const std::vector<SheetSchema>& schemas) {
  std::vector<const SheetSchema*> bySheetName;
  for (const SheetSchema& schema : schemas) bySheetName.push_back(&schema);
  // Pointers are sorted rather than copies of the schemas, and they stay valid only while schemas
  // is unchanged. std::sort is not stable, so two schemas with the same worksheet name may come
  // out in either order.
  std::sort(bySheetName.begin(), bySheetName.end(), [](const auto* a, const auto* b) {
    return a->origin.sheetName < b->origin.sheetName;
  });
  std::string text(registryHead);
  for (const SheetSchema* schema : bySheetName) {
    text += fill(registryEntry, {schema->origin.sheetName, schema->structName});
  }
  return text + std::string(registryEnd);
}

// The loader section calls into fmt, ioutil, path, strings, unicode and xlsx, so these paths must
// stay in this list for the generated file to build.
std::vector<std::string> importPaths() {
  return {
      "fmt",
      "github.com/xuri/excelize/v2",
      std::string(goRuntimeModule) + "/qmvExcel",
      "github.com/mitchellh/mapstructure",
      std::string(goRuntimeModule) + "/xlsx",
      "io/ioutil",
      "path",
      "strings",
      "unicode",
  };
}

std::string importedName(std::string_view path) {
  // When there is no '/', rfind gives npos, and adding 1 wraps it to 0, so the whole path is kept:
  // "fmt" gives fmt.
  std::string_view last = path.substr(path.rfind('/') + 1);
  // A last element of 'v' followed only by digits is a major-version suffix. The name is then
  // taken from the element before it: "github.com/xuri/excelize/v2" gives excelize. A lone "v" is
  // not such a suffix.
  const bool majorVersion = last.size() > 1 && last[0] == 'v' &&
                            last.find_first_not_of("0123456789", 1) == std::string_view::npos;
  // The length guard keeps a bare path such as "v2" as it is, since it has no element before it.
  if (majorVersion && last.size() < path.size()) {
    const std::string_view rest = path.substr(0, path.size() - last.size() - 1);
    last = rest.substr(rest.rfind('/') + 1);
  }
  return std::string(last);
}

std::string importPackage() {
  std::string text = "import (\n";
  for (const std::string& p : importPaths()) text += "\t\"" + p + "\"\n";
  return text + ")\n";
}

// Package-level names that the generated file uses apart from those derived from sheets: the five
// the loader section refers to, then one per import path as importedName reads it.
std::vector<std::string> objsOwnNames() {
  std::vector<std::string> names = {"readFuncMap", "cfgMap", "Cfg_GetConfig", "Start",
                                    "hasChineseOrDefault"};
  for (const std::string& p : importPaths()) names.push_back(importedName(p));
  return names;
}

std::string startFunc() { return std::string(kLoaderSection); }

}  // namespace sheetgen::gen
