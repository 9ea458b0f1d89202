// SplicingData: the struct declaration of one worksheet and the checks on its descriptors.
#include <gtest/gtest.h>

#include "gen/generate.h"
#include "support/xlsx_builder.h"

namespace sheetgen::gen {
namespace {

// The comma-separated types Generate accepts; bool is absent, so a bool column fails CheckType,
// while the custom IntSlice passes.
constexpr const char* kTypes = "int,int32,[]int32,string,IntSlice";

std::string golden(const std::string& name) {
  return testing::readFile(std::string(SHEETGEN_TEST_DATA) + "/golden/" + name);
}

// The struct declaration alone: data() minus the reader function that follows it.
std::string declarationOf(const Generate& gen, const std::string& sheetName) {
  const std::string tail = gen.buildReadFunc(sheetName);
  const std::string& text = gen.data();
  // This check makes the cut on the next line meaningful: without it, a reader text that did not
  // end data() would still strip that many unrelated bytes.
  EXPECT_TRUE(text.ends_with(tail));
  return text.substr(0, text.size() - tail.size());
}

TEST(SplicingData, WorkedExampleByteForByte) {
  Generate gen("out", kTypes);
  // Side "all" gives both col and client tags, "s" gives only col, and "c" adds no field. The
  // first letter is capitalised (id becomes Id, item becomes Item). A non-empty remark follows a
  // tab as " // text", and an empty one adds nothing.
  ASSERT_EQ(gen.SplicingData({{"int", "id of the item", "id", "all"},
                              {"string", "", "name", "s"},
                              {"int", "x", "debug", "c"}},
                             "item"),
            std::nullopt);
  EXPECT_EQ(gen.data(),
            "type Item struct {\n"
            "    Id int\t`col:\"id\" client:\"id\"`\t // id of the item\n"
            "    Name string\t`col:\"name\"`\n"
            "}\n" +
                golden("read_item_xls.go"));
}

// An empty column list and a list of only client columns emit the same empty struct, still
// followed by the reader function.
TEST(SplicingData, NoFieldsGiveAnEmptyStruct) {
  for (const std::vector<ColumnDescriptor>& columns :
       {std::vector<ColumnDescriptor>{}, std::vector<ColumnDescriptor>{{"int", "r", "a", "c"}}}) {
    Generate gen("out", kTypes);
    ASSERT_EQ(gen.SplicingData(columns, "item"), std::nullopt);
    EXPECT_EQ(declarationOf(gen, "item"), "type Item struct {\n}\n");
  }
}

TEST(SplicingData, FieldNamesAndRemarks) {
  struct Case {
    ColumnDescriptor column;
    const char* line;
  };
  // A leading underscore or non-Latin letter stays as written. For remarks, CRLF, LF and CR each
  // become one space, so "a\r\nb\nc\rd" gives "a b c d" but "\n\r" gives two spaces. A blank
  // remark is still written after " // ".
  const Case cases[] = {
      {{"int", "", "_id", "s"}, "    _id int\t`col:\"_id\"`\n"},
      {{"int", "", "itemId", "all"}, "    ItemId int\t`col:\"itemId\" client:\"itemId\"`\n"},
      {{"int", " ", "a", "s"}, "    A int\t`col:\"a\"`\t //  \n"},
      {{"int", "a\r\nb\nc\rd", "a", "s"}, "    A int\t`col:\"a\"`\t // a b c d\n"},
      {{"int", "\n\r", "a", "s"}, "    A int\t`col:\"a\"`\t //   \n"},
      {{"int", "物品编号\n唯一", "a", "s"}, "    A int\t`col:\"a\"`\t // 物品编号 唯一\n"},
      // Cell texts are inserted, never read as templates themselves.
      {{"int", "100%s done", "a", "s"}, "    A int\t`col:\"a\"`\t // 100%s done\n"},
      {{"IntSlice", "", "名字", "s"}, "    名字 IntSlice\t`col:\"名字\"`\n"},
  };
  for (const Case& c : cases) {
    // A fresh Generate per case keeps data() to this one sheet's text.
    Generate gen("out", kTypes);
    ASSERT_EQ(gen.SplicingData({c.column}, "item"), std::nullopt) << c.line;
    EXPECT_EQ(declarationOf(gen, "item"), std::string("type Item struct {\n") + c.line + "}\n");
  }
}

TEST(SplicingData, RefusalsAndTheirOrder) {
  struct Case {
    std::vector<ColumnDescriptor> columns;
    std::string sheet;
    const char* message;
  };
  // The refusal quotes the worksheet name and the type as written in the column.
  const std::string badType =
      "CheckType|struct:\"item\" dataType:\"bool\" is not in provide dataType";
  const Case cases[] = {
      {{{"int", "", "a", "S"}}, "item", "SplicingData|value[3]:\"S\" is not in s,c,all"},
      {{{"int", "", "a", "All"}}, "item", "SplicingData|value[3]:\"All\" is not in s,c,all"},
      {{{"int", "", "a", "ALL"}}, "item", "SplicingData|value[3]:\"ALL\" is not in s,c,all"},
      {{{"int", "", "a", " s"}}, "item", "SplicingData|value[3]:\" s\" is not in s,c,all"},
      {{{"int", "", "a", ""}}, "item", "SplicingData|value[3]:\"\" is not in s,c,all"},
      // A client-only column adds no field, but its type is still checked.
      {{{"bool", "", "a", "c"}}, "item", badType.c_str()},
      // Within a column: type, then side, then name.
      {{{"bool", "", "1a", "x"}}, "item", badType.c_str()},
      {{{"int", "", "1a", "x"}}, "item", "SplicingData|value[3]:\"x\" is not in s,c,all"},
      // The first failing column decides.
      {{{"int", "", "a", "x"}, {"bool", "", "b", "s"}},
       "item",
       "SplicingData|value[3]:\"x\" is not in s,c,all"},
      // The worksheet name is checked before any column.
      {{{"bool", "", "a", "x"}}, "1item", "SplicingData|name:\"1item\" is not a valid identifier"},
  };
  for (const Case& c : cases) {
    Generate gen("out", kTypes);
    EXPECT_EQ(gen.SplicingData(c.columns, c.sheet), c.message);
    // A refused call appends nothing, not even a partial struct.
    EXPECT_EQ(gen.data(), "");
  }
}

TEST(SplicingData, NamesMustBeIdentifiers) {
  struct Case {
    const char* sheet;
    const char* field;
    const char* side;
    const char* offending;  // nullptr: accepted
  };
  const Case cases[] = {
      {"item", "a_1", "s", nullptr},
      {"_item", "_", "all", nullptr},
      {"物品", "名字", "s", nullptr},
      {"item", "a-b", "c", nullptr},  // client-only columns are not name-checked
      {"item", "", "c", nullptr},
      {"", "a", "s", ""},
      {"item", "", "s", ""},
      {"9item", "a", "s", "9item"},
      {"item", "1a", "all", "1a"},
      {"item", "a-b", "s", "a-b"},
      {"item", "a b", "s", "a b"},
      {"item", "a\"", "s", "a\""},
      {"item", "a`", "all", "a`"},
      {"it}em", "a", "s", "it}em"},
      {"item", "a\n", "s", "a\n"},
      {"item", "a.b", "s", "a.b"},
  };
  for (const Case& c : cases) {
    Generate gen("out", kTypes);
    const Error err = gen.SplicingData({{"int", "", c.field, c.side}}, c.sheet);
    // A nullptr offending value means no error is expected, and any other value is the exact text
    // quoted in the refusal.
    if (c.offending == nullptr) {
      EXPECT_EQ(err, std::nullopt) << c.sheet << " / " << c.field;
    } else {
      EXPECT_EQ(err,
                "SplicingData|name:\"" + std::string(c.offending) + "\" is not a valid identifier");
    }
  }
}

TEST(SplicingData, AppendsOnePerSheetTextPerCall) {
  Generate gen("out", kTypes);
  ASSERT_EQ(gen.SplicingData({{"int", "", "a", "s"}}, "item"), std::nullopt);
  const std::string first = gen.data();
  // The bool column fails the type check, and the next line confirms data() kept only the first
  // sheet's text.
  ASSERT_EQ(gen.SplicingData({{"bool", "", "a", "s"}}, "hero").has_value(), true);
  EXPECT_EQ(gen.data(), first);
  // Even with no columns, a later success appends its struct and reader after the earlier text
  // rather than replacing it.
  ASSERT_EQ(gen.SplicingData({}, "hero"), std::nullopt);
  EXPECT_EQ(gen.data(), first + "type Hero struct {\n}\n" + gen.buildReadFunc("hero"));
}

}  // namespace
}  // namespace sheetgen::gen
