// checkDeclarations: every package-level name of objs.go is declared once over the whole run.
#include <gtest/gtest.h>

#include "gen/check.h"

namespace sheetgen::gen {
namespace {

struct Sheet {
  const char* file;
  const char* name;
  const char* structName;
};

std::vector<SheetSchema> schemasOf(std::initializer_list<Sheet> sheets) {
  std::vector<SheetSchema> schemas;
  for (const Sheet& s : sheets) {
    schemas.push_back({{s.file, std::string("in/") + s.file, s.name}, s.structName, {}});
  }
  return schemas;
}

TEST(CheckDeclarations, DistinctNamesPass) {
  EXPECT_EQ(checkDeclarations(schemasOf({{"a.xlsx", "item", "Item"},
                                         {"b.xlsx", "hero", "Hero"},
                                         {"b.xlsx", "readXls", "ReadXls"},
                                         {"b.xlsx", "start2", "Start2"}})),
            std::nullopt);
}

TEST(CheckDeclarations, ClashesAreRefusedInTheLaterSheetsWords) {
  struct Case {
    std::vector<SheetSchema> schemas;
    const char* message;
    const char* where;
  };
  const Case cases[] = {
      {schemasOf({{"a.xlsx", "item", "Item"}, {"b.xlsx", "item", "Item"}}),
       "fileName:\"b.xlsx\" is err:SplicingData|struct:\"Item\" of sheet:\"item\" clashes with "
       "struct:\"Item\" of sheet:\"item\" in fileName:\"a.xlsx\"",
       "where: in/b.xlsx, worksheet \"item\" and in/a.xlsx, worksheet \"item\": both declare Item "
       "in objs.go; rename one of the worksheets"},
      {schemasOf({{"a.xlsx", "item", "Item"}, {"a.xlsx", "Item", "Item"}}),
       "fileName:\"a.xlsx\" is err:SplicingData|struct:\"Item\" of sheet:\"Item\" clashes with "
       "struct:\"Item\" of sheet:\"item\" in fileName:\"a.xlsx\"",
       nullptr},
      {schemasOf({{"a.xlsx", "item", "Item"}, {"b.xlsx", "readItemXls", "ReadItemXls"}}),
       "fileName:\"b.xlsx\" is err:SplicingData|struct:\"ReadItemXls\" of sheet:\"readItemXls\" "
       "clashes with func ReadItemXls of sheet:\"item\" in fileName:\"a.xlsx\"",
       nullptr},
      {schemasOf({{"a.xlsx", "readItemXls", "ReadItemXls"}, {"b.xlsx", "item", "Item"}}),
       "fileName:\"b.xlsx\" is err:SplicingData|func ReadItemXls of sheet:\"item\" clashes with "
       "struct:\"ReadItemXls\" of sheet:\"readItemXls\" in fileName:\"a.xlsx\"",
       nullptr},
      {schemasOf({{"a.xlsx", "item", "Item"}, {"b.xlsx", "start", "Start"}}),
       "fileName:\"b.xlsx\" is err:SplicingData|struct:\"Start\" of sheet:\"start\" clashes with "
       "func Start of the loader",
       "where: in/b.xlsx, worksheet \"start\": Start is the loader's own function in objs.go; "
       "rename the worksheet"},
      {schemasOf({{"a.xlsx", "cfg_GetConfig", "Cfg_GetConfig"}}),
       "fileName:\"a.xlsx\" is err:SplicingData|struct:\"Cfg_GetConfig\" of "
       "sheet:\"cfg_GetConfig\" clashes with func Cfg_GetConfig of the loader",
       nullptr},
  };
  for (const Case& c : cases) {
    const RefusalOr refusal = checkDeclarations(c.schemas);
    ASSERT_TRUE(refusal.has_value()) << c.message;
    EXPECT_EQ(refusal->message, c.message);
    if (c.where != nullptr) {
      EXPECT_EQ(refusal->where, c.where);
    }
  }
}

}  // namespace
}  // namespace sheetgen::gen
