// sheetcheck run as a program on workbooks that LibreOffice Calc and Gnumeric saved after every
// value was typed into its cell through the program's own input recognition
// (tests/data/programs, made by tests/data/programs/src/make-workbooks): no finding on the clean
// ones, and on the faulty ones exactly the faults put there, one per cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/xlsx_builder.h"
#include "tools/tool_run.h"

namespace sheetgen::testing {
namespace {

const std::string kAllTypes =
    "int,int64,int32,uint32,float32,float64,bool,string,[]int32,[]string,[]float64";

// A finding as the test compares it: where it is and its class.
struct Found {
  std::string workbook, sheet, cell, kind;
  bool operator<(const Found& o) const {
    return std::tie(workbook, sheet, cell, kind) < std::tie(o.workbook, o.sheet, o.cell, o.kind);
  }
};

std::string describe(const Found& f) {
  return f.workbook + ": " + f.sheet + "!" + f.cell + " " + f.kind;
}

struct Checked {
  ToolRun run;
  std::multimap<Found, std::string> findings;  // each with its JSON line
  std::string summary;
};

// The string value of `key` in one of sheetcheck's JSON lines (its escapes kept as they are);
// empty for null or a missing key.
std::string jsonField(const std::string& line, const std::string& key) {
  const std::string prefix = "\"" + key + "\":\"";
  const std::size_t start = line.find(prefix);
  if (start == std::string::npos) return "";
  std::string value;
  for (std::size_t i = start + prefix.size(); i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) value += line[i++];
    value += line[i];
  }
  return value;
}

// Runs sheetcheck --json over one folder of tests/data/programs.
Checked check(const std::string& folder) {
  TempDir out;
  std::filesystem::create_directories(out / "cfg");
  Checked c;
  c.run = runSheetcheck({"-readPath", std::string(SHEETGEN_TEST_DATA) + "/programs/" + folder,
                         "-savePath", (out / "cfg").string(), "-allType", kAllTypes, "--json"});
  for (const std::string& line : lines(c.run.out)) {
    if (line.rfind("{\"summary\":", 0) == 0) {
      c.summary = line;
      continue;
    }
    const std::string file = jsonField(line, "file");
    const std::string kind = jsonField(line, "class");
    EXPECT_FALSE(file.empty() || kind.empty()) << line;
    c.findings.emplace(Found{file.substr(file.rfind('/') + 1), jsonField(line, "sheet"),
                             jsonField(line, "cell"), kind},
                       line);
  }
  return c;
}

// Every finding names the cell and class it is expected at, and every expected row is found,
// each listed on its own so that a failure says which.
void expectFindings(const Checked& c, std::vector<Found> expected) {
  std::sort(expected.begin(), expected.end());
  for (const Found& e : expected) {
    if (c.findings.count(e) == 0) ADD_FAILURE() << "not reported: " << describe(e);
  }
  for (const auto& [f, line] : c.findings) {
    if (!std::binary_search(expected.begin(), expected.end(), f)) {
      ADD_FAILURE() << "reported, not expected: " << describe(f) << "\n" << line;
    }
  }
  EXPECT_EQ(c.findings.size(), expected.size());
}

// Typed as designers type: ids and counts, negative numbers, decimals in General, percents in
// float32 and float64 columns with the format the program gives them, dates and times in string
// columns with an explicit format (some with the format language English (USA), [$-409]), long
// ids and lists typed as text, booleans, formulas with their values, spaces, Unicode, a note row,
// a client-only column.
TEST(SavedByProgramsTest, CleanWorkbooksHaveNoFinding) {
  const Checked c = check("clean");
  expectFindings(c, {});
  EXPECT_EQ(c.run.status, 0);
  EXPECT_EQ(c.run.err, "");
  EXPECT_EQ(c.summary.rfind("{\"summary\":{\"findings\":0,\"unchecked\":0,\"workbooks\":5,", 0), 0u) << c.summary;
}

// One mistake per cell; the README beside the workbooks says how each was typed.
TEST(SavedByProgramsTest, FaultyWorkbooksHaveExactlyTheirFaults) {
  const std::string lo = "libreoffice.xlsx", gnm = "gnumeric.xlsx", de = "libreoffice-de.xlsx";
  std::vector<Found> expected = {
      // Calc keeps the apostrophe typed before a text that is not a number.
      {lo, "calcFault", "D12", "refused"},
      {lo, "calcFault", "C13", "refused"},
      // A date format tagged German ([$-407]dd/mm/yyyy): Calc shows 05.03.2024, the library
      // 05/03/2024.
      {de, "calcGerman", "D5", "date-as-string"},
      // Not reported: the same sheet's untagged codes (B5 dd/mm/yyyy, C5 dd/mm/yy, F5 the long
      // date, G5 mmmm yyyy), which Calc and Excel show with the reader's date separator and
      // month names (05.03.2024, März 2024 in German) and the library with / and in English. The
      // file does not say the designer's language: in English they show as they load.
  };
  for (const auto& [workbook, sheet] : {std::pair{lo, "calcFault"}, std::pair{gnm, "gnmFault"}}) {
    const std::vector<Found> both = {
        {workbook, sheet, "A6", "merged"},             // A5:A6 merged in the id column
        {workbook, sheet, "B5", "long-number"},        // 1234567890123456 typed in format 0
        {workbook, sheet, "C6", "rounded"},            // 0.125 in 0% in a []float64 column
        {workbook, sheet, "D7", "rounded"},            // 1234.5 in format 0 in a []int32 column
        {workbook, sheet, "E8", "rounded"},            // 12.345 shown 0.00 in a float64 column
        {workbook, sheet, "D9", "thousands-in-list"},  // 1234 in #,##0 in a []int32 column
        {workbook, sheet, "A10", "refused"},           // x1 in an int column
        {workbook, sheet, "D11", "refused"},           // 1;2;3 in a []int32 column
        // Not reported: G14, 3/5/24 typed into General, which the programs give an explicit
        // format of their own (Calc mm/dd/yy, Gnumeric m/d/yyyy under id 101) that the library
        // shows as the program does in English.
    };
    expected.insert(expected.end(), both.begin(), both.end());
  }
  const Checked c = check("faulty");
  expectFindings(c, expected);
  EXPECT_EQ(c.run.status, 1);
  EXPECT_EQ(c.run.err, "");
}

}  // namespace
}  // namespace sheetgen::testing
