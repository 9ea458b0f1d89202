// The dump tool's command line and its text form: one line per row, for people and for git.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/xlsx_builder.h"
#include "tools/tool_run.h"

namespace sheetgen::testing {
namespace {

// Each test gets its own TempDir, dir, and builds the workbooks it dumps inside it.
class SheetdumpTextTest : public ::testing::Test {
 protected:
  TempDir dir;
};

// Rows print with spreadsheet numbering from 1, prefixed by the sheet name, and empty rows print
// nothing. The third row {"", "", "", "note"} gives "item:3" followed by three empty fields, then
// "note". The sheet "empty" adds no line. Tab, line feed, carriage return and backslash come out
// escaped as \t, \n, \r and \\, so each row stays on one line and its fields stay apart.
TEST_F(SheetdumpTextTest, RowsAreNumberedAsSpreadsheetsAndEmptyCellsKeepTheirPlace) {
  const std::string path = dir / "items.xlsx";
  XlsxBuilder()
      .sheet("item", grid({{"int", "", "string"},
                           {},
                           {"", "", "", "note"},
                           {"1", "tab\there", "line\nbreak\r\nend", "back\\slash"}}))
      .sheet("empty", "<sheetData/>")
      .sheet("far",
             "<sheetData><row r=\"7\"><c r=\"C7\" t=\"inlineStr\"><is><t>x</t></is></c>"
             "</row></sheetData>")
      .writeTo(path);

  // With one workbook named, the lines carry no file path; compare the next test.
  const ToolRun run = runSheetdump({"--text", path});

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(lines(run.out), (std::vector<std::string>{
                                "item:1\tint\t\tstring",
                                "item:3\t\t\t\tnote",
                                "item:4\t1\ttab\\there\tline\\nbreak\\r\\nend\tback\\\\slash",
                                "far:7\t\t\tx",
                            }));
}

// Workbook a is named twice, around the broken one. Both dumps of a appear, so a failed file does
// not stop the run and names are not merged.
TEST_F(SheetdumpTextTest, SeveralFilesPrefixEachLineAndAFailedFileGoesToStandardError) {
  const std::string a = dir / "a.xlsx", broken = dir / "b.xlsx";
  XlsxBuilder().sheet("s", grid({{"1", "2"}})).writeTo(a);
  writeFile(broken, "not a zip archive");

  const ToolRun run = runSheetdump({"--text", a, broken, a});

  // Status 1 means a workbook could not be read; the command-line errors below use 2 instead.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(lines(run.out), (std::vector<std::string>{a + ":s:1\t1\t2", a + ":s:1\t1\t2"}));
  EXPECT_EQ(run.err, "sheetdump: " + broken + ": zip: not a valid zip file\n");
}

// What each command line does before any workbook is read.
TEST_F(SheetdumpTextTest, CommandLine) {
  // A workbook file whose name starts with a dash, to check that "--" ends the options.
  const std::string dashed = dir / "-x.xlsx";
  XlsxBuilder().sheet("s", grid({{"v"}})).writeTo(dashed);
  const ToolRun help = runSheetdump({"-h"});
  ASSERT_EQ(help.status, 0);
  // The usage text from -h becomes the expected text in the cases below, so they check where it
  // appears rather than its wording again.
  const std::string& usage = help.out;
  EXPECT_TRUE(usage.starts_with("usage: sheetdump [--text] [--] FILE...\n")) << usage;
  EXPECT_NE(usage.find("count from 0: cell A1 is [0,0,...]"), std::string::npos) << usage;

  // -h anywhere on the line prints usage and exits 0, even beside --text and a file name. Naming
  // no workbook, or an unknown option, prints the error and then the usage on standard error, with
  // status 2.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"--text", "-h", "x.xlsx"}, 0, usage, ""},
      {{}, 2, "", "sheetdump: no workbook named\n" + usage},
      {{"--text"}, 2, "", "sheetdump: no workbook named\n" + usage},
      {{"-x", "a.xlsx"}, 2, "", "sheetdump: unknown option -x\n" + usage},
      {{"--text", "--", dashed}, 0, "s:1\tv\n", ""},
  };
  for (const Case& c : cases) {
    const ToolRun run = runSheetdump(c.args);
    // The first argument labels each failure, or "(none)" for an empty command line.
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(run.status, c.status) << shown;
    EXPECT_EQ(run.out, c.out) << shown;
    EXPECT_EQ(run.err, c.err) << shown;
  }
}

}  // namespace
}  // namespace sheetgen::testing
