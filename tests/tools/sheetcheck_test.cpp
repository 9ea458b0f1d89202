// sheetcheck run as a program on workbook directories built in code: what it finds, how it
// prints it, its exit status, and its command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/xlsx_builder.h"
#include "tools/tool_run.h"

namespace sheetgen::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Number formats for the data cells: s="1" the built-in format 0, s="2" the built-in 0%.
const std::string kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"1\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"9\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>";

// A workbook directory and the package directory of objs.go beside it.
class SheetcheckTest : public ::testing::Test {
 protected:
  // Creates dir/cfg before any test runs, so that -savePath always names an existing directory.
  // The faults test later expects this directory to stay empty, and the custom-type test removes
  // and recreates it between cases.
  SheetcheckTest() { std::filesystem::create_directories(dir / "cfg"); }

  // Builds the shared command line and puts the extra flags after it, so args({"--json"}) gives
  // seven arguments. -readPath is the whole tables directory, so every workbook a test has written
  // there is read in the same run. The type list has no `in`, and the config sheet of
  // faultyWorkbook declares that type.
  std::vector<std::string> args(const std::vector<std::string>& more = {}) {
    std::vector<std::string> all = {"-readPath", dir / "tables", "-savePath", dir / "cfg",
                                    "-allType", "int,int64,string,[]int,IntSlice"};
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }

  // Creates dir/tables on demand and returns the path of a workbook in it. It writes no file
  // itself; the caller writes the workbook to that path.
  std::string tables(const std::string& name) {
    std::filesystem::create_directories(dir / "tables");
    return dir / "tables" / name;
  }

  // items.xlsx: a worksheet whose every cell loads as it shows.
  std::string cleanWorkbook() {
    // Rows 1 to 4 hold the descriptors: types, a label row, field names and sides. The two data
    // rows of three columns are the 6 cells that the clean summaries count, and the empty drops
    // cell is counted too.
    const std::string path = tables("items.xlsx");
    XlsxBuilder()
        .sheet("item", grid({{"int", "string", "[]int"},
                             {"编号", "名称", "掉落"},
                             {"id", "name", "drops"},
                             {"all", "s", "s"},
                             {"1001", "Small potion", "1,2"},
                             {"1002", "Iron sword", ""}}))
        .writeTo(path);
    // Tests that only need a clean workbook beside others ignore this path; the usage test passes
    // it to --cells-as.
    return path;
  }

  // monsters.xlsx: a worksheet sheetgen refuses (a type cell `in`, a side `x`) and one whose
  // data cells go wrong in Start, one fault per column of row 5.
  std::string faultyWorkbook() {
    // Row 5 holds one fault in each column from B to F, while A5 is a valid id. In C5 (style 1,
    // format 0), a 16-digit number is stored as a number. D5 (style 2, format 0%) holds 0.25,
    // shown as 25%. E5 has a formula and no cached value. F5 lies in a column whose type IntSlice
    // has no declaration in cfg.
    const std::string path = tables("monsters.xlsx");
    const std::string data =
        "<row r=\"5\"><c r=\"A5\"><v>1</v></c>"
        "<c r=\"B5\" t=\"inlineStr\"><is><t>abc</t></is></c>"
        "<c r=\"C5\" s=\"1\"><v>1234567890123456</v></c>"
        "<c r=\"D5\" s=\"2\"><v>0.25</v></c>"
        "<c r=\"E5\"><f>A5*2</f></c>"
        "<c r=\"F5\" t=\"inlineStr\"><is><t>1,2</t></is></c></row>";
    // The config sheet has no data rows. Its faults are in the descriptors: the type `in` at B1
    // and the side `x` at C4, both reported with class sheetgen. The styles part supplies the
    // s="1" and s="2" formats that the monster cells refer to.
    XlsxBuilder()
        .sheet("config", grid({{"int", "in", "int"},
                               {"", "", ""},
                               {"id", "count", "level"},
                               {"all", "s", "x"}}))
        .sheet("monster",
               "<sheetData>" +
                   textRow(1, {"int", "int", "int64", "int", "int", "IntSlice"}) +
                   textRow(2, {"编号", "生命", "长编号", "比例", "攻击", "技能"}) +
                   textRow(3, {"id", "hp", "bigId", "rate", "atk", "skills"}) +
                   textRow(4, {"all", "s", "s", "s", "s", "s"}) + data + "</sheetData>")
        .part("xl/styles.xml", kStyles)
        .writeTo(path);
    // The caller uses this path as the file name in the expected lines and JSON objects.
    return path;
  }

