// The dump tool, run as a program on workbooks built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/xlsx_builder.h"
#include "tools/tool_run.h"

namespace sheetgen::testing {
namespace {

// The fixture only owns a temporary directory for the workbooks that each test writes.
class SheetdumpTest : public ::testing::Test {
 protected:
  TempDir dir;
};

// Each cell prints as [row, col, text] counting from 0, and empty cells are left out; column C of
// item has no entries. maxRow and maxCol follow the declared dimension A1:E9, giving 9 and 5 for
// itemDrop even though only B1 holds x. A worksheet with no data still gets a line.
TEST_F(SheetdumpTest, OneLinePerWorksheetWithNonEmptyCellsRowMajor) {
  const std::string path = dir / "items.xlsx";
  XlsxBuilder()
      .sheet("item", grid({{"int", "string", "", "[]int"},
                           {"编号", "名称\n第二行", "", ""},
                           {"id", "name", "", "dropIds"},
                           {"all", "s", "", "c"},
                           {"1", "say \"hi\" \\ \ttab\rcr", "", "1,2,3"}}))
      .sheet("itemDrop", "<dimension ref=\"A1:E9\"/>" + grid({{"", "x"}}))
      .sheet("empty", "<sheetData/>")
      .writeTo(path);

  const ToolRun run = runSheetdump({path});

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Every line starts with the same file key, followed by the sheet or the error.
  const std::string file = "{\"file\":\"" + path + "\",";
  EXPECT_EQ(lines(run.out),
            (std::vector<std::string>{
                file + "\"sheet\":\"item\",\"maxRow\":5,\"maxCol\":4,\"cells\":["
                       "[0,0,\"int\"],[0,1,\"string\"],[0,3,\"[]int\"],"
                       "[1,0,\"编号\"],[1,1,\"名称\\n第二行\"],"
                       "[2,0,\"id\"],[2,1,\"name\"],[2,3,\"dropIds\"],"
                       "[3,0,\"all\"],[3,1,\"s\"],[3,3,\"c\"],"
                       "[4,0,\"1\"],[4,1,\"say \\\"hi\\\" \\\\ \\ttab\\rcr\"],[4,3,\"1,2,3\"]]}",
                file + "\"sheet\":\"itemDrop\",\"maxRow\":9,\"maxCol\":5,\"cells\":[[0,1,\"x\"]]}",
                file + "\"sheet\":\"empty\",\"maxRow\":0,\"maxCol\":0,\"cells\":[]}",
            }));
}

TEST_F(SheetdumpTest, FailedOpenGivesErrorLineAndGoesOnWithStatusOne) {
  // Each argument gives its own line, in argument order, including the repeated good workbook. One
  // failed open is enough to make the status 1.
  const std::string good = dir / "a.xlsx", notZip = dir / "b.xlsx", missing = dir / "c.xlsx";
  XlsxBuilder().sheet("a", grid({{"1"}})).writeTo(good);
  writeFile(notZip, "this is not a zip archive");

  const ToolRun run = runSheetdump({notZip, good, missing, good});

  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> got = lines(run.out);
  ASSERT_EQ(got.size(), 4u) << run.out;
  const std::string goodLine =
      "{\"file\":\"" + good +
      "\",\"sheet\":\"a\",\"maxRow\":1,\"maxCol\":1,\"cells\":[[0,0,\"1\"]]}";
  EXPECT_EQ(got[0], "{\"file\":\"" + notZip + "\",\"error\":\"zip: not a valid zip file\"}");
  EXPECT_EQ(got[1], goodLine);
  // The missing file's error text comes from the system, so only its start is fixed, and the file
  // name is required to appear after the "error" key.
  EXPECT_TRUE(got[2].starts_with("{\"file\":\"" + missing + "\",\"error\":\"")) << got[2];
  EXPECT_NE(got[2].find("c.xlsx", got[2].find("\"error\"")), std::string::npos) << got[2];
  EXPECT_EQ(got[3], goodLine);
}

TEST_F(SheetdumpTest, FileNameBytesAreEscapedAndInvalidUtf8Replaced) {
  // This name contains a quote, a backslash, the byte 0xff (invalid UTF-8), one valid 3-byte UTF-8
  // character and the control byte 0x01. No such file exists, so the one line printed is an error
  // line with status 1.
  const std::string name = "q\"b\\\xff\xe4\xb8\xad\x01.xlsx";
  const ToolRun run = runSheetdump({dir / name});

  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> got = lines(run.out);
  ASSERT_EQ(got.size(), 1u) << run.out;
  const std::string escaped = "q\\\"b\\\\\\ufffd\xe4\xb8\xad\\u0001.xlsx";
  EXPECT_TRUE(got[0].starts_with("{\"file\":\"" + std::string(dir.path()) + "/" + escaped + "\","))
      << got[0];
  // No byte below 0x20 and no 0xff may appear raw anywhere in the line.
  for (unsigned char ch : got[0]) {
    EXPECT_TRUE(ch >= 0x20 && ch != 0xff) << "raw byte " << int(ch) << " in " << got[0];
  }
}

// An open that succeeds with no worksheet prints nothing and still gives status 0.
TEST_F(SheetdumpTest, WorkbookWithoutWorksheetsPrintsNothing) {
  const std::string path = dir / "charts.xlsx";
  // A worksheet part that the sheet list does not name, so the open succeeds with no worksheet.
  XlsxBuilder().chartSheet("chart1").part("xl/worksheets/spare.xml", "<worksheet/>").writeTo(path);

  const ToolRun run = runSheetdump({path});

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

// With 5000 rows and the middle column empty, each row gives two cells. The whole output must be a
// single line with one final newline.
TEST_F(SheetdumpTest, LargeSheetStaysOneIntactLine) {
  std::vector<std::vector<std::string>> rows;
  std::string expected = "{\"file\":\"" + std::string(dir / "big.xlsx") +
                         "\",\"sheet\":\"big\",\"maxRow\":5000,\"maxCol\":3,\"cells\":[";
  for (int r = 0; r < 5000; ++r) {
    rows.push_back({"r" + std::to_string(r), "", "文本\"" + std::to_string(r)});
    if (r > 0) expected += ",";
    expected += "[" + std::to_string(r) + ",0,\"r" + std::to_string(r) + "\"],[" +
                std::to_string(r) + ",2,\"文本\\\"" + std::to_string(r) + "\"]";
  }
  expected += "]}\n";
  XlsxBuilder().sheet("big", grid(rows)).writeTo(dir / "big.xlsx");

  const ToolRun run = runSheetdump({dir / "big.xlsx"});

  EXPECT_EQ(run.status, 0);
  // Compared with == so that a failure does not print the whole expected and actual output; only
  // the two sizes are reported.
  EXPECT_TRUE(run.out == expected)
      << "output differs; size " << run.out.size() << " expected " << expected.size();
}

// A shared string of 48 MiB under an address-space limit: too little memory to read it gives an
// error line and status 1; enough to read it (but not to hold its JSON line as well) gives the
// cell, written out a piece at a time. Neither may end in an abort.
TEST_F(SheetdumpTest, RunningOutOfMemoryIsAnErrorAndHugeCellsAreWrittenInPieces) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit here";
#endif
  // 48u << 20 is 50331648 bytes, all of them 'x'.
  const std::string text(48u << 20, 'x');
  const std::string path = dir / "huge.xlsx";
  XlsxBuilder()
      .sheet("s", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData>")
      .sharedStrings({text})
      .writeTo(path);
  const std::string head = "{\"file\":\"" + path + "\",";
  struct Case {
    int limitMiB, status;
    std::string out;
  } cases[] = {
      {40, 1, head + "\"error\":\"out of memory\"}\n"},
      {96, 0,
       head + "\"sheet\":\"s\",\"maxRow\":1,\"maxCol\":1,\"cells\":[[0,0,\"" + text + "\"]]}\n"},
  };
  for (const Case& c : cases) {
    // prlimit takes --as in bytes, so the limit in MiB is shifted by 20; for example, 40 MiB is
    // 41943040 bytes, which is less than the string alone.
    const ToolRun run = runSheetdump(
        {path}, {"/usr/bin/prlimit", "--as=" + std::to_string(c.limitMiB << 20), "--"});
    EXPECT_EQ(run.status, c.status) << c.limitMiB << " MiB: " << run.err;
    // Only the first 200 bytes are printed on failure, so a mismatch does not print the 48 MiB
    // line.
    EXPECT_TRUE(run.out == c.out) << c.limitMiB << " MiB: " << run.out.substr(0, 200);
  }
}

}  // namespace
}  // namespace sheetgen::testing
