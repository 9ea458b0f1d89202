// describeSheet: one worksheet's descriptor columns -> its declaration, or the refusal of the
// first column that cannot become a field, with the line that says where to look.
#include <gtest/gtest.h>

#include "gen/describe.h"
#include "gen/emit.h"

namespace sheetgen::gen {
namespace {

constexpr const char* kTypes = "int,int32,[]int32,string,IntSlice,int,int32";

// The worksheet "item" of in/items.xlsx with the given columns in A, B, C, ...
SheetDescriptors sheetOf(std::vector<ColumnDescriptor> columns, std::string sheet = "item") {
  SheetDescriptors d{{"items.xlsx", "in/items.xlsx", std::move(sheet)}, {}};
  for (std::size_t i = 0; i < columns.size(); ++i) d.columns.push_back({i, std::move(columns[i])});
  return d;
}

// The declaration, or "refused: " and the message.
std::string declare(std::vector<ColumnDescriptor> columns, std::string sheet = "item",
                    const char* types = kTypes) {
  SheetSchema schema;
  if (RefusalOr refusal = describeSheet(sheetOf(std::move(columns), std::move(sheet)), types, schema)) {
    return "refused: " + refusal->message;
  }
  return structDeclaration(schema);
}

TEST(DescribeSheet, WorkedExampleByteForByte) {
  EXPECT_EQ(declare({{"int", "id of the item", "id", "all"},
                     {"string", "", "name", "s"},
                     {"int", "x", "debug", "c"}}),
            "type Item struct {\n"
            "    Id int\t`col:\"id\" client:\"id\"`\t // id of the item\n"
            "    Name string\t`col:\"name\"`\n"
            "}\n");
}

TEST(DescribeSheet, NoFieldsGiveAnEmptyStruct) {
  EXPECT_EQ(declare({}), "type Item struct {\n}\n");
  EXPECT_EQ(declare({{"int", "r", "a", "c"}}), "type Item struct {\n}\n");
}

TEST(DescribeSheet, FieldNamesAndRemarks) {
  struct Case {
    ColumnDescriptor column;
    const char* line;
  };
  const Case cases[] = {
      {{"int", "", "itemId", "all"}, "    ItemId int\t`col:\"itemId\" client:\"itemId\"`\n"},
      {{"int", " ", "a", "s"}, "    A int\t`col:\"a\"`\t //  \n"},
      {{"int", "a\r\nb\nc\rd", "a", "s"}, "    A int\t`col:\"a\"`\t // a b c d\n"},
      {{"int", "\n\r", "a", "s"}, "    A int\t`col:\"a\"`\t //   \n"},
      {{"int", "物品编号\n唯一", "a", "s"}, "    A int\t`col:\"a\"`\t // 物品编号 唯一\n"},
      // Cell texts are inserted, never read as templates themselves.
      {{"int", "100%s done", "a", "s"}, "    A int\t`col:\"a\"`\t // 100%s done\n"},
      // Go refuses a byte order mark, NUL and bytes that are not UTF-8 even inside comments.
      {{"int", std::string("a\xEF\xBB\xBF" "b\0c\xFF", 8), "a", "s"}, "    A int\t`col:\"a\"`\t // abc\xEF\xBF\xBD\n"},
      {{"IntSlice", "", "état", "s"}, "    État IntSlice\t`col:\"état\"`\n"},
      {{"[]int32", "", "Σ٣", "s"}, "    Σ٣ []int32\t`col:\"Σ٣\"`\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(declare({c.column}), std::string("type Item struct {\n") + c.line + "}\n") << c.line;
  }
}

TEST(DescribeSheet, RefusalsAndTheirOrder) {
  struct Case {
    std::vector<ColumnDescriptor> columns;
    std::string sheet;
    const char* message;
  };
  const std::string badType =
      "CheckType|struct:\"item\" dataType:\"bool\" is not in provide dataType";
  const Case cases[] = {
      {{{"int", "", "a", "S"}}, "item", "SplicingData|value[3]:\"S\" is not in s,c,all"},
      {{{"int", "", "a", "All"}}, "item", "SplicingData|value[3]:\"All\" is not in s,c,all"},
      {{{"int", "", "a", " s"}}, "item", "SplicingData|value[3]:\" s\" is not in s,c,all"},
      {{{"int", "", "a", ""}}, "item", "SplicingData|value[3]:\"\" is not in s,c,all"},
      // A client-only column adds no field, but its type is still checked.
      {{{"bool", "", "a", "c"}}, "item", badType.c_str()},
      // Within a column: type, then side, then the type's form, then the name.
      {{{"bool", "", "1a", "x"}}, "item", badType.c_str()},
      // A part of an element of -allType is no type of the list.
      {{{"nt", "", "a", "x"}},
       "item",
       "CheckType|struct:\"item\" dataType:\"nt\" is not in provide dataType"},
      {{{"int", "", "1a", "x"}}, "item", "SplicingData|value[3]:\"x\" is not in s,c,all"},
      {{{"int,int32", "", "1a", "s"}},
       "item",
       "CheckType|struct:\"item\" dataType:\"int,int32\" is not a Go type"},
      // The first failing column decides.
      {{{"int", "", "a", "x"}, {"bool", "", "b", "s"}},
       "item",
       "SplicingData|value[3]:\"x\" is not in s,c,all"},
      // The worksheet name is checked before any column.
      {{{"bool", "", "a", "x"}}, "1item", "SplicingData|name:\"1item\" is not a valid identifier"},
      {{}, "_", "SplicingData|struct:\"_\" of sheet:\"_\" is the blank identifier"},
      // Two columns giving one field name.
      {{{"int", "", "id", "s"}, {"int", "", "x", "c"}, {"string", "", "Id", "all"}},
       "item",
       "SplicingData|field:\"Id\" of column:\"C\" is already declared by column:\"A\""},
      {{{"int", "", "id", "s"}, {"int", "", "id", "s"}},
       "item",
       "SplicingData|field:\"Id\" of column:\"B\" is already declared by column:\"A\""},
      // Fields that Go would not export, so that the decoder never fills them.
      {{{"int", "", "_hidden", "s"}},
       "item",
       "SplicingData|field:\"_hidden\" must start with a letter that has an upper-case form"},
      {{{"int", "", "アイテム", "all"}},
       "item",
       "SplicingData|field:\"アイテム\" must start with a letter that has an upper-case form"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(declare(c.columns, c.sheet), std::string("refused: ") + c.message) << c.message;
  }
}

TEST(DescribeSheet, TypeCellsThatAreNoGoType) {
  struct Case {
    const char* type;
    const char* why;  // after "cannot stand in Go source: "; nullptr: accepted
  };
  const Case cases[] = {
      {"nil", "nil is a predeclared value, not a type"},
      {"[]len", "len is a built-in function, not a type"},
      {"map[int]true", "true is a predeclared constant, not a type"},
      {"init", "init is reserved for package initialisation functions, not a type"},
      {"comparable", "comparable is a constraint, which only type parameters may use, not a type"},
      {"fmt", "fmt is declared or imported by objs.go itself"},
      {"*excelize", "excelize is declared or imported by objs.go itself"},
      {"[]ioutil", "ioutil is declared or imported by objs.go itself"},
      {"Start", "Start is declared or imported by objs.go itself"},
      {"readFuncMap", "readFuncMap is declared or imported by objs.go itself"},
      {"map[cfgMap]int", "cfgMap is declared or imported by objs.go itself"},
      {"hasChineseOrDefault", "hasChineseOrDefault is declared or imported by objs.go itself"},
      {"Cfg_GetConfig", "Cfg_GetConfig is declared or imported by objs.go itself"},
      {"[08]int",
       "the array length 08 starts with 0, so Go reads it as octal, where 8 and 9 are no digits"},
      {"[2][09]int",
       "the array length 09 starts with 0, so Go reads it as octal, where 8 and 9 are no digits"},
      {"[99999999999999999999]int",
       "the array length 99999999999999999999 is larger than a Go int can hold"},
      {"map[[]int]int", "the map key []int is not comparable (slices and maps are not)"},
      {"map[map[int]int]int",
       "the map key map[int]int is not comparable (slices and maps are not)"},
      {"map[[2][]int]int", "the map key [2][]int is not comparable (slices and maps are not)"},
      {"map[int]map[[]int]int", "the map key []int is not comparable (slices and maps are not)"},
      // The first fault decides, a map's own before its key's and its key's before its value's.
      {"map[[]nil]int", "the map key []nil is not comparable (slices and maps are not)"},
      {"map[[2]nil][]len", "nil is a predeclared value, not a type"},
      // Neighbours that Go takes.
      {"[07]int", nullptr},
      {"[010]int", nullptr},
      {"[3]int", nullptr},
      {"map[[2]int]int", nullptr},
      {"map[*[]int]int", nullptr},
      {"map[IntSlice]int", nullptr},  // a type of the user's is taken as comparable
      {"map[int][]int", nullptr},
      {"[]Item", nullptr},
      {"Fmt", nullptr},
      {"ReadItemXls", nullptr},  // a reader function only when the run has worksheet item
  };
  // The list holds every cell as an element, so that the Go-type check decides.
  std::string types;
  for (const Case& c : cases) types += std::string(c.type) + ",";
  for (const Case& c : cases) {
    SheetSchema schema;
    const RefusalOr refusal = describeSheet(sheetOf({{c.type, "", "a", "s"}}), types, schema);
    if (c.why == nullptr) {
      EXPECT_FALSE(refusal.has_value()) << c.type << ": " << refusal->where;
      continue;
    }
    ASSERT_TRUE(refusal.has_value()) << c.type;
    EXPECT_EQ(refusal->message,
              "CheckType|struct:\"item\" dataType:\"" + std::string(c.type) + "\" is not a Go type");
    EXPECT_EQ(refusal->where, "where: in/items.xlsx, worksheet \"item\", cell A1 (field \"a\"): the "
                              "type \"" + std::string(c.type) + "\" cannot stand in Go source: " +
                              c.why);
  }
}

TEST(DescribeSheet, NamesMustBeGoIdentifiers) {
  struct Case {
    const char* sheet;
    const char* field;
    const char* side;
    const char* offending;  // nullptr: accepted
  };
  const Case cases[] = {
      {"item", "a_1", "s", nullptr},
      {"_item", "A", "all", nullptr},
      {"アイテム", "名字x", "c", nullptr},  // client-only columns are not name-checked
      {"item", "a-b", "c", nullptr},
      {"ß", "x٣", "s", nullptr},          // a caseless struct name is fine; Arabic-Indic digit
      {"item", "x\xEF\xBC\x90", "s", nullptr},  // fullwidth digit zero is a decimal digit
      {"", "a", "s", ""},
      {"item", "", "s", ""},
      {"9item", "a", "s", "9item"},
      {"item", "٣a", "s", "٣a"},  // no digit of any script first
      {"item", "a-b", "s", "a-b"},
      {"item", "a b", "s", "a b"},
      {"item", "a\xC2\xA0" "b", "s", "a\xC2\xA0" "b"},      // no-break space
      {"item", "a\xE2\x80\x8B" "b", "all", "a\xE2\x80\x8B" "b"},  // zero-width space
      {"it\xEF\xBB\xBFm", "a", "s", "it\xEF\xBB\xBFm"},  // byte order mark
      {"item", "e\xCC\x81", "s", "e\xCC\x81"},            // combining acute accent
      {"item", "a\xFF", "s", "a\xFF"},                    // not UTF-8
      {"item", "a\"", "s", "a\""},
      {"it}em", "a", "s", "it}em"},
      {"item", "a\n", "s", "a\n"},
  };
  for (const Case& c : cases) {
    const std::string result = declare({{"int", "", c.field, c.side}}, c.sheet);
    if (c.offending == nullptr) {
      EXPECT_FALSE(result.starts_with("refused")) << c.sheet << " / " << c.field << ": " << result;
    } else {
      EXPECT_EQ(result, "refused: SplicingData|name:\"" + std::string(c.offending) +
                            "\" is not a valid identifier");
    }
  }
}

TEST(DescribeSheet, WhereLinesNameTheCell) {
  struct Case {
    std::vector<ColumnDescriptor> columns;
    std::string sheet;
    const char* where;
  };
  const Case cases[] = {
      {{{"int", "", "id", "s"}, {"bool", "", "flag", "s"}},
       "item",
       "where: in/items.xlsx, worksheet \"item\", cell B1 (field \"flag\"): the type \"bool\" is "
       "not in -allType"},
      {{{"int", "", "", "x"}},
       "item",
       "where: in/items.xlsx, worksheet \"item\", cell A4: the side \"x\" must be s, c or all"},
      {{{"int", "", "a\u00a0b", "s"}},
       "item",
       "where: in/items.xlsx, worksheet \"item\", cell A3 (field \"a\\u00a0b\"): the name "
       "\"a\\u00a0b\" is not a Go identifier (letters, digits and '_', not starting with a "
       "digit)"},
      {{}, "9x",
       "where: in/items.xlsx, worksheet \"9x\": the name \"9x\" is not a Go identifier (letters, "
       "digits and '_', not starting with a digit)"},
      {{{"int", "", "id", "s"}, {"int", "", "Id", "s"}},
       "item",
       "where: in/items.xlsx, worksheet \"item\", cell B3 (field \"Id\"): the field name \"Id\" is "
       "already used by column A"},
      // A near element of -allType is suggested.
      {{{"in", "", "id", "s"}},
       "item",
       "where: in/items.xlsx, worksheet \"item\", cell A1 (field \"id\"): the type \"in\" is not in "
       "-allType; did you mean \"int\"?"},
      {{{"string", "", "id", "s"}, {"[]int3", "", "", "c"}},
       "item",
       "where: in/items.xlsx, worksheet \"item\", cell B1: the type \"[]int3\" is not in -allType; "
       "did you mean \"[]int32\"?"},
      {{{"int,int32", "", "id", "s"}},
       "item",
       "where: in/items.xlsx, worksheet \"item\", cell A1 (field \"id\"): the type \"int,int32\" "
       "cannot stand in Go source"},
  };
  for (const Case& c : cases) {
    SheetSchema schema;
    const RefusalOr refusal = describeSheet(sheetOf(c.columns, c.sheet), kTypes, schema);
    ASSERT_TRUE(refusal.has_value()) << c.where;
    EXPECT_EQ(refusal->where, c.where);
  }
}

}  // namespace
}  // namespace sheetgen::gen
