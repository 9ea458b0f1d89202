// CheckType accepts a type cell that occurs in the accepted list as one text and whose type
// names are all predeclared or whole elements of the list; nearestAllowedType says which element
// a refused cell most likely meant.
#include <gtest/gtest.h>

#include "gen/go_type.h"
#include "gen/type_list.h"

namespace sheetgen::gen {
namespace {

constexpr const char* kDefaultTypes =
    "int,int32,[]int32,[]int64,[]int,[]float64,IntSlice,IntSlice2,IntSlice3,IntMap,string,"
    "StringSlice,float64,Condition,Conditions,ItemInfo,ItemInfos,ItemInfosSlice,PropInfo,"
    "PropInfos,ProbItem,ProbItems,HmsTime,HmsTimes,Defenderweights";

TEST(CheckType, SubstringOfTheListAndWholeElementsOrPredeclaredNames) {
  struct Case {
    const char* allType;
    const char* type;
    bool accepted;
  };
  const Case cases[] = {
      {kDefaultTypes, "int", true},
      {kDefaultTypes, "string", true},
      {kDefaultTypes, "[]int", true},
      {kDefaultTypes, "[]int32", true},
      {kDefaultTypes, "IntSlice", true},
      {kDefaultTypes, "IntSlice2", true},
      // A predeclared type inside an element: no element itself, but Go knows it.
      {kDefaultTypes, "int64", true},
      {kDefaultTypes, "int,int32", true},  // the names are elements; the Go-type check refuses it
      {kDefaultTypes, "", true},
      // Parts of elements that name nothing Go or the list knows.
      {kDefaultTypes, "in", false},
      {kDefaultTypes, "nt", false},
      {kDefaultTypes, "Int", false},
      {kDefaultTypes, "Slice", false},
      {kDefaultTypes, "Item", false},
      {kDefaultTypes, "Info", false},
      {kDefaultTypes, "[]in", false},
      // Not in the list as one text, as before.
      {kDefaultTypes, "map[int32]int32", false},
      {kDefaultTypes, "int,string", false},
      {kDefaultTypes, "bool", false},
      {kDefaultTypes, "float32", false},
      {kDefaultTypes, "INT", false},
      {kDefaultTypes, "int ", false},
      // A composite element: the whole element, or parts whose names all pass.
      {"int32,map[int32]IntSlice,IntSlice", "map[int32]IntSlice", true},
      {"int32,map[int32]IntSlice,IntSlice", "map[int32]int32", false},  // no substring
      {"int32,map[int32]IntSlice,IntSlice", "map[int32]Int", false},
      {"int32,map[int32]IntSlice,IntSlice", "[int32]IntSlice", true},  // not Go: refused later
      {"map[int32]int32", "map[int32]int32", true},
      {"map[int32]int32", "int32", true},
      // Blanks and tabs around the pieces do not belong to the elements.
      {"int, IntSlice\t,string", "IntSlice", true},
      {"int, IntSlice\t,string", " IntSlice", true},
      {"int, In tSlice", "In t", false},
  };
  for (const Case& c : cases) {
    const Status status = CheckType(c.allType, c.type, "item");
    EXPECT_EQ(status.ok(), c.accepted) << '"' << c.type << "\" in \"" << c.allType << '"';
  }
}

TEST(CheckType, NamesTheWorksheetUnchangedAndTheType) {
  EXPECT_EQ(CheckType("int,string", "bool", "item").message(),
            "CheckType|struct:\"item\" dataType:\"bool\" is not in provide dataType");
  EXPECT_EQ(CheckType(kDefaultTypes, "in", "item").message(),
            "CheckType|struct:\"item\" dataType:\"in\" is not in provide dataType");
}

TEST(NearestAllowedType, WithinTwoEditsAndFewerThanTheCellsCharacters) {
  struct Case {
    const char* allType;
    const char* type;
    const char* nearest;  // nullptr: no suggestion
  };
  const Case cases[] = {
      {kDefaultTypes, "in", "int"},
      {kDefaultTypes, "nt", "int"},
      {kDefaultTypes, "Int", "int"},
      {kDefaultTypes, "strin", "string"},
      {kDefaultTypes, "flot64", "float64"},
      {kDefaultTypes, "IntSlce", "IntSlice"},
      {kDefaultTypes, "[]int8", "[]int"},
      // Ties go to the first element of the list: IntSlice before IntSlice2 and IntSlice3.
      {kDefaultTypes, "IntSlice4", "IntSlice"},
      {kDefaultTypes, "ints", "int"},  // int32 is two edits away, int one
      {kDefaultTypes, "Slice", nullptr},  // three edits from IntSlice
      {kDefaultTypes, "Item", nullptr},
      {kDefaultTypes, "bool", nullptr},
      {kDefaultTypes, "i", nullptr},   // as many edits as the cell has characters
      {kDefaultTypes, "xy", nullptr},
      {kDefaultTypes, "int", nullptr},  // an element itself
      {"int, IntSlice", "IntSlic", "IntSlice"},
      {"été,int", "ete", "été"},  // two characters apart, four bytes
  };
  for (const Case& c : cases) {
    const auto nearest = nearestAllowedType(c.allType, c.type);
    if (c.nearest == nullptr) {
      EXPECT_FALSE(nearest.has_value()) << c.type << " -> " << *nearest;
    } else {
      EXPECT_EQ(nearest.value_or("(none)"), c.nearest) << c.type;
    }
  }
}

TEST(TypeNamesIn, TheIdentifiersThatAreNoKeywords) {
  struct Case {
    const char* text;
    std::vector<std::string_view> names;
  };
  const Case cases[] = {
      {"map[int32]IntSlice", {"int32", "IntSlice"}},
      {"[3]int", {"int"}},
      {"[08]int", {"int"}},
      {"chan *Item", {"Item"}},
      {"interface{}", {}},
      {"int,int32", {"int", "int32"}},
      {"time.Duration", {"time", "Duration"}},
      {"3abc x", {"x"}},  // a run that starts with a digit is no name
      {"[]État٣", {"État٣"}},
      {"a\xFF" "b", {"a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(typeNamesIn(c.text), c.names) << c.text;
}

}  // namespace
}  // namespace sheetgen::gen
