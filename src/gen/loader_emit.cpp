#include <string>
#include <string_view>

#include "gen/generate.h"
#include "gen/go_imports.h"
#include "gen/name_rules.h"

namespace sheetgen::gen {
namespace {

// The reader function around the struct name, which stands where the three pieces meet.
constexpr std::string_view kReadFuncName = "\nfunc Read";
constexpr std::string_view kReadFuncOpen =
    "Xls(readPath, fileName, sheetName string) ([]interface{},error) {\n"
    "\txlsx1, err := excelize.OpenFile(readPath + \"//\" + fileName)\n"
    "\tif err != nil {\n"
    "\t\treturn nil,err\n"
    "\t}\n"
    "\trows, err := xlsx1.GetRows(sheetName)\n"
    "\tif err != nil {\n"
    "\t\treturn nil,err\n"
    "\t}\n"
    "\n"
    "\tvar arr []interface{}\n"
    "\terr = qmvExcel.NewExcelStructDefault().SetPointerStruct(&";
constexpr std::string_view kReadFuncProcess =
    "{}).RowsAllProcess(rows, func(maps map[string]interface{}) error {\n"
    "\t\tvar ptr ";
constexpr std::string_view kReadFuncClose =
    "\n"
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

constexpr std::string_view kRegistryHead =
    "\nvar readFuncMap = map[string]func(readPath, fileName, sheetName string) "
    "([]interface{},error) {";
constexpr std::string_view kRegistryEnd = "\n}\n\n";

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
    "\t\tif path.Ext(file.Name()) != \".xlsx\" || hasChineseOrDefault(file.Name()) {\n"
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

std::string Generate::buildReadFunc(const std::string& className) const {
  const std::string structName = firstRuneToUpper(className);
  std::string text(kReadFuncName);
  text += structName;
  text += kReadFuncOpen;
  text += structName;
  text += kReadFuncProcess;
  text += structName;
  text += kReadFuncClose;
  return text;
}

std::string Generate::varDefine() const {
  std::string text(kRegistryHead);
  for (const auto& [sheetName, structName] : allTypeRegistry_) {
    text += "\n\t\"" + sheetName + "\":Read" + structName + "Xls,";
  }
  text += kRegistryEnd;
  return text;
}

std::string Generate::importPackage() const {
  const std::string paths[] = {
      "fmt",
      "github.com/xuri/excelize/v2",
      std::string(goRuntimeModule) + "/qmvExcel",
      "github.com/mitchellh/mapstructure",
      "github.com/tealeg/xlsx",
      "io/ioutil",
      "path",
      "strings",
      "unicode",
  };
  std::string text = "import (\n";
  for (const std::string& p : paths) text += "\t\"" + p + "\"\n";
  return text + ")\n";
}

std::string Generate::startFunc() const { return std::string(kLoaderSection); }

}  // namespace sheetgen::gen
