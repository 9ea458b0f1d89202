// The texts of the loader emission: reader function, registry, import block, loader section.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "gen/emit.h"
#include "support/xlsx_builder.h"

namespace sheetgen::gen {
namespace {

std::string golden(const std::string& name) {
  return testing::readFile(std::string(SHEETGEN_TEST_DATA) + "/golden/" + name);
}

TEST(LoaderEmit, ReaderFunctionOfItem) {
  EXPECT_EQ(buildReadFunc("Item"), golden("read_item_xls.go"));
}

TEST(LoaderEmit, RegistryIsSortedByWorksheetNameInByteOrder) {
  std::vector<SheetSchema> schemas;
  for (const char* name : {"item", "hero", "Item"}) {
    schemas.push_back({{"a.xlsx", "in/a.xlsx", name}, "S" + std::string(name), {}});
  }
  EXPECT_EQ(varDefine(schemas),
            "\nvar readFuncMap = map[string]func(readPath, fileName, sheetName string) "
            "([]interface{},error) {\n"
            "\t\"Item\":ReadSItemXls,\n"
            "\t\"hero\":ReadSheroXls,\n"
            "\t\"item\":ReadSitemXls,\n"
            "}\n\n");
}

TEST(LoaderEmit, ImportBlock) {
  EXPECT_EQ(importPackage(),
            "import (\n"
            "\t\"fmt\"\n"
            "\t\"github.com/xuri/excelize/v2\"\n"
            "\t\"sheetgen.dev/go-excel/qmvExcel\"\n"
            "\t\"github.com/mitchellh/mapstructure\"\n"
            "\t\"sheetgen.dev/go-excel/xlsx\"\n"
            "\t\"io/ioutil\"\n"
            "\t\"path\"\n"
            "\t\"strings\"\n"
            "\t\"unicode\"\n"
            ")\n");
}

TEST(LoaderEmit, LoaderSection) { EXPECT_EQ(startFunc(), golden("loader_section.go")); }

TEST(LoaderEmit, ImportedNames) {
  struct Case {
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"fmt", "fmt"},
      {"io/ioutil", "ioutil"},
      {"github.com/xuri/excelize/v2", "excelize"},
      {"example.com/m/v10", "m"},
      {"example.com/v2x", "v2x"},
      {"example.com/v", "v"},
      {"v2", "v2"},
  };
  for (const Case& c : cases) EXPECT_EQ(importedName(c.path), c.name) << c.path;
}

// Type cells are refused when they name what objs.go declares whatever the worksheets are, so
// objsOwnNames must list exactly the package-level names of the fixed text: the functions and the
// variables (alone or in a var block) of the registry and the loader section, and the imports.
TEST(LoaderEmit, OwnNamesCoverEveryFixedDeclaration) {
  const std::vector<std::string> own = objsOwnNames();
  std::vector<std::string> declared;
  bool inVarBlock = false;
  std::istringstream lines(varDefine({}) + startFunc());
  for (std::string line; std::getline(lines, line);) {
    std::string rest;
    if (inVarBlock && line == ")") {
      inVarBlock = false;
    } else if (inVarBlock) {
      rest = line.substr(line.find_first_not_of('\t'));
    } else if (line == "var (") {
      inVarBlock = true;
    } else if (line.starts_with("func ") || line.starts_with("var ")) {
      rest = line.substr(line.find(' ') + 1);
    }
    const std::size_t end = rest.find_first_of(" (=");
    if (!rest.empty()) declared.push_back(rest.substr(0, end));
  }
  for (const std::string& p : importPaths()) declared.push_back(importedName(p));
  std::sort(declared.begin(), declared.end());
  std::vector<std::string> ownSorted = own;
  std::sort(ownSorted.begin(), ownSorted.end());
  EXPECT_EQ(ownSorted, declared);
}

}  // namespace
}  // namespace sheetgen::gen
