// Go's rules for the types of fields, as sheetgen judges type cells by them: array lengths,
// comparable map keys, and sizes as Go lays types out on 64-bit targets (unsafe.Sizeof gives the
// same numbers).
#include <gtest/gtest.h>

#include "gen/go_type.h"

namespace sheetgen::gen {
namespace {

// Records a parse failure without stopping the test and returns a default GoType, so the remaining
// cases still run.
GoType parsed(const char* text) {
  std::optional<GoType> type = parseGoType(text);
  EXPECT_TRUE(type.has_value()) << text;
  return type.value_or(GoType{});
}

// Spacing is normalised on the way back to text. A comma list, a qualified name, a negative
// length, a map without a value and the blank identifier are not type expressions.
TEST(ParseGoType, WritesBackAsGoDoes) {
  struct Case {
    const char* text;
    const char* written;  // nullptr: not a type expression
  };
  const Case cases[] = {
      {"map[ [2]int ]*Item", "map[[2]int]*Item"},
      {"chan\t[]x", "chan []x"},
      {"[08]int", "[08]int"},
      {"interface {}", "interface{}"},
      {"[]struct{}", "[]struct{}"},
      {"int,int32", nullptr},
      {"time.Duration", nullptr},
      {"[-1]int", nullptr},
      {"map[int]", nullptr},
      {"[]_", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<GoType> type = parseGoType(c.text);
    if (c.written == nullptr) {
      EXPECT_FALSE(type.has_value()) << c.text;
    } else {
      ASSERT_TRUE(type.has_value()) << c.text;
      EXPECT_EQ(goTypeText(*type), c.written);
    }
  }
}

// A leading 0 makes the digits octal, so "010" is 8, and an 8 or 9 after it is refused.
// 0777777777777777777777 is 2^63−1, the largest int; 01000000000000000000000 is 2^63, one past it.
TEST(ArrayLength, DecimalOrOctalUpToTheLargestInt) {
  struct Case {
    const char* digits;
    bool accepted;
    std::uint64_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"3", true, 3},
      {"07", true, 7},
      {"010", true, 8},
      {"00", true, 0},
      {"08", false, 0},
      {"0779", false, 0},
      {"9223372036854775807", true, 9223372036854775807u},
      {"9223372036854775808", false, 0},
      {"99999999999999999999", false, 0},
      {"0777777777777777777777", true, 9223372036854775807u},
      {"01000000000000000000000", false, 0},
  };
  for (const Case& c : cases) {
    std::uint64_t value = 0;
    const Status status = arrayLength(c.digits, value);
    EXPECT_EQ(status.ok(), c.accepted) << c.digits;
    if (c.accepted) {
      EXPECT_EQ(value, c.value) << c.digits;
    }
  }
}

TEST(IsComparable, SlicesAndMapsAreNotAndArraysFollowTheirElements) {
  struct Case {
    const char* type;
    bool comparable;
  };
  const Case cases[] = {
      {"int", true},          {"*[]int", true},          {"chan []int", true},
      {"interface{}", true},  {"[2]string", true},       {"struct{}", true},
      {"[]int", false},       {"map[int]int", false},    {"[2][]int", false},
      {"[0]map[int]int", false},  {"NotComparable", false},  {"[3]NotComparable", false},
  };
  // Named types are judged by this callback. Arrays follow their element even at length 0, so
  // [0]map[int]int is not comparable.
  const auto byName = [](const std::string& name) { return name != "NotComparable"; };
  for (const Case& c : cases) {
    EXPECT_EQ(isComparable(parsed(c.type), byName), c.comparable) << c.type;
  }
}

TEST(LayoutOf, SizesAndAlignmentsOf64BitGo) {
  struct Case {
    const char* type;
    std::uint64_t size;
    std::uint64_t align;
  };
  const Case cases[] = {
      {"bool", 1, 1},          {"[3]int16", 6, 2},         {"rune", 4, 4},
      {"complex64", 8, 4},     {"complex128", 16, 8},      {"string", 16, 8},
      {"[]byte", 24, 8},       {"map[string]int", 8, 8},   {"*[100]int", 8, 8},
      {"chan int", 8, 8},      {"interface{}", 16, 8},     {"error", 16, 8},
      {"any", 16, 8},          {"struct{}", 0, 1},         {"[5]struct{}", 0, 1},
      {"Custom", 8, 8},        {"[4]Custom", 32, 8},
      {"[1000000000000]int", 8000000000000, 8},
      {"[9223372036854775807][4]int", kHugeSize, 8},
      {"[99999999999999999999]int", kHugeSize, 8},
  };
  // Every non-predeclared name such as Custom is laid out as 8 bytes aligned to 8. Sizes that
  // overflow, such as (2^63−1)·32 bytes, come out as kHugeSize.
  const auto custom = [](const std::string&) { return Layout{8, 8}; };
  for (const Case& c : cases) {
    const Layout layout = layoutOf(parsed(c.type), custom);
    EXPECT_EQ(layout.size, c.size) << c.type;
    EXPECT_EQ(layout.align, c.align) << c.type;
  }
}

TEST(StructLayout, FieldsAtTheirAlignmentAndTheWholeRoundedUp) {
  struct Case {
    std::vector<const char*> fields;
    std::uint64_t size;
  };
  const Case cases[] = {
      {{}, 0},
      {{"bool", "bool"}, 2},
      {{"bool", "int64"}, 16},
      {{"int64", "bool"}, 16},
      {{"int32", "bool"}, 8},
      {{"bool", "complex64", "bool"}, 16},
      {{"int64", "struct{}"}, 16},  // a final empty field gets a byte, then rounding
      {{"struct{}", "int64"}, 8},
      {{"struct{}"}, 0},
      {{"[9223372036854775807]int", "int"}, kHugeSize},
  };
  // Fields are placed at their alignment and the total is rounded to the largest alignment. For
  // bool, complex64, bool: 0, then 4..12, then 12, giving 13, which rounds to 16 at alignment 4.
  // int64 followed by struct{} gets one byte, 9, which rounds to 16.
  const auto custom = [](const std::string&) { return Layout{8, 8}; };
  for (const Case& c : cases) {
    StructLayout layout;
    for (const char* field : c.fields) layout.add(layoutOf(parsed(field), custom));
    EXPECT_EQ(layout.layout().size, c.size) << ::testing::PrintToString(c.fields);
  }
}

TEST(CheckNotTypeName, PredeclaredNonTypesInitAndComparable) {
  struct Case {
    const char* name;
    const char* why;  // nullptr: may name a type
  };
  const Case cases[] = {
      {"nil", "nil is a predeclared value"},
      {"iota", "iota is a predeclared constant"},
      {"println", "println is a built-in function"},
      {"comparable", "comparable is a constraint, which only type parameters may use"},
      {"init", "init is reserved for package initialisation functions"},
      {"int", nullptr},
      {"any", nullptr},
      {"Nil", nullptr},
      {"main", nullptr},
  };
  // The message is empty exactly when the name may name a type. The check is case-sensitive, so
  // Nil passes.
  for (const Case& c : cases) {
    const Status status = checkNotTypeName(c.name);
    EXPECT_EQ(status.message(), c.why == nullptr ? "" : c.why) << c.name;
    EXPECT_EQ(status.ok(), c.why == nullptr) << c.name;
  }
}

}  // namespace
}  // namespace sheetgen::gen