  // Each test gets its own temporary directory through this fixture member, so workbooks from one
  // test never reach another test's run.
  TempDir dir;
};

// A finding as both forms print it: its message whole, or its beginning only where the message
// goes on with sheetgen's explanation or the runtime's advice.
struct Expected {
  // The cell may be a column letter alone ("F") when the finding is about a whole column.
  std::string sheet, cell;
  // A row of 0 prints as null in JSON and stands for a column-level finding. When the row is 0,
  // lineOf and jsonOf leave out the cell text.
  int row, col;  // from 1; 0 for none
  // The kind is the finding's class; the text is the cell as loaded or shown, not as stored.
  std::string field, type, text, kind, message;
  // When this is false, only the start of the printed line or object is compared, because the
  // tool's message goes on past what is written here.
  bool whole;
};

// The line form of a finding in `file`.
std::string lineOf(const std::string& file, const Expected& e) {
  // Assembles "file: sheet!cell: field f (type) "text": message" and drops the parts whose fields
  // are empty. For example, the config B1 finding has no field, so it prints as "path: config!B1:
  // sheetgen refuses…". The column finding F has row 0, so it prints as "path: monster!F: field
  // skills (IntSlice): no .go file…" with no quoted text.
  std::string line = file + ":";
  if (!e.sheet.empty()) line += " " + e.sheet + (e.cell.empty() ? "" : "!" + e.cell) + ":";
  if (!e.field.empty()) line += " field " + e.field + " (" + e.type + ")";
  if (!e.field.empty() && e.row != 0) line += " \"" + e.text + "\"";
  if (!e.field.empty()) line += ":";
  return line + " " + e.message;
}

