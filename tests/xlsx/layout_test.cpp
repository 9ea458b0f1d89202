// A worksheet's extents, and the layout references whose faults make the open fail.
#include <gtest/gtest.h>

#include "open_helpers.h"

namespace sheetgen::testing {
namespace {

// Builds count rows numbered 1 to count, each holding cell. The default cell has no r attribute.
// For example, rows(2) gives row r="1" and row r="2", each with one cell of value 1.
std::string rows(int count, const std::string& cell = "<c><v>1</v></c>") {
  std::string xml;
  for (int r = 1; r <= count; ++r) xml += "<row r=\"" + std::to_string(r) + "\">" + cell + "</row>";
  return xml;
}

// Extents count from A1, not from the dimension's first corner: B2:D10 gives 10 rows and 4
// columns. A full dimension wins over the stored rows whether they end sooner or later. Yet a
// sheet with no rows, or with no sheetData at all, reads as 0 by 0. Without a dimension, cells
// decide, empty ones included, and rows holding no cell add nothing. A row-only dimension such as
// 1:4 sets only the rows, and a bare row number as the single corner is ignored.
TEST(Extents, FromDimensionElseFromStoredCells) {
  struct Case {
    std::string name, body;
    // Counts, not zero-based indexes: row 10 of the sheet gives maxRow 10.
    std::uint64_t maxRow, maxCol;
  } cases[] = {
      {"second corner counts from A1",
       "<dimension ref=\"B2:D10\"/><sheetData>" + rows(1) + "</sheetData>", 10, 4},
      {"dimension below the stored rows",
       "<dimension ref=\"A1:D3\"/><sheetData>" + rows(10) + "</sheetData>", 3, 4},
      {"no rows at all", "<dimension ref=\"A1:Z99\"/><sheetData/>", 0, 0},
      {"no sheet data", "<dimension ref=\"A1:Z99\"/>", 0, 0},
      {"rows without cells keep the dimension",
       "<dimension ref=\"A1:C4\"/><sheetData><row r=\"1\"/></sheetData>", 4, 3},
      {"single-corner dimension",
       "<dimension ref=\"A1\"/><sheetData><row r=\"5\"><c r=\"C5\"/></row></sheetData>", 5, 3},
      {"cells only, empty ones included",
       "<sheetData><row r=\"2\"><c r=\"D2\"><v>1</v></c></row><row r=\"3\"><c r=\"B3\"/></row>"
       "</sheetData>",
       3, 4},
      {"empty rows do not count",
       "<sheetData><row r=\"1\"><c r=\"B1\"><v>1</v></c></row><row r=\"9\"/></sheetData>", 1, 2},
      {"rows without cells and no dimension", "<sheetData><row r=\"3\"/></sheetData>", 0, 0},
      {"the last dimension holds",
       "<dimension ref=\"A1:B2\"/><dimension ref=\"A1:C3\"/>"
       "<sheetData><row/></sheetData>",
       3, 3},
      // LibreOffice writes the dimension of a sheet without cells as rows alone.
      {"row-only dimension: rows from it, columns from the cells",
       "<dimension ref=\"1:4\"/><sheetData><row r=\"1\"><c r=\"B1\"><v>1</v></c></row>"
       "</sheetData>",
       4, 2},
      {"row-only second corner after a cell corner",
       "<dimension ref=\"A1:6\"/><sheetData><row r=\"2\"><c r=\"C2\"/></row></sheetData>", 6,
       3},
      {"row-only single corner counts as none",
       "<dimension ref=\"7\"/><sheetData><row r=\"2\"><c r=\"C2\"/></row></sheetData>", 2, 3},
      {"dimension after the cells",
       "<sheetData>" + rows(2) +
           "</sheetData>"
           "<dimension ref=\"A1:E7\"/>",
       7, 5},
  };
  for (const Case& c : cases) {
    auto book = openBuilt(oneSheet(c.body));
    // ASSERT ends the whole test at the first case that fails to open, so later cases go unchecked
    // until it passes. The case name and error text show which case failed.
    ASSERT_TRUE(book.ok()) << c.name << ": " << book.error();
    // at(0) rather than [0], so a workbook opened with no sheets fails through an exception
    // instead of reading out of range.
    const xlsx::Worksheet& sheet = book.value().sheets().at(0);
    EXPECT_EQ(sheet.maxRow(), c.maxRow) << c.name;
    EXPECT_EQ(sheet.maxCol(), c.maxCol) << c.name;
  }
}

// Dimension and merge-cell references that cannot be parsed surface only as the generic text. Cell
// references, data validations, row spans and row numbers each quote the offending text, and the
// spans messages end in a newline. Numbers stop at 4294967295: one more fails for a row, a cell
// row and a row-only dimension alike.
TEST(LayoutErrors, ReferencesThatMakeTheOpenFail) {
  const std::string unexpected = "unexpected error";
  // Puts the attributes on one cell in row r="1", so only the cell reference under test can fail.
  auto cell = [](const std::string& attrs) {
    return "<sheetData><row r=\"1\"><c " + attrs + "><v>1</v></c></row></sheetData>";
  };
  struct Case {
    std::string body, error;
  } cases[] = {
      {"<dimension ref=\"A1:D\"/>", unexpected},
      {"<dimension ref=\"A:D\"/>", unexpected},
      {"<dimension ref=\"\"/>", unexpected},
      {"<dimension/>", unexpected},
      {"<dimension ref=\"B\"/>", unexpected},
      {"<dimension ref=\"A1:B2:C3\"/>", unexpected},
      {"<dimension ref=\"0:4\"/>", unexpected},
      {"<dimension ref=\"1:4294967296\"/>", unexpected},
      {"<dimension ref=\"1:x\"/>", unexpected},
      {cell("r=\"B\""), unexpected},
      {cell("r=\"\""), unexpected},
      {cell("r=\"12\""), "invalid cell reference \"12\""},
      {cell("r=\"A0\""), "invalid cell reference \"A0\""},
      {cell("r=\"A1x\""), "invalid cell reference \"A1x\""},
      {cell("r=\"$A$1\""), "invalid cell reference \"$A$1\""},
      {cell("r=\"A4294967296\""), "invalid cell reference \"A4294967296\""},
      {cell("r=\"ZZZZZZZZ1\""), "invalid cell reference \"ZZZZZZZZ1\""},
      {"<mergeCells><mergeCell ref=\"A1:B\"/></mergeCells>", unexpected},
      {"<mergeCells><mergeCell ref=\"\"/></mergeCells>", unexpected},
      {"<dataValidations><dataValidation sqref=\"A:A\"/></dataValidations>",
       "data validation cell reference \"A\" has no row number"},
      {"<dataValidations><dataValidation sqref=\"A1 C\"/></dataValidations>",
       "data validation cell reference \"C\" has no row number"},
      {"<dataValidations><dataValidation sqref=\"\"/></dataValidations>",
       "data validation cell reference \"\" has no row number"},
      {"<dataValidations><dataValidation sqref=\"1:1\"/></dataValidations>",
       "data validation invalid cell reference \"1\""},
      {"<sheetData><row r=\"1\" spans=\"1:x\"/></sheetData>",
       "Invalid range (not integer in upper bound) 1:x\n"},
      {"<sheetData><row r=\"1\" spans=\"5\"/></sheetData>",
       "Invalid range (not integer in upper bound) 5\n"},
      {"<sheetData><row r=\"1\" spans=\"\"/></sheetData>",
       "Invalid range (not integer in upper bound) \n"},
      {"<sheetData><row r=\"1\" spans=\"a:3\"/></sheetData>",
       "Invalid range (not integer in lower bound) a:3\n"},
      {"<sheetData><row r=\"x\"/></sheetData>", "invalid row number \"x\""},
      {"<sheetData><row r=\"0\"/></sheetData>", "invalid row number \"0\""},
      {"<sheetData><row r=\"4294967296\"/></sheetData>", "invalid row number \"4294967296\""},
  };
  // openError gives "opened" on success, so a body that is wrongly accepted shows up as that text
  // against the expected error, with the body printed.
  for (const Case& c : cases) EXPECT_EQ(openError(oneSheet(c.body)), c.error) << c.body;
}

// Limits met exactly are accepted: a lowercase column, row 4294967295 in both a row and a cell
// reference, signed spans, a single-corner merge and sqref items split by two spaces. The extents
// still follow the dimension, 1048576 by 16384 for XFD1048576, though a stored row lies far past
// it.
TEST(LayoutErrors, AcceptedReferences) {
  const std::string body =
      "<dimension ref=\"b2:XFD1048576\"/>"
      "<sheetData><row r=\"4294967295\" spans=\"1:16384\"><c r=\"A4294967295\"/></row>"
      "<row r=\"1\" spans=\"-1:+3\"/></sheetData>"
      "<mergeCells><mergeCell ref=\"A1:C3\"/><mergeCell ref=\"D4\"/></mergeCells>"
      "<dataValidations><dataValidation sqref=\"A1  B2:C3\"/></dataValidations>";
  auto book = openBuilt(oneSheet(body));
  ASSERT_TRUE(book.ok()) << book.error();
  EXPECT_EQ(book.value().sheets()[0].maxRow(), 1048576u);
  EXPECT_EQ(book.value().sheets()[0].maxCol(), 16384u);
}

// A dimension inside sheetPr, validations, rows and cells inside extLst, and a mergeCell directly
// under sheetData would each fail the open in their own place, yet here they are skipped. The v
// inside the cell's extLst does not replace the cell's value, so A1 reads 1, not 2.
TEST(LayoutErrors, ElementsOutsideTheirPlaceAreIgnored) {
  const std::string body =
      "<sheetPr><dimension ref=\"\"/></sheetPr>"
      "<extLst><ext><dataValidations><dataValidation sqref=\"A:A\"/></dataValidations></ext>"
      "<row r=\"x\"/><c r=\"B\" t=\"bogus\"/></extLst>"
      "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v><extLst><v>2</v></extLst></c></row>"
      "<mergeCell ref=\"\"/></sheetData>";
  auto book = openBuilt(oneSheet(body));
  ASSERT_TRUE(book.ok()) << book.error();
  EXPECT_EQ(book.value().sheets()[0].cell(0, 0), "1");
}

}  // namespace
}  // namespace sheetgen::testing
