// checkDeclarations: every package-level name of objs.go is declared once over the whole run.
#include <gtest/gtest.h>

#include "gen/check.h"
#include "gen/name_rules.h"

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

// A worksheet of a.xlsx whose fields, in columns A, B, ..., have these type cells and the name
// cells f1, f2, ...
struct TypedSheet {
  const char* name;
  std::vector<const char*> types;
};

std::vector<SheetSchema> typedSchemas(std::initializer_list<TypedSheet> sheets) {
  std::vector<SheetSchema> schemas;
  for (const TypedSheet& s : sheets) {
    SheetSchema schema{{"a.xlsx", "in/a.xlsx", s.name}, firstRuneToUpper(s.name), {}};
    for (std::size_t i = 0; i < s.types.size(); ++i) {
      const std::string tag = "f" + std::to_string(i + 1);
      schema.fields.push_back({i, firstRuneToUpper(tag), s.types[i], tag, "", false});
    }
    schemas.push_back(std::move(schema));
  }
  return schemas;
}

TEST(CheckFieldTypes, TypesThatTheWholeRunMakesNoGoType) {
  struct Case {
    std::vector<SheetSchema> schemas;
    const char* where;  // nullptr: accepted
  };
  const Case cases[] = {
      // A struct that holds itself by value, directly or through other worksheets' structs.
      {typedSchemas({{"item", {"int", "Item"}}}),
       "in/a.xlsx, worksheet \"item\", cell B1 (field \"f2\"): the type \"Item\" cannot stand "
       "in Go source: the struct Item would hold itself by value; hold it through a pointer, "
       "slice or map instead"},
      {typedSchemas({{"item", {"[2]Item"}}}),
       "in/a.xlsx, worksheet \"item\", cell A1 (field \"f1\"): the type \"[2]Item\" cannot stand "
       "in Go source: the struct Item would hold itself by value; hold it through a pointer, "
       "slice or map instead"},
      {typedSchemas({{"a", {"B"}}, {"b", {"int", "[1]C"}}, {"c", {"A"}}}),
       "in/a.xlsx, worksheet \"a\", cell A1 (field \"f1\"): the type \"B\" cannot stand in Go "
       "source: the struct A would hold itself by value through B, C; hold it through a pointer, "
       "slice or map instead"},
      {typedSchemas({{"item", {"*Item", "[]Item", "map[int]Item", "chan Item", "[0]*Item"}}}),
       nullptr},
      {typedSchemas({{"a", {"[3]B"}}, {"b", {"*A", "map[int]A"}}}), nullptr},
      // Another worksheet's reader function.
      {typedSchemas({{"hero", {"[]ReadItemXls"}}, {"item", {"int"}}}),
       "in/a.xlsx, worksheet \"hero\", cell A1 (field \"f1\"): the type \"[]ReadItemXls\" cannot "
       "stand in Go source: ReadItemXls is the reader function of worksheet \"item\", not a type"},
      {typedSchemas({{"hero", {"[]ReadItemXls"}}}), nullptr},
      // A worksheet's struct as a map key compares only when all its fields do.
      {typedSchemas({{"a", {"map[B]int"}}, {"b", {"int", "[2][]int"}}}),
       "in/a.xlsx, worksheet \"a\", cell A1 (field \"f1\"): the type \"map[B]int\" cannot stand "
       "in Go source: the map key B is not comparable (a worksheet's struct is comparable only "
       "when none of its fields is a slice or a map)"},
      {typedSchemas({{"a", {"map[[1]B]int"}}, {"b", {"C"}}, {"c", {"map[int]int"}}}),
       "in/a.xlsx, worksheet \"a\", cell A1 (field \"f1\"): the type \"map[[1]B]int\" cannot "
       "stand in Go source: the map key [1]B is not comparable (a worksheet's struct is "
       "comparable only when none of its fields is a slice or a map)"},
      {typedSchemas({{"a", {"map[B]int"}}, {"b", {"int", "*[]int", "Custom", "interface{}"}}}),
       nullptr},
      // Go takes channel elements below 64 KiB.
      {typedSchemas({{"a", {"chan [65536]byte"}}}),
       "in/a.xlsx, worksheet \"a\", cell A1 (field \"f1\"): the type \"chan [65536]byte\" cannot "
       "stand in Go source: the channel element [65536]byte takes 65536 bytes; Go takes less "
       "than 64 KiB"},
      {typedSchemas({{"a", {"chan [65535]byte", "chan B"}}, {"b", {"[8191]int"}}}), nullptr},
      {typedSchemas({{"a", {"chan B"}}, {"b", {"[8192]int"}}}),
       "in/a.xlsx, worksheet \"a\", cell A1 (field \"f1\"): the type \"chan B\" cannot stand in "
       "Go source: the channel element B takes 65536 bytes; Go takes less than 64 KiB"},
      // Sizes above 256 MiB: an array anywhere, or a struct as its fields add up.
      {typedSchemas({{"a", {"int", "[1000000000000]int"}}}),
       "in/a.xlsx, worksheet \"a\", cell B1 (field \"f2\"): the type \"[1000000000000]int\" "
       "cannot stand in Go source: [1000000000000]int takes 8000000000000 bytes, more than "
       "sheetgen's bound of 268435456 bytes (256 MiB)"},
      {typedSchemas({{"a", {"*[33554433]int"}}}),
       "in/a.xlsx, worksheet \"a\", cell A1 (field \"f1\"): the type \"*[33554433]int\" cannot "
       "stand in Go source: [33554433]int takes 268435464 bytes, more than sheetgen's bound of "
       "268435456 bytes (256 MiB)"},
      {typedSchemas({{"a", {"[33554432]int"}}}), nullptr},
      {typedSchemas({{"a", {"[3]int", "[16777216]int", "[16777216]int"}}}),
       "in/a.xlsx, worksheet \"a\", cell C1 (field \"f3\"): the type \"[16777216]int\" cannot "
       "stand in Go source: the struct A would take 268435480 bytes, more than sheetgen's bound "
       "of 268435456 bytes (256 MiB): Go refuses a function whose locals pass 1 GB, and ReadAXls "
       "keeps one as a local"},
      {typedSchemas({{"item", {"[10000000]int"}}, {"hero", {"[4]Item"}}}),
       "in/a.xlsx, worksheet \"hero\", cell A1 (field \"f1\"): the type \"[4]Item\" cannot stand "
       "in Go source: [4]Item takes 320000000 bytes, more than sheetgen's bound of 268435456 "
       "bytes (256 MiB)"},
      // 268435457 bytes of fields, rounded up to the alignment of Custom.
      {typedSchemas({{"a", {"[33554432]Custom", "bool"}}}),
       "in/a.xlsx, worksheet \"a\", cell B1 (field \"f2\"): the type \"bool\" cannot stand in Go "
       "source: the struct A would take 268435464 bytes, more than sheetgen's bound of 268435456 "
       "bytes (256 MiB): Go refuses a function whose locals pass 1 GB, and ReadAXls keeps one as "
       "a local"},
      {typedSchemas({{"a", {"[3]int", "[]B"}}, {"b", {"[99999999]int"}}}),
       "in/a.xlsx, worksheet \"b\", cell A1 (field \"f1\"): the type \"[99999999]int\" cannot "
       "stand in Go source: [99999999]int takes 799999992 bytes, more than sheetgen's bound of "
       "268435456 bytes (256 MiB)"},
  };
  for (const Case& c : cases) {
    const RefusalOr refusal = checkFieldTypes(c.schemas);
    if (c.where == nullptr) {
      EXPECT_FALSE(refusal.has_value()) << refusal->where;
      continue;
    }
    ASSERT_TRUE(refusal.has_value()) << c.where;
    EXPECT_EQ(refusal->where, std::string("where: ") + c.where);
  }
}

TEST(CheckFieldTypes, RefusesInTheWorksheetsWordsWrappedWithItsWorkbook) {
  std::vector<SheetSchema> schemas = typedSchemas({{"item", {"int"}}, {"hero", {"Item", "[2]Hero"}}});
  schemas[1].origin.fileName = "b.xlsx";
  const RefusalOr refusal = checkFieldTypes(schemas);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->message,
            "fileName:\"b.xlsx\" is err:CheckType|struct:\"hero\" dataType:\"[2]Hero\" is not a "
            "Go type");
}

}  // namespace
}  // namespace sheetgen::gen