// JSON text of a string whose only characters to escape are quotes and backslashes.
std::string quoted(const std::string& text) {
  // Escapes only " and \, so for example say "hi" becomes "say \"hi\"". Expected strings given to
  // it must not contain control characters.
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

// An empty string stands for an absent value and prints as JSON null.
std::string orNull(const std::string& text) { return text.empty() ? "null" : quoted(text); }
// A zero stands for an absent row or column, which works because real rows and columns count from
// 1.
std::string orNull(int number) { return number == 0 ? "null" : std::to_string(number); }

// The keys come in a fixed order that the tool's output must match byte for byte. Text is null
// under the same rule as in lineOf: it is quoted only when there is both a row and a field.
std::string jsonOf(const std::string& file, const Expected& e) {
  return "{\"file\":" + quoted(file) + ",\"sheet\":" + orNull(e.sheet) + ",\"cell\":" +
         orNull(e.cell) + ",\"row\":" + orNull(e.row) + ",\"col\":" + orNull(e.col) +
         ",\"field\":" + orNull(e.field) + ",\"type\":" + orNull(e.type) +
         ",\"text\":" + (e.row != 0 && !e.field.empty() ? quoted(e.text) : "null") +
         ",\"class\":" + quoted(e.kind) +
         ",\"message\":" + quoted(e.message) + "}";
}

// Nothing is written here, just as in the faults test; the only output is one summary line, and
// its form depends on --json.
TEST_F(SheetcheckTest, CleanWorkbooksGiveOnlyTheSummaryAndStatusZero) {
  cleanWorkbook();
  struct Case {
    std::vector<std::string> more;
    std::string out;
  } cases[] = {
      {{}, "sheetcheck: 0 findings in 1 workbook, 1 worksheet, 6 cells checked\n"},
      {{"--json"}, "{\"summary\":{\"findings\":0,\"unchecked\":0,\"workbooks\":1,\"sheets\":1,\"cells\":6}}\n"},
  };
  for (const Case& c : cases) {
    // Names the extra flags in a failure message, so a failure shows whether the text form or the
    // JSON form broke.
    SCOPED_TRACE(::testing::PrintToString(c.more));
    const ToolRun run = runSheetcheck(args(c.more));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

// Every kind of fault of the faulty workbook, in scan order, in both forms, then the summary.
TEST_F(SheetcheckTest, FaultsAreFindingsInBothFormsAndStatusOne) {
  // The clean workbook is read as well, so the summary counts 2 workbooks and 3 worksheets (item,
  // config, monster). None of the findings comes from it.
  cleanWorkbook();
  const std::string file = faultyWorkbook();
  const std::string cfg = dir / "cfg";
  // Findings are listed in the order the tool prints them: config before monster, and the monster
  // columns from left to right. The expected C5 text is the loaded value, rounded to 15
  // significant digits, not the stored one. D5 is the shown 25%, and E5 is empty because the
  // formula has no value.
  const Expected expected[] = {
      {"config", "B1", 1, 2, "", "", "", "sheetgen",
       "sheetgen refuses the run: fileName:\"monsters.xlsx\" is err:CheckType|struct:\"config\" "
       "dataType:\"in\" is not in provide "
       "dataType (",
       false},
      {"config", "C4", 4, 3, "", "", "", "sheetgen",
       "sheetgen refuses the run: fileName:\"monsters.xlsx\" is err:SplicingData|value[3]:\"x\" "
       "is not in s,c,all (", false},
      {"monster", "B5", 5, 2, "hp", "int", "abc", "refused",
       "Start fails: cannot convert to int: invalid syntax; fix the cell", true},
      {"monster", "C5", 5, 3, "bigId", "int64", "1234567890123460", "long-number",
       "loads 1234567890123460, though the cell holds \"1234567890123456\": a number cell keeps "
       "15 significant digits; store it as a text cell (Text format, or a leading apostrophe)",
       true},
      {"monster", "D5", 5, 4, "rate", "int", "25%", "refused",
       "Start fails: cannot convert to int: a percentage is a fraction;", false},
      {"monster", "E5", 5, 5, "atk", "int", "", "formula-without-value", "loads 0: ", false},
      {"monster", "F", 0, 6, "skills", "IntSlice", "", "undeclared-type",
       "no .go file in " + cfg + " declares type IntSlice, so objs.go would not compile there; "
       "declare it beside objs.go",
       true},
  };

  // Both runs use the same arguments except for --json, so each finding can be compared in both
  // forms at the same index.
  const ToolRun text = runSheetcheck(args());
  const ToolRun json = runSheetcheck(args({"--json"}));

  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(json.status, 1);
  // Concatenating the two error outputs checks with one expectation that both are empty.
  EXPECT_EQ(text.err + json.err, "");
  const std::vector<std::string> lines = sheetgen::testing::lines(text.out);
  const std::vector<std::string> objects = sheetgen::testing::lines(json.out);
  const std::size_t n = std::size(expected);
  // There is one line per finding plus the summary line. ASSERT stops the test before the loop
  // below could index past the end.
  ASSERT_EQ(lines.size(), n + 1) << text.out;
  ASSERT_EQ(objects.size(), n + 1) << json.out;
  for (std::size_t i = 0; i < n; ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.sheet + "!" + e.cell + " " + e.kind);
    const std::string line = lineOf(file, e), object = jsonOf(file, e);
    if (e.whole) {
      EXPECT_EQ(lines[i], line);
      EXPECT_EQ(objects[i], object);
    } else {
      EXPECT_THAT(lines[i], StartsWith(line));
      // Dropping the last two characters removes the closing quote and brace, so the prefix ends
      // inside the message string. For D5 it ends at "a percentage is a fraction;", and the tool's
      // message may go on from there.
      EXPECT_THAT(objects[i], StartsWith(object.substr(0, object.size() - 2)));  // less "}
    }
  }
  // The summary comes last, after all seven findings.
  EXPECT_EQ(lines[n], "sheetcheck: 7 findings in 2 workbooks, 3 worksheets, 11 cells checked");
  EXPECT_EQ(objects[n],
            "{\"summary\":{\"findings\":7,\"unchecked\":0,\"workbooks\":2,\"sheets\":3,\"cells\":11}}");
  // Nothing is written: not objs.go, not anything else.
  EXPECT_TRUE(std::filesystem::is_empty(cfg));
}

// The custom types a column names must be declared by a .go file of -savePath's package; a
// worksheet's own struct is no custom type.
TEST_F(SheetcheckTest, CustomTypesAreLookedUpInTheGoFilesOfSavePath) {
  // This is the only workbook in this test. Its IntSlice column is the case under test.
  const std::string path = tables("skills.xlsx");
  XlsxBuilder()
      .sheet("skill", grid({{"int", "IntSlice"},
                            {"", ""},
                            {"id", "levels"},
                            {"all", "s"},
                            {"1", "1,2"}}))
      .writeTo(path);
  const std::string cfg = dir / "cfg";
  // With IntSlice undeclared, only 1 cell is counted as checked. Once the type is declared, both
  // data cells count, giving the 2 cells in `declared`.
  const std::string undeclared =
      path + ": skill!B: field levels (IntSlice): no .go file in " + cfg +
      " declares type IntSlice, so objs.go would not compile there; declare it beside objs.go\n"
      "sheetcheck: 1 finding in 1 workbook, 1 worksheet, 1 cell checked\n";
  const std::string declared = "sheetcheck: 0 findings in 1 workbook, 1 worksheet, 2 cells checked\n";
  // In order, the cases are: no file; a correct declaration; a near-miss name (IntSlices); the
  // right declaration in a _test.go file, which is not counted; and IntSlice inside a grouped type
  // (...) declaration, which is counted.
  struct Case {
    std::string file, source;
    int status;
    std::string out;
  } cases[] = {
      {"", "", 1, undeclared},
      {"types.go", "package cfg\n\ntype IntSlice []int\n", 0, declared},
      {"types.go", "package cfg\n\ntype IntSlices []int\n", 1, undeclared},
      {"types_test.go", "package cfg\n\ntype IntSlice []int\n", 1, undeclared},
      {"more.go", "package cfg\n\ntype (\n\tName string\n\tIntSlice []int\n)\n", 0, declared},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.source);
    // Recreating cfg for each case keeps one case's .go file from declaring the type for the next
    // case.
    std::filesystem::remove_all(cfg);
    std::filesystem::create_directories(cfg);
    if (!c.file.empty()) writeFile(dir / "cfg" / c.file, c.source);
    const ToolRun run = runSheetcheck(args());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
  }
}

// A workbook that cannot be read is a finding; the workbooks after it are still checked.
TEST_F(SheetcheckTest, UnreadableWorkbookIsAFindingAndTheOthersAreChecked) {
  // The files are read in name order: a is clean, b is not a zip archive, and c has a bad id in
  // A5. The c finding appearing after the b line shows that checking goes on past the unreadable
  // file. The summary counts 2 workbooks and 4 cells, two from each readable sheet.
  const std::string good = tables("a.xlsx"), broken = tables("b.xlsx"), later = tables("c.xlsx");
  // The four descriptor rows are shared by both readable workbooks, and each gets its own data row
  // below them.
  const std::vector<std::vector<std::string>> descriptors = {
      {"int", "string"}, {"", ""}, {"id", "name"}, {"all", "s"}};
  auto rows = descriptors;
  rows.push_back({"1", "one"});
  XlsxBuilder().sheet("first", grid(rows)).writeTo(good);
  writeFile(broken, "this is not a zip archive");
  // Resets rows to the descriptors alone, so that the second workbook does not also carry the
  // first one's data row.
  rows = descriptors;
  rows.push_back({"x2", "two"});
  XlsxBuilder().sheet("second", grid(rows)).writeTo(later);
  // The unreadable workbook's JSON object has class "open", and every location field is null.
  struct Case {
    std::vector<std::string> more;
    std::vector<std::string> out;
  } cases[] = {
      {{},
       {broken + ": the workbook cannot be read: zip: not a valid zip file; sheetgen refuses the "
                 "run (ReadExcel|xlsx.OpenFile)",
        later + ": second!A5: field id (int) \"x2\": Start fails: cannot convert to int: invalid "
                "syntax; fix the cell",
        "sheetcheck: 2 findings in 2 workbooks, 2 worksheets, 4 cells checked"}},
      {{"--json"},
       {"{\"file\":\"" + broken + "\",\"sheet\":null,\"cell\":null,\"row\":null,\"col\":null,"
        "\"field\":null,\"type\":null,\"text\":null,\"class\":\"open\",\"message\":\"the workbook "
        "cannot be read: zip: not a valid zip file; sheetgen refuses the run "
        "(ReadExcel|xlsx.OpenFile)\"}",
        "{\"file\":\"" + later + "\",\"sheet\":\"second\",\"cell\":\"A5\",\"row\":5,\"col\":1,"
        "\"field\":\"id\",\"type\":\"int\",\"text\":\"x2\",\"class\":\"refused\",\"message\":"
        "\"Start fails: cannot convert to int: invalid syntax; fix the cell\"}",
        "{\"summary\":{\"findings\":2,\"unchecked\":0,\"workbooks\":2,\"sheets\":2,\"cells\":4}}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.more));
    const ToolRun run = runSheetcheck(args(c.more));
    EXPECT_EQ(run.status, 1);
    // Comparing whole vectors of lines checks the order and checks that nothing else is printed.
    EXPECT_EQ(lines(run.out), c.out);
  }
}

// A workbook the library reads otherwise (a damaged [Content_Types].xml, a cell out of place) is
// a finding, and the cells concerned are not judged; --cells-as names it on standard error.
TEST_F(SheetcheckTest, WorkbooksTheLibraryReadsOtherwiseAreFindingsNotJudged) {
  // a.xlsx gets a truncated [Content_Types].xml. In b.xlsx, a cell named A6 sits inside the
  // element of row 5.
  const std::string damaged = tables("a.xlsx"), misplaced = tables("b.xlsx");
  auto rows = std::vector<std::vector<std::string>>{
      {"int", "string"}, {"", ""}, {"id", "name"}, {"all", "s"}, {"x1", "one"}};
  // Its data row holds the invalid id x1, which is not reported, because the cells of this
  // workbook are not judged. That is why the summary counts 0 cells.
  XlsxBuilder().sheet("first", grid(rows)).part("[Content_Types].xml", "<Types><Default").writeTo(damaged);
  // The row element says r="5" while its cell says A6, so the place of the cell and the place of
  // its row disagree.
  XlsxBuilder()
      .sheet("second", "<sheetData>" + textRow(1, {"int", "string"}) + textRow(2, {"", ""}) +
                           textRow(3, {"id", "name"}) + textRow(4, {"all", "s"}) +
                           "<row r=\"5\"><c r=\"A6\" t=\"inlineStr\"><is><t>x2</t></is></c>"
                           "</row></sheetData>")
      .writeTo(misplaced);
  const ToolRun run = runSheetcheck(args());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(lines(run.out),
            std::vector<std::string>(
                {damaged + ": [Content_Types].xml cannot be read (XML syntax error on line 1: "
                           "unclosed token): Start may load a worksheet of this workbook as "
                           "empty, without an error, and its cells are not checked; save the "
                           "workbook again in a spreadsheet program",
                 misplaced + ": second!A6: cell A6 is stored in the element of row 5: the library "
                             "places the worksheet's cells otherwise, and they are not checked; "
                             "save the workbook again in a spreadsheet program",
                 "sheetcheck: 2 findings in 2 workbooks, 2 worksheets, 0 cells checked"}));

  // This mode takes workbook files directly, with no -readPath. It prints nothing on standard
  // output, names each workbook on standard error, and ends with status 1.
  const ToolRun cells = runSheetcheck({"--cells-as", "int", damaged, misplaced});
  EXPECT_EQ(cells.status, 1);
  EXPECT_EQ(cells.out, "");
  EXPECT_EQ(cells.err,
            "sheetcheck: " + damaged + ": not checked: [Content_Types].xml cannot be read (XML "
            "syntax error on line 1: unclosed token); the library reads this workbook otherwise\n"
            "sheetcheck: " + misplaced + ": not checked: worksheet \"second\": cell A6 is stored "
            "in the element of row 5; the library reads this workbook otherwise\n");
}

// Cells that sheetcheck cannot judge are findings, printed and counted, but no fault: the run
// fails on them only with --strict.
TEST_F(SheetcheckTest, CellsNotCheckedFailTheRunOnlyWhenStrict) {
  // The IntSlice column holds the text "high", which is the one cell reported as not checked.
  XlsxBuilder()
      .sheet("skill", grid({{"int", "IntSlice"}, {"", ""}, {"id", "levels"}, {"all", "s"}, {"1", "high"}}))
      .writeTo(tables("skills.xlsx"));
  // IntSlice is declared in cfg, so this finding is not the undeclared-type case. The declaration
  // also gives the type an UnmarshalText method.
  writeFile(dir / "cfg" / "levels.go",
            "package cfg\n\ntype IntSlice []int\n\nfunc (l *IntSlice) UnmarshalText(b []byte) "
            "error { return nil }\n");
  // Only the start is compared, because the message goes on after "row 5: ".
  const std::string unchecked =
      tables("skills.xlsx") + ": skill!B: field levels (IntSlice): 1 cell not checked, the first in "
      "row 5: ";
  // Each case prints the same finding line; only the exit status, and for --json the summary form,
  // differ. Status is 0 by default and with --strict=false, and 1 with --strict, whether or not
  // --json is given.
  struct Case {
    std::vector<std::string> more;
    int status;
    std::string summary;
  } cases[] = {
      {{}, 0, "sheetcheck: 1 finding (1 not checked) in 1 workbook, 1 worksheet, 2 cells checked"},
      {{"--strict"}, 1,
       "sheetcheck: 1 finding (1 not checked) in 1 workbook, 1 worksheet, 2 cells checked"},
      {{"--strict=false"}, 0,
       "sheetcheck: 1 finding (1 not checked) in 1 workbook, 1 worksheet, 2 cells checked"},
      {{"--json", "--strict"}, 1,
       "{\"summary\":{\"findings\":1,\"unchecked\":1,\"workbooks\":1,\"sheets\":1,\"cells\":2}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.more));
    const ToolRun run = runSheetcheck(args(c.more));
    EXPECT_EQ(run.status, c.status);
    const std::vector<std::string> out = lines(run.out);
    // There are two lines: the single finding and the summary.
    ASSERT_EQ(out.size(), 2u) << run.out;
    // Only the flagless case checks the finding line, against the unchecked prefix. The other
    // cases check the summary and the status alone.
    if (c.more.empty()) {
      EXPECT_THAT(out[0], StartsWith(unchecked));
    }
    EXPECT_EQ(out[1], c.summary);
  }
}

// A merged range over a data cell is a finding like any other: a line or an object, counted in
// the summary, and status 1.
TEST_F(SheetcheckTest, MergedDataCellsAreFindings) {
  // A5:A6 is merged, so A6 is empty while the range shows A5's 7. The summary counts 4 cells: two
  // data rows of two columns.
  const std::string path = tables("items.xlsx");
  XlsxBuilder()
      .sheet("item", grid({{"int", "string"}, {"", ""}, {"id", "name"}, {"all", "s"},
                           {"7", "potion"}, {"", "sword"}}) +
                         "<mergeCells><mergeCell ref=\"A5:A6\"/></mergeCells>")
      .writeTo(path);
  // The text is empty because A6 itself holds no value; the message names the range and what it
  // shows.
  const Expected e{"item", "A6", 6, 1, "id", "int", "", "merged",
                   "merged into A5:A6, which shows \"7\": Start loads the value of this cell, not "
                   "the merged one; unmerge and fill every cell",
                   true};
  const ToolRun text = runSheetcheck(args());
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(lines(text.out),
            std::vector<std::string>(
                {lineOf(path, e), "sheetcheck: 1 finding in 1 workbook, 1 worksheet, 4 cells checked"}));
  const ToolRun json = runSheetcheck(args({"--json"}));
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(lines(json.out),
            std::vector<std::string>(
                {jsonOf(path, e), "{\"summary\":{\"findings\":1,\"unchecked\":0,\"workbooks\":1,\"sheets\":1,\"cells\":4}}"}));
}

// A malformed command line: status 2, the fault and the usage on standard error, nothing else.
TEST_F(SheetcheckTest, UsageErrorsGiveStatusTwoAndTheUsage) {
  // The usage is taken from -h rather than written out here, so these cases depend only on the
  // usage error lines and on the usage following them.
  const std::string usage = runSheetcheck({"-h"}).out;
  // A real workbook is needed so that the last case fails on the kind `bad` alone, not on a
  // missing file.
  const std::string workbook = cleanWorkbook();
  // Flag errors name the flag with a single dash even when it was given with two, as in
  // --readPath. The valid --cells-as kinds listed differ from the test's -allType list.
  struct Case {
    std::vector<std::string> args;
    std::string fault;
  } cases[] = {
      {{"-bogus"}, "flag provided but not defined: -bogus"},
      {{"--readPath"}, "flag needs an argument: -readPath"},
      {{"---json"}, "bad flag syntax: ---json"},
      {{"--json=maybe"}, "invalid boolean value \"maybe\" for -json"},
      {{"--strict=2"}, "invalid boolean value \"2\" for -strict"},
      {{"--cells-as", "int"}, "--cells-as needs at least one workbook"},
      {{"--cells-as", "bad", workbook},
       "--cells-as takes one of int, int64, uint32, float64, float32, bool, string, []int32, "
       "[]string, []float64, not \"bad\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ToolRun run = runSheetcheck(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The usage error is exactly one "sheetcheck: " line followed by the full usage text, with
    // nothing printed before it.
    EXPECT_EQ(run.err, "sheetcheck: " + c.fault + "\n" + usage);
  }
}

// A help request: status 0 and the usage, naming every option, on standard output.
TEST_F(SheetcheckTest, HelpGivesStatusZeroAndTheUsage) {
  // -bogus comes after the help flag, and the status is still 0: a help request wins over the
  // undefined flag that would otherwise give status 2.
  for (const char* flag : {"-h", "--help", "-help"}) {
    SCOPED_TRACE(flag);
    const ToolRun run = runSheetcheck({flag, "-bogus"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Checks the two synopsis lines at the start, then each option's entry and the exit status
    // text anywhere in the usage.
    EXPECT_THAT(run.out,
                AllOf(StartsWith("Usage: sheetcheck [-readPath DIR] [-savePath DIR] [-allType "
                                 "LIST] [--json] [--strict]\n       sheetcheck --cells-as KIND "
                                 "FILE...\n"),
                      HasSubstr("  -readPath DIR "), HasSubstr("  -savePath DIR "),
                      HasSubstr("  -allType LIST "), HasSubstr("  --json "),
                      HasSubstr("  --strict "), HasSubstr("  --cells-as KIND "), HasSubstr("  -h, --help "),
                      HasSubstr("Exit status: 0 no findings, or only cells that could not be "
                                "checked")));
  }
}

}  // namespace
}  // namespace sheetgen::testing
