// Places as a person reads them in a where line: rows counted from 1, columns as letters.
#include <gtest/gtest.h>

#include "gen/places.h"

namespace sheetgen::gen {
namespace {

// Rows are zero-based and printed plus one. Columns use letters without a zero digit: 0 to 25 give
// A to Z, 26 gives AA, 51 gives AZ, 52 gives BA, 701 gives ZZ and 702 gives AAA. The last case is
// Excel's last row and column.
TEST(Places, CellReferencesCountRowsFromOneAndColumnsAsLetters) {
  struct Case {
    std::uint64_t row, column;
    const char* reference;
  } cases[] = {
      {0, 0, "A1"},    {3, 2, "C4"},     {0, 25, "Z1"},
      {9, 26, "AA10"}, {0, 51, "AZ1"},   {0, 52, "BA1"},
      {0, 701, "ZZ1"}, {0, 702, "AAA1"}, {1048575, 16383, "XFD1048576"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cellReference(c.row, c.column), c.reference) << c.row << "," << c.column;
  }
}

TEST(Places, CellPlaceNamesTheWorkbookWorksheetCellAndField) {
  const SheetOrigin origin{"items.xlsx", "cfg/items.xlsx", "item\u00a0"};
  struct Case {
    std::uint64_t row, column;
    ColumnDescriptor cells;
    const char* place;
  } cases[] = {
      {0,
       2,
       {"bool", "", "flag", "s"},
       "cfg/items.xlsx, worksheet \"item\\u00a0\", cell C1 (field \"flag\")"},
      {3, 0, {"int", "", "", "x"}, "cfg/items.xlsx, worksheet \"item\\u00a0\", cell A4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cellPlace(origin, c.row, DescribedColumn{c.column, c.cells}), c.place);
  }
}

}  // namespace
}  // namespace sheetgen::gen
