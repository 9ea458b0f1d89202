// CheckType accepts a type when it occurs anywhere in the accepted list, as one text.
#include <gtest/gtest.h>

#include "gen/generate.h"

namespace sheetgen::gen {
namespace {

constexpr const char* kDefaultTypes =
    "int,int32,[]int32,[]int64,[]int,[]float64,IntSlice,IntSlice2,IntSlice3,IntMap,string,"
    "StringSlice,float64,Condition,Conditions,ItemInfo,ItemInfos,ItemInfosSlice,PropInfo,"
    "PropInfos,ProbItem,ProbItems,HmsTime,HmsTimes,Defenderweights";

TEST(CheckType, IsASubstringTestOnTheWholeList) {
  struct Case {
    const char* type;
    bool accepted;
  };
  const Case cases[] = {
      {"int", true},      {"string", true},    {"[]int", true}, {"[]int32", true},
      {"IntSlice", true}, {"nt", true},        {"Int", true},   {"int64", true},
      {"Slice", true},    {"int,int32", true}, {"", true},      {"int,string", false},
      {"bool", false},    {"float32", false},  {"INT", false},  {"int ", false},
  };
  const Generate gen("out", kDefaultTypes);
  for (const Case& c : cases) {
    const Error err = gen.CheckType(c.type, "item");
    EXPECT_EQ(!err.has_value(), c.accepted) << '"' << c.type << '"';
  }
}

TEST(CheckType, NamesTheWorksheetUnchangedAndTheType) {
  const Generate gen("out", "int,string");
  EXPECT_EQ(gen.CheckType("bool", "item"),
            "CheckType|struct:\"item\" dataType:\"bool\" is not in provide dataType");
}

}  // namespace
}  // namespace sheetgen::gen
