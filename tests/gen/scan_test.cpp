// ReadExcel over workbook directories built in code.
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gen/emit.h"
#include "gen/path_rules.h"
#include "gen/run.h"
#include "gen/run_message.h"
#include "support/system_texts.h"
#include "support/xlsx_builder.h"

namespace sheetgen::gen {
namespace {

using testing::grid;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::XlsxBuilder;
namespace fs = std::filesystem;

// The four descriptor rows of one server-side int column with the given name cell.
std::string oneColumn(const std::string& name = "id") {
  // The rows are type, remark, name and side; "s" marks a server-side column, and an empty remark
  // is accepted.
  return grid({{"int"}, {""}, {name}, {"s"}});
}

// The cell carries its text inline rather than through a shared-string table, so raw sheet XML can
// place text at any chosen reference.
std::string inlineCell(const std::string& ref, const std::string& text) {
  return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// A workbook directory in/, an output directory out/ and one run's record.
struct Scan {
  // Runs the generator over in/ into out/.
  Error run() {
    // Only these three types are allowed, so a type cell such as bool is refused.
    return messageOf(ReadExcel(in_.path().string(), out_.path().string(), "int,string,IntSlice"));
  }
  void workbook(const std::string& name, const XlsxBuilder& b) { b.writeTo(in_ / name); }
  // These bytes are not a zip archive, so the file fails to open as a workbook if the run ever
  // tries to read it.
  void garbage(const std::string& name) { testing::writeFile(in_ / name, "not a zip archive"); }
  fs::path objsGo() const { return out_ / "objs.go"; }
  bool written() const { return fs::exists(objsGo()); }
  std::string objsGoText() const { return testing::readFile(objsGo()); }
  // The struct declaration lines of objs.go, in order.
  std::vector<std::string> declarations() const {
    const std::string text = objsGoText();
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // Matching "\ntype " finds declarations only at the start of a line; each line is stored
    // without its newline, and the search resumes at that line's end.
    while ((pos = text.find("\ntype ", pos)) != std::string::npos) {
      const std::size_t end = text.find('\n', pos + 1);
      lines.push_back(text.substr(pos + 1, end - pos - 1));
      pos = end;
    }
    return lines;
  }

  // Each Scan owns fresh temporary directories, so the cases built in a loop never see one
  // another's files.
  testing::TempDir in_, out_;
};

class ReadExcelTest : public ::testing::Test, public Scan {};

// Only names ending in lower-case ".xlsx" are taken. "B.xlsx" sorts before "a.xlsx" in byte order,
// so Bee comes first. Sheet1.xlsx is skipped for "Sheet" and 物品.xlsx for a Han character, and
// since every skipped file is garbage, success shows that none of them was opened.
TEST_F(ReadExcelTest, TakesWorkbooksInByteOrderAndSkipsByName) {
  workbook("a.xlsx", XlsxBuilder().sheet("aye", oneColumn()));
  workbook("B.xlsx", XlsxBuilder().sheet("bee", oneColumn()));
  for (const char* skipped : {"c.XLSX", "d.xlsx.bak", "Sheet1.xlsx", "物品.xlsx", "e"}) {
    garbage(skipped);
  }
  ASSERT_EQ(run(), std::nullopt);
  EXPECT_EQ(declarations(), (std::vector<std::string>{"type Bee struct {", "type Aye struct {"}));
  EXPECT_TRUE(written());
}

// Sheet2 and 说明 have fewer than four rows and would be refused if they were read, so success shows
// that the name filter runs before the row count.
TEST_F(ReadExcelTest, WorksheetsAreSkippedByNameAndNeedFourRows) {
  workbook("a.xlsx", XlsxBuilder()
                         .sheet("Sheet2", grid({{"int"}}))
                         .sheet("说明", grid({{"notes"}}))
                         .sheet("hero", oneColumn())
                         .sheet("item", oneColumn()));
  ASSERT_EQ(run(), std::nullopt);
  EXPECT_EQ(declarations(), (std::vector<std::string>{"type Hero struct {", "type Item struct {"}));
}

// An empty directory and one holding only a skipped worksheet both end with nothing to generate.
// The short worksheet fails in b.xlsx after a.xlsx was read without fault.
TEST_F(ReadExcelTest, RunFailures) {
  struct Case {
    std::function<void(Scan&)> setup;
    // The directory case needs a prefix because its error text comes from the system.
    std::string message;  // exact, or a prefix when it ends in '*'
  };
  const Case cases[] = {
      {[](Scan&) {}, "ReadExcel|this.data is nil"},
      {[](Scan& t) { t.workbook("a.xlsx", XlsxBuilder().sheet("Sheet1", oneColumn())); },
       "ReadExcel|this.data is nil"},
      {[](Scan& t) { t.garbage("a.xlsx"); },
       "ReadExcel|xlsx.OpenFile is err :zip: not a valid zip file"},
      {[](Scan& t) { fs::create_directory(t.in_ / "x.xlsx"); },
       "ReadExcel|xlsx.OpenFile is err :*"},
      {[](Scan& t) {
         t.workbook("a.xlsx", XlsxBuilder().sheet("item", oneColumn()));
         t.workbook("b.xlsx", XlsxBuilder().sheet("hero", grid({{"int"}, {""}, {"id"}})));
       },
       "ReadExcel|sheet.MaxRow:3 < lineNumber:4"},
      {[](Scan& t) { t.workbook("a.xlsx", XlsxBuilder().sheet("hero", "")); },
       "ReadExcel|sheet.MaxRow:0 < lineNumber:4"},
      {[](Scan& t) {
         t.workbook("a.xlsx", XlsxBuilder().sheet("hero", grid({{"bool"}, {""}, {"id"}, {"s"}})));
       },
       "fileName:\"a.xlsx\" is err:CheckType|struct:\"hero\" dataType:\"bool\" is not in provide "
       "dataType"},
      {[](Scan& t) {
         t.workbook("a.xlsx", XlsxBuilder().sheet("hero", grid({{"int"}, {""}, {"id"}, {"x"}})));
       },
       "fileName:\"a.xlsx\" is err:SplicingData|value[3]:\"x\" is not in s,c,all"},
  };
  for (const Case& c : cases) {
    Scan t;
    c.setup(t);
    // The file written beforehand shows that a failed run leaves an existing objs.go untouched.
    testing::writeFile(t.objsGo(), "earlier");
    const Error err = t.run();
    ASSERT_TRUE(err.has_value()) << c.message;
    if (c.message.ends_with('*')) {
      EXPECT_THAT(*err, StartsWith(c.message.substr(0, c.message.size() - 1)));
    } else {
      EXPECT_EQ(*err, c.message);
    }
    EXPECT_EQ(testing::readFile(t.objsGo()), "earlier");
  }
}

// An empty savePath and an empty allType give the same message.
TEST_F(ReadExcelTest, DirectoryAndOptionFailures) {
  const std::string missing = (in_ / "missing").string();
  EXPECT_EQ(messageOf(ReadExcel(missing, out_.path().string(), "int")),
            "ReadExcel|ReadDir is err:open " + missing + ": " + testing::missingDirectoryText());
  EXPECT_EQ(messageOf(ReadExcel(in_.path().string(), "", "int")),
            "ReadExcel|savePath or allType is nil");
  EXPECT_EQ(messageOf(ReadExcel(in_.path().string(), out_.path().string(), "")),
            "ReadExcel|savePath or allType is nil");
}

TEST_F(ReadExcelTest, DescriptorsComeFromRowZeroUpToTheColumnExtent) {
  // Dimension B2:D10: columns A to D are scanned, A included; E lies beyond the extent. B1 is
  // empty and C1 lies inside a merged range whose text stands in A1 only.
  const std::string body =
      "<dimension ref=\"B2:D10\"/><sheetData>"
      "<row r=\"1\">" +
      inlineCell("A1", "int") + inlineCell("D1", "string") + inlineCell("E1", "int") +
      "</row>"
      "<row r=\"2\"><c r=\"A2\"><v>12.50</v></c><c r=\"D2\" t=\"b\"><v>1</v></c></row>"
      "<row r=\"3\">" +
      inlineCell("A3", "a") + inlineCell("B3", "b") + inlineCell("D3", "d") +
      inlineCell("E3", "e") +
      "</row>"
      "<row r=\"4\">" +
      inlineCell("A4", "s") + inlineCell("B4", "s") + inlineCell("D4", "all") +
      inlineCell("E4", "s") +
      "</row>"
      "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"A1:C1\"/></mergeCells>";
  workbook("a.xlsx", XlsxBuilder().sheet("item", body));
  ASSERT_EQ(run(), std::nullopt);
  // B has no type cell and C's type lies inside the merge, so only A and D become fields. The
  // trailing comment shows the row-1 cell as written: 12.50 stays as written and the boolean 1
  // prints as 1. Side "s" gives only a col tag, while "all" adds a client tag.
  EXPECT_THAT(objsGoText(), HasSubstr("\ntype Item struct {\n"
                                      "    A int\t`col:\"a\"`\t // 12.50\n"
                                      "    D string\t`col:\"d\" client:\"d\"`\t // 1\n"
                                      "}\n"));
}

// With no typed column the struct is empty, yet the reader function and the registry entry are
// still emitted; the registry key is the worksheet name and the function takes the capitalised
// struct name.
TEST_F(ReadExcelTest, EmptyRowZeroStillGivesStructReaderAndRegistryEntry) {
  workbook("a.xlsx", XlsxBuilder().sheet("item", grid({{""}, {"r"}, {"n"}, {"s"}})));
  ASSERT_EQ(run(), std::nullopt);
  EXPECT_THAT(objsGoText(), HasSubstr("\ntype Item struct {\n}\n" + buildReadFunc("Item")));
  EXPECT_THAT(objsGoText(), HasSubstr("{\n\t\"item\":ReadItemXls,\n}\n"));
}

TEST_F(ReadExcelTest, ExcelLockFilesAreSkipped) {
  workbook("items.xlsx", XlsxBuilder().sheet("item", oneColumn()));
  // The lock file is not a workbook, so success shows that names starting with "~$" are never
  // opened.
  testing::writeFile(in_ / "~$items.xlsx", std::string("\x05owner\0\0", 9));
  ASSERT_EQ(run(), std::nullopt);
  EXPECT_EQ(declarations(), std::vector<std::string>{"type Item struct {"});
}

// The workbook directory does not exist, yet every refusal concerns the package name, so that
// check comes before listing the directory.
TEST_F(ReadExcelTest, PackageNameIsCheckedBeforeTheDirectoryIsListed) {
  const std::string missing = (in_ / "missing").string();
  struct Case {
    std::string savePath;
    const char* name;
  };
  const Case cases[] = {
      {"my-config", "my-config"}, {"out/go", "go"}, {"D:\\gen\\type", "type"},
      {"x/_", "_"},              {"9lives", "9lives"}, {"/", ""},
  };
  for (const Case& c : cases) {
    const RefusalOr refusal = ReadExcel(missing, c.savePath, "int");
    ASSERT_TRUE(refusal.has_value()) << c.savePath;
    EXPECT_EQ(refusal->message,
              "ReadExcel|package name:\"" + std::string(c.name) + "\" is not a valid identifier");
    EXPECT_THAT(refusal->where, StartsWith("where: -savePath " + c.savePath + ": "));
  }
}

// "." and ".." are resolved first, so each save path takes the real directory's name, cfg, and
// writes the same file.
TEST_F(ReadExcelTest, DotAndDotDotNameTheRealDirectory) {
  workbook("a.xlsx", XlsxBuilder().sheet("item", oneColumn()));
  const fs::path cfg = out_ / "cfg";
  fs::create_directories(cfg / "sub");
  for (const fs::path& savePath : {cfg / ".", cfg / "sub" / "..", cfg / "sub" / ".." / "."}) {
    ASSERT_EQ(messageOf(ReadExcel(in_.path().string(), savePath.string(), "int")), std::nullopt);
    EXPECT_THAT(testing::readFile(cfg / "objs.go"), StartsWith("package cfg\n\r"));
  }
}

// Both worksheet names capitalise to Item. The clash is found after both workbooks are read but
// before writing, so the earlier file survives.
TEST_F(ReadExcelTest, SameStructTwiceIsRefusedBeforeAnythingIsWritten) {
  workbook("a.xlsx", XlsxBuilder().sheet("item", oneColumn("a")));
  workbook("b.xlsx", XlsxBuilder().sheet("Item", oneColumn("b")));
  testing::writeFile(objsGo(), "earlier");
  EXPECT_EQ(run(),
            "fileName:\"b.xlsx\" is err:SplicingData|struct:\"Item\" of sheet:\"Item\" clashes "
            "with struct:\"Item\" of sheet:\"item\" in fileName:\"a.xlsx\"");
  EXPECT_EQ(testing::readFile(objsGo()), "earlier");
}

TEST_F(ReadExcelTest, ScanRefusalsSayWhere) {
  struct Case {
    std::function<void(Scan&)> setup;
    std::string where;  // "IN" stands for the workbook directory
  };
  const Case cases[] = {
      {[](Scan& t) { t.garbage("a.xlsx"); },
       "where: IN/a.xlsx: the file cannot be read as an .xlsx workbook"},
      {[](Scan& t) {
         t.workbook("b.xlsx", XlsxBuilder().sheet("hero", grid({{"int"}, {""}, {"id"}})));
       },
       "where: IN/b.xlsx, worksheet \"hero\": the worksheet has 3 rows; it needs the four "
       "descriptor rows (type, remark, name, side) on top"},
      {[](Scan& t) { t.workbook("b.xlsx", XlsxBuilder().sheet("hero", "")); },
       "where: IN/b.xlsx, worksheet \"hero\": the worksheet has no rows; it needs the four "
       "descriptor rows (type, remark, name, side) on top"},
      {[](Scan& t) {
         // Counts here: four entries, three ending in .xlsx, one lock file and Sheet2.xlsx skipped
         // by name, leaving a.xlsx, whose two worksheets are both skipped by name.
         t.workbook("a.xlsx", XlsxBuilder().sheet("Sheet1", oneColumn()).sheet("说明", ""));
         t.garbage("~$a.xlsx");
         t.garbage("Sheet2.xlsx");
         t.garbage("notes.txt");
       },
       "where: IN: no worksheet to generate: 4 entries, 3 named *.xlsx, 1 Excel lock file (~$), "
       "1 workbook skipped for \"Sheet\" or a Han character in the name; 1 workbook read with 2 "
       "worksheets, 2 skipped for \"Sheet\" or a Han character in the name"},
      {[](Scan&) {},
       "where: IN: no worksheet to generate: 0 entries, 0 named *.xlsx; 0 workbooks read with 0 "
       "worksheets"},
  };
  for (const Case& c : cases) {
    Scan t;
    c.setup(t);
    const RefusalOr refusal = ReadExcel(t.in_.path().string(), t.out_.path().string(), "int");
    ASSERT_TRUE(refusal.has_value()) << c.where;
    // The run joins a directory and a file name with pathSeparator, so "IN/" becomes the directory
    // plus that separator, while a bare "IN" becomes the directory alone.
    std::string where = c.where;
    // IN/ is the workbook directory joined to a name as the run joins them.
    if (std::size_t at = where.find("IN/"); at != std::string::npos) {
      where.replace(at, 3, t.in_.path().string() + pathSeparator);
    } else {
      where.replace(where.find("IN"), 2, t.in_.path().string());
    }
    EXPECT_EQ(refusal->where, where);
  }
}

}  // namespace
}  // namespace sheetgen::gen
