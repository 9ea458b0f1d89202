// Package name and output path derived from savePath.
#include <gtest/gtest.h>

#include "gen/path_rules.h"

namespace sheetgen::gen {
namespace {

// Both '/' and '\\' split the path and trailing separators are dropped; "/" has no non-empty
// element, so the name is empty.
TEST(PathRules, PackageNameIsTheLastNonEmptyElement) {
  const std::pair<const char*, const char*> cases[] = {
      {"D:/gen/cfg", "cfg"},
      {"D:\\gen\\cfg\\", "cfg"},
      {"D:\\gen\\cfg", "cfg"},
      {"cfg", "cfg"},
      {"cfg//", "cfg"},
      {"E:/GoProject/src/internal/brevant\\tool", "tool"},
      {"/", ""},
  };
  for (const auto& [savePath, name] : cases) EXPECT_EQ(packageName(savePath), name) << savePath;
}

// A path that already ends in '/' or in pathSeparator gets no second separator; otherwise
// pathSeparator is put between the directory and objs.go.
TEST(PathRules, OutputPathHasOneSeparatorBeforeObjsGo) {
  const std::string sep(1, pathSeparator);
  EXPECT_EQ(outputFilePath("out"), "out" + sep + "objs.go");
  EXPECT_EQ(outputFilePath("out/"), "out/objs.go");
  EXPECT_EQ(outputFilePath("out" + sep), "out" + sep + "objs.go");
  EXPECT_EQ(joinPath("in", "a.xlsx"), "in" + sep + "a.xlsx");
}

}  // namespace
}  // namespace sheetgen::gen
