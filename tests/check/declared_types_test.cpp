// The custom types sheetcheck finds in the Go files beside objs.go.
#include <gtest/gtest.h>

#include "check/declared_types.h"
#include "support/xlsx_builder.h"

namespace sheetgen::testing {
namespace {

using check::DeclaredTypes;

// Runs check::scanGoSource on one text into a fresh map, so each test sees only what that text
// declares or gives methods to.
DeclaredTypes scan(const std::string& source) {
  DeclaredTypes types;
  check::scanGoSource(source, types);
  return types;
}

TEST(DeclaredTypes, DeclarationsAndMethods) {
  // Mixes real declarations with decoys the scanner must skip: a type named inside a comment, a
  // type local to a function body and a type inside a string literal.
  const DeclaredTypes types = scan(R"(package cfg

import "fmt"

// IntSlice is a list: type NotThis int
type IntSlice []int

type (
	IntSlice2 [][]int
	IntMap    map[int]int // a comment
	Alias = IntSlice
	Gen[T any] []T
	Arr [3]int
)

type ItemInfo struct {
	Id  int `json:"id"`
	Num int
}

type HmsTime struct{ Hour, Minute, Second int }

func (t *HmsTime) UnmarshalText(text []byte) error {
	type local int
	_, err := fmt.Sscanf(string(text), "%d:%d:%d", &t.Hour, &t.Minute, &t.Second)
	return err
}

func (p Point) UnmarshalJSON(b []byte) error { return nil }

var s = "type Fake int"
)");
  // Expected facts per declared name. Alias is the only one with alias set and Gen the only
  // generic one. HmsTime gets unmarshalsText from its pointer-receiver method.
  struct Want {
    std::string name, underlying;
    bool alias, generic, text, json;
  } want[] = {
      {"IntSlice", "[]int", false, false, false, false},
      {"IntSlice2", "[][]int", false, false, false, false},
      {"IntMap", "map[int]int", false, false, false, false},
      {"Alias", "IntSlice", true, false, false, false},
      {"Gen", "[]T", false, true, false, false},
      {"Arr", "[3]int", false, false, false, false},
      {"ItemInfo", "struct", false, false, false, false},
      {"HmsTime", "struct", false, false, true, false},
  };
  for (const Want& w : want) {
    SCOPED_TRACE(w.name);
    auto it = types.find(w.name);
    ASSERT_NE(it, types.end());
    EXPECT_TRUE(it->second.declared);
    EXPECT_EQ(it->second.underlying, w.underlying);
    EXPECT_EQ(it->second.alias, w.alias);
    EXPECT_EQ(it->second.generic, w.generic);
    EXPECT_EQ(it->second.unmarshalsText, w.text);
    EXPECT_EQ(it->second.unmarshalsJson, w.json);
  }
  for (const char* absent : {"NotThis", "local", "Fake"}) EXPECT_EQ(types.count(absent), 0u) << absent;
  ASSERT_EQ(types.count("Point"), 1u);  // a method's receiver, never declared here
  EXPECT_FALSE(types.at("Point").declared);
  EXPECT_TRUE(types.at("Point").unmarshalsJson);
}

TEST(DeclaredTypes, AnyTextIsTakenWithoutAFault) {
  // Truncated, unterminated and malformed sources, including ten thousand nested brackets and
  // bytes that are not UTF-8; the only demand is that scanning returns.
  for (const std::string& source :
       {std::string("type"), std::string("type ("), std::string("func ("), std::string("type A"),
        std::string("\"unterminated\ntype B int"), std::string("/* open comment type C int"),
        std::string("type D [") + std::string(10000, '['), std::string("\xff\xfe type E int")}) {
    DeclaredTypes types = scan(source);
    SUCCEED();
  }
  // An unterminated string stops at the line break, so the declaration on the next line is still
  // found, with int as its underlying type.
  EXPECT_EQ(scan("\"unterminated\ntype B int").at("B").underlying, "int");
}

// Only .go files count: objs.go itself, files ending in _test.go and files with other extensions
// are all skipped, which leaves one type.
TEST(DeclaredTypes, FilesOfTheDirectoryButObjsGoAndTests) {
  TempDir dir;
  writeFile(dir / "types.go", "package cfg\ntype IntSlice []int\n");
  writeFile(dir / "objs.go", "package cfg\ntype Item struct{}\n");
  writeFile(dir / "types_test.go", "package cfg\ntype InTest int\n");
  writeFile(dir / "notes.txt", "type Notes int\n");
  Result<DeclaredTypes> types = check::declaredTypesIn(dir.path().string());
  ASSERT_TRUE(types) << types.error();
  EXPECT_EQ(types.value().size(), 1u);
  EXPECT_EQ(types.value().count("IntSlice"), 1u);
  // A directory that does not exist gives a failed Result rather than an empty map.
  EXPECT_FALSE(check::declaredTypesIn((dir / "missing").string()));
}

}  // namespace
}  // namespace sheetgen::testing
