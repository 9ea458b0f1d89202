// The texts of the loader emission: reader function, registry, import block, loader section.
#include <gtest/gtest.h>

#include "gen/generate.h"
#include "support/xlsx_builder.h"

namespace sheetgen::gen {
namespace {

std::string golden(const std::string& name) {
  return testing::readFile(std::string(SHEETGEN_TEST_DATA) + "/golden/" + name);
}

TEST(LoaderEmit, ReaderFunctionOfItem) {
  EXPECT_EQ(Generate().buildReadFunc("item"), golden("read_item_xls.go"));
}

TEST(LoaderEmit, RegistryIsSortedByWorksheetNameInByteOrder) {
  Generate gen;
  for (const char* name : {"item", "hero", "Item", "item"}) gen.enterType(name);
  EXPECT_EQ(gen.varDefine(),
            "\nvar readFuncMap = map[string]func(readPath, fileName, sheetName string) "
            "([]interface{},error) {\n"
            "\t\"Item\":ReadItemXls,\n"
            "\t\"hero\":ReadHeroXls,\n"
            "\t\"item\":ReadItemXls,\n"
            "}\n\n");
}

TEST(LoaderEmit, ImportBlock) {
  EXPECT_EQ(Generate().importPackage(),
            "import (\n"
            "\t\"fmt\"\n"
            "\t\"github.com/xuri/excelize/v2\"\n"
            "\t\"sheetgen.dev/go-excel/qmvExcel\"\n"
            "\t\"github.com/mitchellh/mapstructure\"\n"
            "\t\"github.com/tealeg/xlsx\"\n"
            "\t\"io/ioutil\"\n"
            "\t\"path\"\n"
            "\t\"strings\"\n"
            "\t\"unicode\"\n"
            ")\n");
}

TEST(LoaderEmit, LoaderSection) { EXPECT_EQ(Generate().startFunc(), golden("loader_section.go")); }

}  // namespace
}  // namespace sheetgen::gen
