// Go's rules for identifiers, package names and exported names, and the form of a field type.
#include <gtest/gtest.h>

#include "gen/go_type.h"
#include "gen/identifier.h"

namespace sheetgen::gen {
namespace {

TEST(Identifier, GoRulesWithUnicode13Classes) {
  const std::pair<const char*, bool> cases[] = {
      {"a", true}, {"_", true}, {"_1", true}, {"état", true}, {"名字", true},
      {"x٣", true},            // ARABIC-INDIC DIGIT THREE (Nd)
      {"xª", true},            // FEMININE ORDINAL INDICATOR is a letter (Lo)
      {"x\xF0\x9E\xA5\x90", true},  // ADLAM DIGIT ZERO U+1E950, Nd since Unicode 9
      {"x\xF0\x9E\x85\x80", true},  // NYIAKENG PUACHUE HMONG DIGIT ZERO U+1E140, new in Unicode 12
      {"", false}, {"1a", false}, {"٣x", false}, {"a b", false}, {"a-b", false},
      {"a\xC2\xA0", false},          // NO-BREAK SPACE
      {"a\xE2\x80\x8B", false},      // ZERO WIDTH SPACE
      {"a\xCC\x81", false},          // COMBINING ACUTE ACCENT (Mn)
      {"Ⅻ", false},                 // ROMAN NUMERAL TWELVE is Nl, not a letter for Go
      {"a\xC3", false},              // cut short
      {"\xED\xA0\x80", false},       // a surrogate
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(isValidIdentifier(text), valid) << text;
}

TEST(Identifier, PackageNamesAndExport) {
  EXPECT_TRUE(isValidPackageName("cfg"));
  EXPECT_TRUE(isValidPackageName("配置"));
  for (const char* bad : {"", "_", "go", "type", "func", "my-config", ".", "9x"}) {
    EXPECT_FALSE(isValidPackageName(bad)) << bad;
  }
  for (const char* exported : {"Id", "État", "Σx", "Ǆ"}) EXPECT_TRUE(isExportedName(exported));
  // ǅ is title case (Lt), not upper case: Go does not export it.
  for (const char* unexported : {"id", "_Id", "名字", "アイテム", "ǅ", "ß", ""}) {
    EXPECT_FALSE(isExportedName(unexported)) << unexported;
  }
}

TEST(GoType, FormsThatCanStandInAFieldLine) {
  for (const char* type : {"int", "[]int", "[]float64", "[3]int", "*Item", "map[string][]int",
                           "map[string] int", "[] []int", "chan int", "interface{}", "struct{}",
                           "IntSlice", "Defenderweights", "nt", "Int"}) {
    EXPECT_TRUE(isGoTypeExpression(type)) << type;
  }
  for (const char* type : {"", "int,int32", "int ]", "[]", "map[string]", "func", "type", "_",
                           "time.Duration", "int;", "int // x", "[x]int", "a\xC2\xA0"}) {
    EXPECT_FALSE(isGoTypeExpression(type)) << type;
  }
}

}  // namespace
}  // namespace sheetgen::gen
