// checkDeclarations: every package-level name of objs.go is declared once over the whole run.
#include <gtest/gtest.h>

#include <algorithm>

#include "gen/check.h"
#include "gen/name_rules.h"

namespace sheetgen::gen {
namespace {

// Input for schemasOf: the workbook file, the worksheet name and the struct name that the
// worksheet would declare.
struct Sheet {
  const char* file;
  const char* name;
  const char* structName;
};

// Builds one fieldless schema per entry, in the given order. Each origin gets the file name, the
// path "in/" plus that file name, and the worksheet name. The order matters: checkDeclarations
// blames the later of two clashing sheets.
std::vector<SheetSchema> schemasOf(std::initializer_list<Sheet> sheets) {
  std::vector<SheetSchema> schemas;
  for (const Sheet& s : sheets) {
    schemas.push_back({{s.file, std::string("in/") + s.file, s.name}, s.structName, {}});
  }
  return schemas;
}

// ReadXls and Start2 only look like generated or loader functions. No worksheet here is named so
// that its reader would be ReadXls, and Start2 is not Start, so all four names are distinct.
TEST(CheckDeclarations, DistinctNamesPass) {
  EXPECT_EQ(checkDeclarations(schemasOf({{"a.xlsx", "item", "Item"},
                                         {"b.xlsx", "hero", "Hero"},
                                         {"b.xlsx", "readXls", "ReadXls"},
                                         {"b.xlsx", "start2", "Start2"}})),
            std::nullopt);
}

// Each message is given in the later sheet's words first (its workbook, its struct or func), then
// the earlier declaration it clashes with. The cases are: the same sheet in two workbooks; sheets
// "item" and "Item" whose structs both come out as Item; a struct against another sheet's reader
// function, in both orders; and structs that take the loader's own Start or Cfg_GetConfig, even
// with no other sheet present.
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
  // ASSERT rather than EXPECT, so that refusal is never dereferenced when checkDeclarations
  // returned nothing.
  for (const Case& c : cases) {
    const RefusalOr refusal = checkDeclarations(c.schemas);
    ASSERT_TRUE(refusal.has_value()) << c.message;
    EXPECT_EQ(refusal->message, c.message);
    // Only some cases fix the where line; a null where leaves it unchecked.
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

// Every worksheet lands in a.xlsx (path in/a.xlsx). Its struct name is the sheet name with the
// first rune raised. Column i gets field F<i+1>, tag f<i+1>, the given type cell, an empty remark
// and false. For example, {"item", {"int", "Item"}} gives struct Item with F1 int in column 0 and
// F2 Item in column 1.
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

// A case without a sheet must pass. Otherwise the refusal names worksheet, cell and reason. Worked
// numbers: a holds B, b holds [1]C, c holds A, so A reaches itself through B and C and is blamed
// at a's A1. [8192]int is 65536 bytes, one past the channel bound, while [8191]int is 65528 and
// passes. [3]int plus two [16777216]int add up to 24 + 2·134217728 = 268435480, so C1 is blamed as
// the field where the sum passes 268435456.
TEST(CheckFieldTypes, TypesThatTheWholeRunMakesNoGoType) {
  struct Case {
    std::vector<SheetSchema> schemas;
    // Where the refusal points when there is one: worksheet, type cell, reason.
    const char* sheet = nullptr;
    const char* cell = nullptr;
    const char* reason = nullptr;
  };
  const Case cases[] = {
      // A struct that holds itself by value, directly or through other worksheets' structs.
      {typedSchemas({{"item", {"int", "Item"}}}),
       "item", "B1",
       "the struct Item would hold itself by value; hold it through a pointer, slice "
       "or map instead"},
      {typedSchemas({{"item", {"[2]Item"}}}),
       "item", "A1",
       "the struct Item would hold itself by value; hold it through a pointer, slice "
       "or map instead"},
      {typedSchemas({{"a", {"B"}}, {"b", {"int", "[1]C"}}, {"c", {"A"}}}),
       "a", "A1",
       "the struct A would hold itself by value through B, C; hold it through a "
       "pointer, slice or map instead"},
      {typedSchemas({{"item", {"*Item", "[]Item", "map[int]Item", "chan Item", "[0]*Item"}}})},
      {typedSchemas({{"a", {"[3]B"}}, {"b", {"*A", "map[int]A"}}})},
      // Another worksheet's reader function.
      {typedSchemas({{"hero", {"[]ReadItemXls"}}, {"item", {"int"}}}),
       "hero", "A1",
       "ReadItemXls is the reader function of worksheet \"item\", not a type"},
      {typedSchemas({{"hero", {"[]ReadItemXls"}}})},
      // A worksheet's struct as a map key compares only when all its fields do.
      {typedSchemas({{"a", {"map[B]int"}}, {"b", {"int", "[2][]int"}}}),
       "a", "A1",
       "the map key B is not comparable (a worksheet's struct is comparable only when "
       "none of its fields is a slice or a map)"},
      {typedSchemas({{"a", {"map[[1]B]int"}}, {"b", {"C"}}, {"c", {"map[int]int"}}}),
       "a", "A1",
       "the map key [1]B is not comparable (a worksheet's struct is comparable only "
       "when none of its fields is a slice or a map)"},
      {typedSchemas({{"a", {"map[B]int"}}, {"b", {"int", "*[]int", "Custom", "interface{}"}}})},
      // Go takes channel elements below 64 KiB.
      {typedSchemas({{"a", {"chan [65536]byte"}}}),
       "a", "A1",
       "the channel element [65536]byte takes 65536 bytes; Go takes less than 64 KiB"},
      {typedSchemas({{"a", {"chan [65535]byte", "chan B"}}, {"b", {"[8191]int"}}})},
      {typedSchemas({{"a", {"chan B"}}, {"b", {"[8192]int"}}}),
       "a", "A1",
       "the channel element B takes 65536 bytes; Go takes less than 64 KiB"},
      // Sizes above 256 MiB: an array anywhere, or a struct as its fields add up.
      {typedSchemas({{"a", {"int", "[1000000000000]int"}}}),
       "a", "B1",
       "[1000000000000]int takes 8000000000000 bytes, more than sheetgen's bound of "
       "268435456 bytes (256 MiB)"},
      {typedSchemas({{"a", {"*[33554433]int"}}}),
       "a", "A1",
       "[33554433]int takes 268435464 bytes, more than sheetgen's bound of 268435456 "
       "bytes (256 MiB)"},
      {typedSchemas({{"a", {"[33554432]int"}}})},
      {typedSchemas({{"a", {"[3]int", "[16777216]int", "[16777216]int"}}}),
       "a", "C1",
       "the struct A would take 268435480 bytes, more than sheetgen's bound of "
       "268435456 bytes (256 MiB): Go refuses a function whose locals pass 1 GB, and "
       "ReadAXls keeps one as a local"},
      {typedSchemas({{"item", {"[10000000]int"}}, {"hero", {"[4]Item"}}}),
       "hero", "A1",
       "[4]Item takes 320000000 bytes, more than sheetgen's bound of 268435456 bytes "
       "(256 MiB)"},
      // 268435457 bytes of fields, rounded up to the alignment of Custom.
      {typedSchemas({{"a", {"[33554432]Custom", "bool"}}}),
       "a", "B1",
       "the struct A would take 268435464 bytes, more than sheetgen's bound of "
       "268435456 bytes (256 MiB): Go refuses a function whose locals pass 1 GB, and "
       "ReadAXls keeps one as a local"},
      {typedSchemas({{"a", {"[3]int", "[]B"}}, {"b", {"[99999999]int"}}}),
       "b", "A1",
       "[99999999]int takes 799999992 bytes, more than sheetgen's bound of 268435456 "
       "bytes (256 MiB)"},
  };
  // Each case runs on its own schemas, so one case's sheets never clash with another's.
  for (const Case& c : cases) {
    const RefusalOr refusal = checkFieldTypes(c.schemas);
    if (c.sheet == nullptr) {
      // gtest evaluates the streamed text only on failure, so refusal->where is read only when a
      // refusal exists.
      EXPECT_FALSE(refusal.has_value()) << refusal->where;
      continue;
    }
    ASSERT_TRUE(refusal.has_value()) << c.reason;
    // Cells are a single letter in row 1. For example, "C1" gives column 2 and field name "f3",
    // which matches typedSchemas' numbering.
    const std::size_t column = static_cast<std::size_t>(c.cell[0] - 'A');
    const auto sheet = std::find_if(c.schemas.begin(), c.schemas.end(),
                                    [&](const auto& s) { return s.origin.sheetName == c.sheet; });
    ASSERT_NE(sheet, c.schemas.end()) << c.sheet;
    // The expected where line always uses in/a.xlsx and quotes the refused field's type cell
    // exactly as it stands in the schema.
    EXPECT_EQ(refusal->where, "where: in/a.xlsx, worksheet \"" + std::string(c.sheet) + "\", cell " +
                                  c.cell + " (field \"f" + std::to_string(column + 1) +
                                  "\"): the type \"" + sheet->fields[column].type +
                                  "\" cannot stand in Go source: " + c.reason);
  }
}

// hero holds Item, which passes, and [2]Hero, a self-hold, which is refused. The message names the
// worksheet as written ("hero", not Hero) and prefixes its own workbook b.xlsx.
TEST(CheckFieldTypes, RefusesInTheWorksheetsWordsWrappedWithItsWorkbook) {
  std::vector<SheetSchema> schemas = typedSchemas({{"item", {"int"}}, {"hero", {"Item", "[2]Hero"}}});
  // Only the file name moves to b.xlsx; the origin's path stays in/a.xlsx.
  schemas[1].origin.fileName = "b.xlsx";
  const RefusalOr refusal = checkFieldTypes(schemas);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->message,
            "fileName:\"b.xlsx\" is err:CheckType|struct:\"hero\" dataType:\"[2]Hero\" is not a "
            "Go type");
}

}  // namespace
}  // namespace sheetgen::gen
