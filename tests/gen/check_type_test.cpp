// CheckType accepts a type when it occurs anywhere in the accepted list, as one text.
#include <gtest/gtest.h>

#include "gen/describe.h"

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
  for (const Case& c : cases) {
    const auto err = CheckType(kDefaultTypes, c.type, "item");
    EXPECT_EQ(!err.has_value(), c.accepted) << '"' << c.type << '"';
  }
}

TEST(CheckType, NamesTheWorksheetUnchangedAndTheType) {
  EXPECT_EQ(CheckType("int,string", "bool", "item"),
            "CheckType|struct:\"item\" dataType:\"bool\" is not in provide dataType");
}

}  // namespace
}  // namespace sheetgen::gen
