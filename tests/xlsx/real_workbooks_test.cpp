// Workbooks saved by LibreOffice Calc (tests/data, see its README; examples/workbooks), read with
// the reader exactly as a user's workbooks would be.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "xlsx/workbook.h"

namespace sheetgen::xlsx {
namespace {

using Cell = std::tuple<std::uint64_t, std::uint64_t, std::string>;

// Expected state of one sheet: its name, its extents as counts, and cells as (row, column, text)
// with zero-based indexes, so row 5 here is the sheet's sixth row.
struct SheetExpect {
  std::string name;
  std::uint64_t maxRow, maxCol;
  std::vector<Cell> cells;  // every non-empty cell, row-major
};

// Collects cells in the order forEachCell visits them, so comparing with the expected list checks
// the order as well as the contents.
std::vector<Cell> cellsOf(const Worksheet& sheet) {
  std::vector<Cell> cells;
  sheet.forEachCell([&](std::uint64_t row, std::uint64_t col, std::string_view text) {
    cells.emplace_back(row, col, std::string(text));
  });
  return cells;
}

void expectSheet(const Worksheet& sheet, const SheetExpect& want) {
  SCOPED_TRACE("sheet " + want.name);
  EXPECT_EQ(sheet.name(), want.name);
  EXPECT_EQ(sheet.maxRow(), want.maxRow);
  EXPECT_EQ(sheet.maxCol(), want.maxCol);
  EXPECT_EQ(cellsOf(sheet), want.cells);
  // Each expected cell is also read through cell(), so enumeration and random access must agree.
  for (const auto& [row, col, text] : want.cells) {
    EXPECT_EQ(sheet.cell(row, col), text) << "cell(" << row << "," << col << ")";
  }
}

void expectWorkbook(const std::string& file, const std::vector<SheetExpect>& want) {
  SCOPED_TRACE(file);
  const auto workbook = openWorkbook(std::string(SHEETGEN_TEST_DATA) + "/" + file);
  ASSERT_TRUE(workbook.ok()) << workbook.error();
  const auto& sheets = workbook.value().sheets();
  // Stops before the loop if the sheet counts differ, so sheets[i] stays in range.
  ASSERT_EQ(sheets.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) expectSheet(sheets[i], want[i]);
}

TEST(RealWorkbooks, CellTextsByStoredType) {
  const std::vector<Cell> cells = {
      // Numbers exactly as written in the file.
      {0, 0, "plain text"},
      {0, 1, "42"},
      {0, 2, "3.14159"},
      {0, 3, "-0.5"},
      {0, 4, "1234567890123"},
      // Calc stores typed-in booleans as numbers; dates and percentages as unformatted serials.
      {1, 0, "1"},
      {1, 1, "0"},
      {1, 2, "45366"},
      {1, 3, "45366.5"},
      {1, 4, "0.25"},
      // Cached formula results: number, "str", "e" and "b".
      {2, 0, "84"},
      {2, 1, "abcd"},
      {2, 2, "#DIV/0!"},
      {2, 3, "1"},
      // Shared strings: line break kept, not trimmed, runs joined, _xHHHH_ escapes not decoded.
      {3, 0, "第一行\n第二行"},
      {3, 1, "  padded  "},
      {3, 2, "粗体普通"},
      {3, 3, "_x005F_x0041_"},
      {3, 4, "a<b & \"c\""},
      {4, 0, "007"},
      {4, 2, "after gap"},
      // Merged A6:C6: only A6 carries the text.
      {5, 0, "合并单元格"},
      {5, 3, "D6"},
  };
  // 6 rows and 5 columns: the last stored row has index 5, and the widest rows reach column index
  // 4.
  expectWorkbook("cells.xlsx", {{"cells", 6, 5, cells}});
}

TEST(RealWorkbooks, SheetListAndExtents) {
  // Five sheets in tab order, with the hidden one kept. The extents of offset count from A1, so
  // its dimension gives 4 by 4 though only two cells are stored. The sheet empty, with no rows,
  // reads as 0 by 0.
  expectWorkbook("sheets.xlsx", {{"item",
                                  5,
                                  3,
                                  {{0, 0, "int"},
                                   {0, 1, "string"},
                                   {0, 2, "[]int32"},
                                   {1, 0, "道具ID"},
                                   {1, 1, "名称\n客户端显示用"},
                                   {1, 2, "效果ID列表"},
                                   {2, 0, "id"},
                                   {2, 1, "name"},
                                   {2, 2, "effectIds"},
                                   {3, 0, "all"},
                                   {3, 1, "s"},
                                   {3, 2, "c"},
                                   {4, 0, "10001"},
                                   {4, 1, "生命药水"},
                                   {4, 2, "1,2,3"}}},
                                 {"hiddenNotes", 1, 1, {{0, 0, "hidden"}}},
                                 {"中文表", 1, 1, {{0, 0, "说明"}}},
                                 {"offset", 4, 4, {{2, 1, "B3"}, {3, 3, "5"}}},  // dimension B3:D4
                                 {"empty", 0, 0, {}}});  // dimension A1, no rows
}

TEST(RealWorkbooks, CellsOutsideTheStoredOnesReadEmpty) {
  const auto workbook = openWorkbook(std::string(SHEETGEN_TEST_DATA) + "/cells.xlsx");
  ASSERT_TRUE(workbook.ok()) << workbook.error();
  const Worksheet& sheet = workbook.value().sheets().at(0);
  // Covers a gap between stored cells, the cells a merge covers, the first row and the first
  // column past the extents, and the largest indexes. All read as empty text rather than failing.
  const std::pair<std::uint64_t, std::uint64_t> empty[] = {
      {4, 1}, {5, 1}, {5, 2}, {2, 4}, {6, 0}, {0, 5}, {UINT64_MAX, UINT64_MAX}};
  for (const auto& [row, col] : empty) EXPECT_EQ(sheet.cell(row, col), "") << row << "," << col;
}

TEST(RealWorkbooks, BundledExamplesOpen) {
  // The examples folder sits two levels above the test data folder.
  const std::filesystem::path dir =
      std::filesystem::path(SHEETGEN_TEST_DATA).parent_path().parent_path() / "examples/workbooks";
  std::size_t opened = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".xlsx") continue;
    const auto workbook = openWorkbook(entry.path().string());
    EXPECT_TRUE(workbook.ok()) << entry.path() << ": " << workbook.error();
    if (workbook.ok()) {
      EXPECT_FALSE(workbook.value().sheets().empty()) << entry.path();
    }
    // Counted whether or not the open succeeded. The floor of three catches a folder emptied of
    // examples, which would otherwise pass with nothing opened.
    ++opened;
  }
  EXPECT_GE(opened, 3u);
}

}  // namespace
}  // namespace sheetgen::xlsx
