// A whole objs.go for a small multi-sheet example, checked byte for byte.
#include <filesystem>

#include <gtest/gtest.h>

#include "gen/run.h"
#include "support/xlsx_builder.h"

namespace sheetgen::gen {
namespace {

using testing::grid;
using testing::XlsxBuilder;

// The allType option as one comma-separated string; every type cell in the example worksheets
// (int, string, IntSlice, []int32, float64) must appear in it, since a type outside the list is
// refused.
constexpr const char* kDefaultTypes =
    "int,int32,[]int32,[]int64,[]int,[]float64,IntSlice,IntSlice2,IntSlice3,IntMap,string,"
    "StringSlice,float64,Condition,Conditions,ItemInfo,ItemInfos,ItemInfosSlice,PropInfo,"
    "PropInfos,ProbItem,ProbItems,HmsTime,HmsTimes,Defenderweights";

// Set this variable to a path to write the produced objs.go there for inspection.
void keepForInspection(const std::string& text) {
  // getenv gives null when the variable is unset, so by default nothing is written and the test
  // leaves no file behind.
  if (const char* path = std::getenv("SHEETGEN_GOLDEN_OUT")) testing::writeFile(path, text);
}

// Of the five worksheets only hero, skill and item are generated: 说明 holds a Han character and
// Sheet1 holds "Sheet", so both are skipped by name. The remark cells carry "\n" and "\r\n" and
// some are empty, and the side cells mix all, s and c, so the golden text fixes how each of these
// is emitted.
TEST(ObjsGo, SmallMultiSheetExample) {
  testing::TempDir in, out;
  XlsxBuilder()
      .sheet("hero", grid({{"int", "string", "IntSlice", "string"},
                           {"英雄编号", "名字\n（显示用）", "技能列表\r\n逗号分隔", "备注"},
                           {"id", "name", "skills", "note"},
                           {"all", "all", "s", "c"},
                           {"1", "亚瑟", "1,2", "坦克"},
                           {"2", "妲己", "3", ""}}))
      .sheet("说明", grid({{"hero: 英雄表"}, {"skill: 技能表"}}))
      .sheet("skill", grid({{"int", "[]int32", "float64"},
                            {"技能编号", "", "cooldown\nin seconds"},
                            {"id", "effects", "cd"},
                            {"s", "s", "all"},
                            {"1", "1,2", "1.5"}}))
      .writeTo(in / "hero.xlsx");
  // The empty Sheet1 would be refused for having no rows if it were read; the run succeeds only
  // because the name filter drops it first.
  XlsxBuilder()
      .sheet("item", grid({{"int", "string", "int"},
                           {"物品编号", "", "x"},
                           {"id", "name", "debug"},
                           {"all", "s", "c"},
                           {"1001", "potion", "0"}}))
      .sheet("Sheet1", "")
      .writeTo(in / "item.xlsx");
  // The last element of the save path, cfg, becomes the package name of the produced file.
  std::filesystem::create_directory(out / "cfg");

  // No value means no refusal; ASSERT stops here so the read below never meets a missing file.
  ASSERT_EQ(ReadExcel(in.path().string(), (out / "cfg").string(), kDefaultTypes), std::nullopt);
  const std::string produced = testing::readFile(out / "cfg" / "objs.go");
  // Kept before the comparison, so a mismatching text can still be looked at after a failure.
  keepForInspection(produced);
  EXPECT_EQ(produced, testing::readFile(std::string(SHEETGEN_TEST_DATA) + "/golden/objs.go"));
}

}  // namespace
}  // namespace sheetgen::gen
