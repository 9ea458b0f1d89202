// Workbooks are read side by side, yet a run must take them, and fail, exactly in listing order.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "gen/run.h"
#include "gen/run_message.h"
#include "support/xlsx_builder.h"

namespace sheetgen::gen {
namespace {

using testing::grid;
using testing::XlsxBuilder;
namespace fs = std::filesystem;

const std::string kColumn = grid({{"int"}, {""}, {"id"}, {"s"}});

struct ScanDir {
  testing::TempDir in, out;

  void good(const std::string& file, const std::string& sheet) {
    XlsxBuilder().sheet(sheet, kColumn).writeTo(in / file);
  }
  void shortSheet(const std::string& file) {
    XlsxBuilder().sheet("short", grid({{"int"}, {""}, {"id"}})).writeTo(in / file);
  }
  void garbage(const std::string& file) { testing::writeFile(in / file, "not a zip archive"); }
  void directory(const std::string& file) { fs::create_directory(in / file); }
  Error run() { return messageOf(ReadExcel(in.path().string(), out.path().string(), "int")); }
};

TEST(ScanOrderTest, FirstFailureInListingOrderEndsTheRun) {
  struct Case {
    std::function<void(ScanDir&)> setup;
    std::string message;
  };
  const Case cases[] = {
      // A workbook that opens but fails in the generator beats later ones that do not open.
      {[](ScanDir& r) {
         r.good("a.xlsx", "aa");
         r.shortSheet("b.xlsx");
         r.garbage("c.xlsx");
         r.directory("d.xlsx");
       },
       "ReadExcel|sheet.MaxRow:3 < lineNumber:4"},
      // Of two workbooks that do not open, the earlier one's fault is the one given.
      {[](ScanDir& r) {
         r.good("a.xlsx", "aa");
         r.garbage("b.xlsx");
         r.directory("c.xlsx");
         r.shortSheet("d.xlsx");
       },
       "ReadExcel|xlsx.OpenFile is err :zip: not a valid zip file"},
      // A failure far down the listing, after many good workbooks.
      {[](ScanDir& r) {
         for (char c = 'a'; c <= 't'; ++c) r.good(std::string(1, c) + ".xlsx", std::string(2, c));
         r.shortSheet("u.xlsx");
         r.garbage("v.xlsx");
       },
       "ReadExcel|sheet.MaxRow:3 < lineNumber:4"},
  };
  for (const Case& c : cases) {
    ScanDir r;
    c.setup(r);
    EXPECT_EQ(r.run(), c.message);
    EXPECT_FALSE(fs::exists(r.out / "objs.go")) << c.message;
  }
}

TEST(ScanOrderTest, ManyWorkbooksGiveTheirStructsInListingOrder) {
  ScanDir r;
  std::string expected;
  for (char c = 'a'; c <= 'x'; ++c) {
    const std::string name(2, c);
    r.good(std::string(1, c) + ".xlsx", name);
    expected +=
        "type " + std::string(1, static_cast<char>(c - 'a' + 'A')) + name.substr(1) + " struct {\n";
  }
  ASSERT_EQ(r.run(), std::nullopt);
  const std::string text = testing::readFile(r.out / "objs.go");
  std::string declared;
  for (std::size_t pos = 0; (pos = text.find("\ntype ", pos)) != std::string::npos;) {
    const std::size_t end = text.find('\n', pos + 1);
    declared += text.substr(pos + 1, end - pos);
    pos = end;
  }
  EXPECT_EQ(declared, expected);
}

}  // namespace
}  // namespace sheetgen::gen
