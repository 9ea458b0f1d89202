// The texts of the loader emission: reader function, registry, import block, loader section.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sheetgen::gen
