#include "gen/name_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace sheetgen::gen {
namespace {

// Byte strings are written with escapes; the letters after a \x escape are never hex digits, since
// they would join the escape.

struct FilterCase {
  std::string name;
  bool skipped;
};

TEST(HasChineseOrDefault, HanBordersOfUnicode11) {
  const FilterCase cases[] = {
      {"\u3005", true},      {"\u3006", false},      {"\u3007", true},     {"\u3400", true},
      {"\u4DB5", true},      {"\u4DB6", false},      {"\u4E00", true},     {"\u9FEF", true},
      {"\u9FF0", false},     {"\uF900", true},       {"\uFA6D", true},     {"\uFA6E", false},
      {"\uFA6F", false},     {"\uFA70", true},       {"\U00020000", true}, {"\U0002FA1D", true},
      {"\U0002FA1E", false}, {"\u4E2D\u6587", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hasChineseOrDefault(c.name), c.skipped) << testing::PrintToString(c.name);
  }
}

TEST(HasChineseOrDefault, SheetIsMatchedExactlyAnywhere) {
  const FilterCase cases[] = {
      {"Sheet", true},  {"Sheet1", true}, {"MySheet.xlsx", true}, {"Sheets", true},
      {"sheet", false}, {"SHEET", false}, {"worksheet", false},   {"item", false},
      {"", false},      {"Shee", false},
  };
  for (const auto& c : cases) EXPECT_EQ(hasChineseOrDefault(c.name), c.skipped) << c.name;
}

TEST(HasChineseOrDefault, OtherScriptsAreNotHan) {
  const FilterCase cases[] = {
      {"\u30A2\u30A4\u30C6\u30E0", false},  // Katakana アイテム
      {"\u3042\u3044\u3046", false},        // Hiragana あいう
      {"\uD55C\uAD6D\uC5B4", false},        // Hangul 한국어
      {"\uFF21\uFF42\uFF43", false},        // fullwidth Latin ＡＢＣ
      {"\u041B\u0438\u0441\u0442", false},  // Cyrillic Лист
      {"item\u4E2Dname", true},             // Han inside ASCII
      {"\u30A2\u30A4\u4E2D", true},         // Han after Katakana
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hasChineseOrDefault(c.name), c.skipped) << testing::PrintToString(c.name);
  }
}

TEST(HasChineseOrDefault, OnlyWellFormedSequencesCount) {
  // 中 is U+4E2D, bytes E4 B8 AD.
  const FilterCase cases[] = {
      {"\xE4\xB8", false},                  // cut short
      {"item\xE4\xB8", false},              // cut short at the end of a name
      {"\xE4\xB8tail", false},              // cut short before ASCII
      {"\xF0\x84\xB8\xAD", false},          // over-long 4-byte form of U+4E2D
      {"\xE0\x80\x80", false},              // over-long 3-byte form of U+0000
      {"\xED\xA1\x80\xED\xB0\x80", false},  // U+20000 as a surrogate pair
      {"\xED\xA0\x80", false},              // lone surrogate U+D800
      {"\xF4\x90\x80\x80", false},          // above U+10FFFF
      // Decoding resumes at the byte after a bad one, so a Han character right behind it counts.
      {"\xE4\xE4\xB8\xAD", true},
      {"\xF0\xE4\xB8\xAD", true},
      {"\xFF\xE4\xB8\xAD", true},
      {"\x80\xE4\xB8\xAD", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hasChineseOrDefault(c.name), c.skipped) << testing::PrintToString(c.name);
  }
}

struct UpperCase {
  std::string name;
  std::string expected;
};

TEST(FirstRuneToUpper, AsciiFirstByte) {
  const UpperCase cases[] = {
      {"item", "Item"}, {"id", "Id"}, {"itemId", "ItemId"}, {"ID", "ID"}, {"_id", "_id"},
      {"9a", "9a"},     {"", ""},     {"a", "A"},           {"z", "Z"},   {"`a", "`a"},
      {"{a", "{a"},     {"@a", "@a"}, {"[a", "[a"},
  };
  for (const auto& c : cases) EXPECT_EQ(firstRuneToUpper(c.name), c.expected) << c.name;
}

TEST(FirstRuneToUpper, MultiByteFirstCharacterUsesSimpleMapping) {
  const UpperCase cases[] = {
      {"\u00E9tat", "\u00C9tat"},                                // état -> État
      {"\u00C9", "\u00C9"},                                      // É stays
      {"\u00B5", "\u039C"},                                      // micro sign -> Greek capital mu
      {"\u00FF", "\u0178"},                                      // ÿ -> Ÿ
      {"\u30A2\u30A4\u30C6\u30E0", "\u30A2\u30A4\u30C6\u30E0"},  // Katakana has no case
      {"\u00E9\u00E9", "\u00C9\u00E9"},                          // only the first character changes
      {"\u00DF", "\u00DF"},                                      // ß: no simple mapping
      {"\u01C5a", "\u01C4a"},                                    // titlecase Dž -> DŽ
      {"\u0131d", "Id"},                                         // dotless i, two bytes -> one
      {"\u0250x", "\u2C6Fx"},                                    // two bytes -> three
      {"\U00010428x", "\U00010400x"},                            // Deseret, four bytes
      {"\u4E2D\u6587", "\u4E2D\u6587"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(firstRuneToUpper(c.name), c.expected) << testing::PrintToString(c.name);
  }
}

TEST(FirstRuneToUpper, IllFormedFirstByteIsKept) {
  const std::string names[] = {
      "\xFF",         "\xFFitem",         "\x80item", "\xC3", "\xE3\x82", "\xC3x",
      "\xC1\xA1",  // over-long form of 'a'
      "\xED\xA0\x80", "\xF4\x90\x80\x80",
  };
  for (const auto& name : names) {
    EXPECT_EQ(firstRuneToUpper(name), name) << testing::PrintToString(name);
  }
}

}  // namespace
}  // namespace sheetgen::gen
