// Merged ranges over data cells: each covered cell of a field's column in a data row is a
// finding of its own, beside whatever else the cell is found to be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/report.h"
#include "check/workbook_check.h"
#include "support/xlsx_builder.h"

namespace sheetgen::testing {
namespace {

// Columns: A id (int, all), B debug (int, client only: no field), C name (string, s), D a
// column without a type (no field).
const std::string kDescriptors = textRow(1, {"int", "int", "string"}) +
                                 textRow(2, {"编号", "调试", "名称", "备注"}) +
                                 textRow(3, {"id", "debug", "name", "note"}) +
                                 textRow(4, {"all", "c", "s"});

// Builds a one-sheet workbook named item from the shared descriptor rows plus the given data rows
// and merges, then checks it. Each finding comes back as one line, with the temp path replaced by
// items.xlsx so the expectations do not depend on the directory.
std::vector<std::string> findingsOf(const std::string& data, const std::string& merges,
                                    const std::string& dimension = "") {
  TempDir dir;
  const std::string path = (dir / "items.xlsx").string();
  XlsxBuilder()
      .sheet("item", dimension + "<sheetData>" + kDescriptors + data +
                         "</sheetData><mergeCells>" + merges + "</mergeCells>")
      .writeTo(path);
  const check::DeclaredTypes declared;
  // run holds only the address of declared, so the empty map must stay alive through
  // checkWorkbook.
  const check::RunContext run{(dir / "cfg").string(), "int,string", "cfg", &declared, true, ""};
  std::vector<std::string> lines;
  for (const check::Finding& f : check::checkWorkbook(run, "items.xlsx", path).findings) {
    // Only lines about the workbook file have its temp path cut down to items.xlsx; lines about
    // any other file are kept whole.
    lines.push_back(f.file == path ? "items.xlsx" + check::findingLine(f).substr(path.size())
                                   : check::findingLine(f));
  }
  return lines;
}

// Appended to every covered-cell finding after the range, or after "which shows" when the
// top-left's text is known.
constexpr const char* kAdvice =
    ": Start loads the value of this cell, not the merged one; unmerge and fill every cell";

TEST(MergedCells, CoveredCellsOfFieldColumnsInDataRows) {
  const std::string advice = kAdvice;
  // Rows 5 and 6 of every case; the merges differ.
  const std::string rows56 =
      "<row r=\"5\"><c r=\"A5\"><v>7</v></c><c r=\"B5\"><v>1</v></c>"
      "<c r=\"C5\" t=\"inlineStr\"><is><t>potion</t></is></c></row>"
      "<row r=\"6\"><c r=\"C6\" t=\"inlineStr\"><is><t>sword</t></is></c></row>";
  // Findings come in row-major order over covered cells, skipping the top-left and any column
  // without a field. For A5:C6 that leaves C5, A6 and C6: A5 is the top-left and column B is
  // client-only.
  struct Case {
    std::string name, data, merges;
    std::vector<std::string> want;
    // An optional dimension element placed before sheetData. The last two cases show it neither
    // limits nor extends the rows read: rows past the last that holds text are skipped even inside
    // A1:D9, and row 6 is read past A1:D5.
    std::string dimension = "";
  } cases[] = {
      {"vertical merge in a field column: the covered cell loads empty", rows56,
       "<mergeCell ref=\"A5:A6\"/>",
       {"items.xlsx: item!A6: field id (int) \"\": merged into A5:A6, which shows \"7\"" + advice}},
      {"horizontal merge from a client-only column over a field and an untyped column", rows56,
       "<mergeCell ref=\"B5:D5\"/>",
       {"items.xlsx: item!C5: field name (string) \"potion\": merged into B5:D5, which shows "
        "\"1\"" + advice}},
      {"a block over two fields: every cell but the top-left, row by row", rows56,
       "<mergeCell ref=\"A5:C6\"/>",
       {"items.xlsx: item!C5: field name (string) \"potion\": merged into A5:C6, which shows "
        "\"7\"" + advice,
        "items.xlsx: item!A6: field id (int) \"\": merged into A5:C6, which shows \"7\"" + advice,
        "items.xlsx: item!C6: field name (string) \"sword\": merged into A5:C6, which shows "
        "\"7\"" + advice}},
      {"merges within the descriptor rows, and over columns of no field", rows56,
       "<mergeCell ref=\"C2:D2\"/><mergeCell ref=\"A1:A2\"/><mergeCell ref=\"D5:D6\"/>"
       "<mergeCell ref=\"B5:B6\"/>",
       {}},
      {"a range of one cell", rows56, "<mergeCell ref=\"A6\"/><mergeCell ref=\"C5:C5\"/>", {}},
      {"a range from the descriptor rows into the data rows", rows56,
       "<mergeCell ref=\"D2:D6\"/><mergeCell ref=\"C4:C5\"/>",
       {"items.xlsx: item!C5: field name (string) \"potion\": merged into C4:C5, which shows "
        "\"s\"" + advice}},
      {"a covered cell that holds a value keeps its other findings",
       "<row r=\"5\"><c r=\"A5\"><v>7</v></c></row><row r=\"6\"><c r=\"A6\" t=\"inlineStr\">"
       "<is><t>x</t></is></c></row><row r=\"7\"><c r=\"A7\"><v>9</v></c></row>",
       "<mergeCell ref=\"A5:A7\"/>",
       {"items.xlsx: item!A6: field id (int) \"x\": Start fails: cannot convert to int: invalid "
        "syntax; fix the cell",
        "items.xlsx: item!A6: field id (int) \"x\": merged into A5:A7, which shows \"7\"" + advice,
        "items.xlsx: item!A7: field id (int) \"9\": merged into A5:A7, which shows \"7\"" + advice}},
      {"a top-left whose text is not predicted is not quoted",
       "<row r=\"5\"><c r=\"C5\" s=\"x\"><v>1</v></c></row>"
       "<row r=\"6\"><c r=\"A6\"><v>1</v></c></row>",
       "<mergeCell ref=\"C5:C6\"/>",
       {"items.xlsx: item!C6: field name (string) \"\": merged into C5:C6" + advice,
        "items.xlsx: item!C: field name (string): 1 cell not checked, the first in row 5: "
        "the cell's style attribute is not a number"}},
      {"rows past the last that holds a text are not read", rows56, "<mergeCell ref=\"A6:A9\"/>",
       {}, "<dimension ref=\"A1:D9\"/>"},
      {"a row past the dimension is read", rows56, "<mergeCell ref=\"A5:A6\"/>",
       {"items.xlsx: item!A6: field id (int) \"\": merged into A5:A6, which shows \"7\"" + advice},
       "<dimension ref=\"A1:D5\"/>"},
  };
  // The covered-cell text quotes what the top-left shows, even from a descriptor row (C4:C5 shows
  // "s"), and leaves out the quote when that cannot be predicted. A covered cell's other findings
  // come first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(findingsOf(c.data, c.merges, c.dimension), c.want);
  }
}

// A range over a whole sheet lists a bounded number of cells, and counts the rest.
TEST(MergedCells, ManyCoveredCellsAreCountedPastTheListed) {
  std::string data;
  // Rows 5 to 604, each holding its own number in column A: 600 data rows.
  for (int row = 5; row <= 604; ++row) {
    data += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" +
            std::to_string(row) + "</v></c></row>";
  }
  // The merge reaches the sheet's last possible row, yet covered cells stop at row 604, the last
  // row that holds text.
  const std::vector<std::string> got = findingsOf(data, "<mergeCell ref=\"A5:C1048576\"/>");
  // 600 rows of two fields, less the top-left: 1199 covered cells.
  ASSERT_EQ(got.size(), 1001u);
  // The first listed cell is C5, not A6, because listing goes row by row and B is not a field; A5
  // shows "5".
  EXPECT_EQ(got[0], "items.xlsx: item!C5: field name (string) \"\": merged into A5:C1048576, "
                    "which shows \"5\"" + std::string(kAdvice));
  // The summary counts the unlisted cells and gives the advice once for all of them.
  EXPECT_EQ(got[1000], "items.xlsx: item: 199 more covered cells of merged ranges in data rows "
                       "not listed: Start loads the value of each such cell, not the merged one; "
                       "unmerge and fill every cell");
}

}  // namespace
}  // namespace sheetgen::testing
