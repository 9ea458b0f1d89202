// The quick verdict of common cells against the full judgement: whatever the quick path passes,
// the full judgement finds loading as it is, with the same shown text; and the cells that make up
// nearly every data sheet do take the quick path.
#include <gtest/gtest.h>

#include <random>

#include "check/cell_judge.h"
#include "check/quick_judge.h"

namespace sheetgen::testing {
namespace {

using xlsx::StoredType;

// Style indexes: 0 and 5 General, 1 "@", 2 "0.00", 3 built-in date 14, 4 a format with a text
// section, 6 a custom "General", 7 past the table.
xlsx::CellFormats formats() {
  return xlsx::CellFormats({0, 49, 2, 14, 164, 0, 165},
                           {{164, "0;-0;0;\"x\"@"}, {165, "General"}});
}

// Field types drawn at random: every integer width, both floats, string, bool, slices of several
// of them, and one map.
const char* const kKinds[] = {"int",     "int8",    "uint8",  "int16",   "uint16",
                              "int32",   "uint32",  "int64",  "uint64",  "uint",
                              "float32", "float64", "string", "bool",    "[]int",
                              "[]int32", "[]uint8", "[]string", "[]float64", "[]bool",
                              "map[string]int"};

// Fragments joined into cell texts: digits, signs, separators, exponent marks, a space, an
// escape-like sequence, a non-ASCII character and values at or past integer limits, so joins hit
// both valid numbers and near misses.
const char* const kPieces[] = {"0", "1", "7", "9", "12", "255", "256", "-", "+", ".", ",",
                               "E+", "e", "#", " ", "_x0041_", "中", "a", "00",
                               "9223372036854775807", "18446744073709551616", "32767"};

// Joins 0 to 5 pieces, so about one draw in six is the empty text.
std::string randomText(std::mt19937& rng) {
  std::string text;
  const int pieces = static_cast<int>(rng() % 6);
  for (int i = 0; i < pieces; ++i) text += kPieces[rng() % std::size(kPieces)];
  return text;
}

xlsx::CellRecord randomCell(std::mt19937& rng, const std::string& text) {
  // kNumber appears twice, which makes number cells the most common draw.
  static const StoredType kTypes[] = {StoredType::kNumber,       StoredType::kNumber,
                                      StoredType::kSharedString, StoredType::kInlineString,
                                      StoredType::kBoolean,      StoredType::kFormulaString,
                                      StoredType::kError};
  xlsx::CellRecord cell{4, 0, text, {}};
  cell.facts.type = kTypes[rng() % std::size(kTypes)];
  // Half the cells get style 0 and the rest get any of 0 to 7, so style 7, past the table, is
  // tried too.
  cell.facts.style = rng() % 2 == 0 ? 0 : static_cast<std::uint32_t>(rng() % 8);
  // The formula, spacing and invalid-style flags are set rarely, one time in 16 or 32, so most
  // cells stay ordinary.
  cell.facts.formula = rng() % 16 == 0;
  cell.facts.spaced = rng() % 16 == 0;
  cell.facts.styleInvalid = rng() % 32 == 0;
  return cell;
}

TEST(QuickJudge, PassesOnlyWhatTheFullJudgementLoadsAsItIs) {
  const xlsx::CellFormats cellFormats = formats();
  const check::WorkbookShowing showing(&cellFormats, false);
  // A fixed seed, so a failure reproduces with the same draws.
  std::mt19937 rng(20261217);
  std::size_t quick = 0;
  for (int n = 0; n < 200000; ++n) {
    const check::FieldKind kind = check::fieldKindOf(kKinds[rng() % std::size(kKinds)]);
    const std::string text = randomText(rng);
    const bool absent = rng() % 10 == 0;
    // One draw in ten passes no cell to the quick path; the full judgement still gets an empty
    // record in its place.
    const xlsx::CellRecord cell = absent ? xlsx::CellRecord{4, 0, {}, {}} : randomCell(rng, text);
    const std::optional<std::string_view> fast =
        check::quickLoads(kind, absent ? nullptr : &cell, showing);
    // Cells the quick path declines prove nothing here; only its passes are checked.
    if (!fast) continue;
    ++quick;
    const check::CellJudgement full = check::judgeCell(kind, cell, showing, false);
    SCOPED_TRACE("\"" + text + "\" as " + kind.name + ", type " +
                 std::to_string(static_cast<int>(cell.facts.type)) + ", style " +
                 std::to_string(cell.facts.style));
    // A quick pass must mean the cell loads with no differing value and no advisory, and shows a
    // known text equal to the quick one.
    ASSERT_EQ(full.verdict, check::CellVerdict::kLoads) << full.reason;
    ASSERT_FALSE(full.differs.has_value());
    ASSERT_FALSE(full.advisory.has_value());
    ASSERT_TRUE(full.shown.known);
    ASSERT_EQ(full.shown.text, *fast);
  }
  EXPECT_GT(quick, 10000u);  // the draw reaches the quick path often enough to mean something
}

TEST(QuickJudge, TakesTheCommonCells) {
  const xlsx::CellFormats cellFormats = formats();
  const check::WorkbookShowing showing(&cellFormats, false);
  struct Case {
    std::string kind, text;
    StoredType type;
    std::uint32_t style;
    bool quick;
  };
  // The same 12-digit number passes under style 0 but not style 5, though both are General. A
  // date, a fixed-decimal or a text-section format, an out-of-range or 16-digit integer, and a
  // bool all go to the full judgement.
  const Case cases[] = {
      {"int", "42", StoredType::kNumber, 0, true},
      {"int32", "-7", StoredType::kSharedString, 1, true},
      {"float64", "3.25", StoredType::kNumber, 5, true},
      {"int", "123456789012", StoredType::kNumber, 5, false},
      {"int", "123456789012", StoredType::kNumber, 0, true},
      {"string", "火焰之剑", StoredType::kSharedString, 0, true},
      {"string", "1200", StoredType::kNumber, 0, true},
      {"[]int", "1,2,3", StoredType::kSharedString, 1, true},
      {"[]string", "a,b", StoredType::kInlineString, 0, true},
      // Left to the full judgement.
      {"uint8", "256", StoredType::kNumber, 0, false},
      {"int64", "1234567890123456", StoredType::kNumber, 0, false},
      {"float64", "3.25", StoredType::kNumber, 2, false},
      {"string", "x", StoredType::kSharedString, 4, false},
      {"string", "45356", StoredType::kNumber, 3, false},
      {"bool", "TRUE", StoredType::kSharedString, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " as " + c.kind);
    xlsx::CellRecord cell{4, 0, c.text, {}};
    cell.facts.type = c.type;
    cell.facts.style = c.style;
    EXPECT_EQ(check::quickLoads(check::fieldKindOf(c.kind), &cell, showing).has_value(), c.quick);
  }
  // With no cell at all, a list field passes the quick path with the empty text.
  EXPECT_EQ(check::quickLoads(check::fieldKindOf("[]int"), nullptr, showing), "");
}

}  // namespace
}  // namespace sheetgen::testing
