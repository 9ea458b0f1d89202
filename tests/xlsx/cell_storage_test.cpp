// Where cells land, how they are found and walked, and which rows are kept.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "open_helpers.h"

namespace sheetgen::testing {
namespace {

using Cells = std::vector<std::tuple<std::uint64_t, std::uint64_t, std::string>>;

// Copies each (row, col, text) in the order forEachCell gives them.
Cells allCells(const xlsx::Worksheet& sheet) {
  Cells cells;
  sheet.forEachCell([&](std::uint64_t row, std::uint64_t col, std::string_view text) {
    cells.emplace_back(row, col, std::string(text));
  });
  return cells;
}

// The expectation fails without stopping the test. A failed open then returns Worksheet("", 0, 0,
// nullptr), so the caller's checks still run.
xlsx::Worksheet openOne(const std::string& body, xlsx::OpenOptions options = {}) {
  auto book = openBuilt(oneSheet(body), options);
  EXPECT_TRUE(book.ok()) << book.error();
  return book ? book.value().sheets().at(0) : xlsx::Worksheet("", 0, 0, nullptr);
}

// A cell without r takes the column after the previous cell: "a" at 0, C1 at 2, then "d" at 3. A
// row without r takes the next row, so 1 after row 1 and 5 after r="5" (index 4). The empty <c/>
// takes column 0, so "z" lands at column 1. maxRow 6 and maxCol 4 are one past the largest
// indexes, 5 and 3.
TEST(CellStorage, PositionsWithoutReferencesFollowThePreviousOnes) {
  auto sheet = openOne(
      "<sheetData><row><c><v>a</v></c><c r=\"C1\"><v>c</v></c><c><v>d</v></c></row>"
      "<row><c><v>x</v></c></row><row r=\"5\"><c><v>y</v></c></row><row><c/><c><v>z</v></c></row>"
      "</sheetData>");
  EXPECT_EQ(allCells(sheet),
            (Cells{{0, 0, "a"}, {0, 2, "c"}, {0, 3, "d"}, {1, 0, "x"}, {4, 0, "y"}, {5, 1, "z"}}));
  EXPECT_EQ(sheet.maxRow(), 6u);
  EXPECT_EQ(sheet.maxCol(), 4u);
}

// Row 3 and its reversed cells come out sorted. A1 and A2 keep the later value. The later empty B1
// replaces "gone", so B1 reads "" and is not walked.
TEST(CellStorage, OutOfOrderCellsAreSortedAndTheLaterOfTwoWins) {
  auto sheet = openOne(
      "<sheetData><row r=\"3\"><c r=\"B3\"><v>b3</v></c><c r=\"A3\"><v>a3</v></c></row>"
      "<row r=\"1\"><c r=\"A1\"><v>first</v></c><c r=\"B1\"><v>gone</v></c></row>"
      "<row r=\"1\"><c r=\"A1\"><v>second</v></c><c r=\"B1\"/></row>"
      "<row r=\"2\"><c r=\"A2\"><v>a2</v></c><c r=\"A2\"><v>a2 again</v></c></row></sheetData>");
  EXPECT_EQ(allCells(sheet),
            (Cells{{0, 0, "second"}, {1, 0, "a2 again"}, {2, 0, "a3"}, {2, 1, "b3"}}));
  EXPECT_EQ(sheet.cell(0, 1), "");
}

// Cells stored beyond a dimension smaller than them (D2, A4 here) read as empty, and iterating
// skips them: the extents say the sheet ends before them.
TEST(CellStorage, CellsOutsideTheStoredOnesOrTheExtentsReadEmpty) {
  // D2 (row 1, column 3) and A4 (row 3, column 0) lie past A1:B2. C2 and B3 are not stored at all.
  auto sheet = openOne(
      "<dimension ref=\"A1:B2\"/><sheetData><row r=\"2\"><c r=\"B2\"><v>x</v></c>"
      "<c r=\"D2\"><v>y</v></c></row><row r=\"4\"><c r=\"A4\"><v>z</v></c></row></sheetData>");
  EXPECT_EQ(sheet.cell(1, 1), "x");
  for (auto [row, col] : {std::pair<std::uint64_t, std::uint64_t>{0, 0},
                          {1, 3},
                          {3, 0},
                          {1, 2},
                          {2, 1},
                          {4, 0},
                          {UINT64_MAX, 0},
                          {0, UINT64_MAX},
                          {1, (1ull << 32) + 1}}) {
    EXPECT_EQ(sheet.cell(row, col), "") << row << "," << col;
  }
  std::vector<std::pair<std::uint64_t, std::string>> row1;
  sheet.forEachCellInRow(1, [&](std::uint64_t col, std::string_view text) {
    row1.emplace_back(col, std::string(text));
  });
  EXPECT_EQ(row1, (std::vector<std::pair<std::uint64_t, std::string>>{{1, "x"}}));
  // Neither call may call the callback. Row 3 holds only A4, which lies past the dimension.
  sheet.forEachCellInRow(UINT64_MAX, [](std::uint64_t, std::string_view) { FAIL(); });
  sheet.forEachCellInRow(3, [](std::uint64_t, std::string_view) { FAIL(); });
  std::vector<std::string> all;
  sheet.forEachCell([&](std::uint64_t row, std::uint64_t col, std::string_view text) {
    all.push_back(std::to_string(row) + "," + std::to_string(col) + "=" + std::string(text));
  });
  EXPECT_EQ(all, std::vector<std::string>{"1,1=x"});
}

// Each t="s" value is an index into the table, so 1 reads "one" wherever it appears.
TEST(CellStorage, SharedTextsAreFoundThroughTheTable) {
  auto book = openBuilt(oneSheet("<sheetData><row><c t=\"s\"><v>1</v></c><c t=\"s\"><v>0</v></c>"
                                 "<c t=\"s\"><v>1</v></c></row></sheetData>")
                            .sharedStrings({"zero", "one"}));
  ASSERT_TRUE(book.ok()) << book.error();
  EXPECT_EQ(allCells(book.value().sheets()[0]),
            (Cells{{0, 0, "one"}, {0, 1, "zero"}, {0, 2, "one"}}));
}

// A sheet keeps its own copies of a little shared text, and shares a lot of it with the table:
// the texts read the same either way.
TEST(CellStorage, SharedTextsReadTheSameWhetherCopiedOrShared) {
  const std::string big(700 * 1024, 'x');
  for (int cells : {1, 2}) {  // 0.7 MB of shared text is copied, 1.4 MB stays shared
    std::string row;
    for (int i = 0; i < cells; ++i) row += "<c t=\"s\"><v>1</v></c><c t=\"s\"><v>0</v></c>";
    auto book = openBuilt(
        oneSheet("<sheetData><row>" + row + "</row></sheetData>").sharedStrings({"small", big}));
    ASSERT_TRUE(book.ok()) << book.error();
    const xlsx::Worksheet& sheet = book.value().sheets()[0];
    for (int i = 0; i < cells; ++i) {
      EXPECT_EQ(sheet.cell(0, 2 * i), big);
      EXPECT_EQ(sheet.cell(0, 2 * i + 1), "small");
    }
  }
}

// Nine rows, r1 to r9. Each has an inline string in A and shared index 0 in B, followed by row 100
// holding lastCell.
std::string tenRows(const std::string& lastCell) {
  std::string xml = "<sheetData>";
  for (int r = 1; r <= 9; ++r) {
    std::string n = std::to_string(r);
    xml += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>r" + n +
           "</t></is></c><c r=\"B" + n + "\" t=\"s\"><v>0</v></c></row>";
  }
  return xml + "<row r=\"100\">" + lastCell + "</row></sheetData>";
}

// keepRows 4 stores only the first four rows. maxRow 100 and maxCol 3, from C100, show that later
// rows are still read for the extents.
TEST(CellStorage, KeptRowsOnlyButEveryRowChecked) {
  auto book = openBuilt(oneSheet(tenRows("<c r=\"C100\"><v>last</v></c>")).sharedStrings({"s"}),
                        {.keepRows = 4});
  ASSERT_TRUE(book.ok()) << book.error();
  const xlsx::Worksheet& sheet = book.value().sheets()[0];
  EXPECT_EQ(allCells(sheet), (Cells{{0, 0, "r1"},
                                    {0, 1, "s"},
                                    {1, 0, "r2"},
                                    {1, 1, "s"},
                                    {2, 0, "r3"},
                                    {2, 1, "s"},
                                    {3, 0, "r4"},
                                    {3, 1, "s"}}));
  EXPECT_EQ(sheet.cell(4, 0), "");
  EXPECT_EQ(sheet.maxRow(), 100u);
  EXPECT_EQ(sheet.maxCol(), 3u);

  // keepRows 0 stores no cell, yet row 100 still sets maxRow.
  auto none = openBuilt(oneSheet(tenRows("<c r=\"C100\"/>")).sharedStrings({"s"}), {.keepRows = 0});
  ASSERT_TRUE(none.ok()) << none.error();
  EXPECT_TRUE(allCells(none.value().sheets()[0]).empty());
  EXPECT_EQ(none.value().sheets()[0].maxRow(), 100u);

  // Each fault sits in row 100, past any kept row. It fails the open for both keepRows 0 and 4, so
  // rows that are not kept are still checked. With a one-item table, index 5 is out of range. The
  // ref "A" has no row number.
  struct Case {
    std::string lastCell, error;
  } cases[] = {
      {"<c r=\"A100\" t=\"bad\"><v>1</v></c>", "invalid cell type"},
      {"<c r=\"A100\" t=\"s\"><v>5</v></c>",
       "shared string index 5 out of range (table has 1 items)"},
      {"<c r=\"A100\" t=\"s\"><v>x</v></c>", "invalid shared string index \"x\""},
      {"<c r=\"A\"/>", "unexpected error"},
  };
  for (const Case& c : cases) {
    for (std::uint64_t keep : {std::uint64_t{0}, std::uint64_t{4}}) {
      auto failed =
          openBuilt(oneSheet(tenRows(c.lastCell)).sharedStrings({"s"}), {.keepRows = keep});
      // A successful open compares as "opened", so the failure message shows what happened.
      EXPECT_EQ(failed ? "opened" : failed.error(), c.error) << c.lastCell;
    }
  }
}

}  // namespace
}  // namespace sheetgen::testing
