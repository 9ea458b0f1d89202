// Deflated parts are inflated in one piece and stored ones stream; both must read, and fail,
// exactly alike.
#include <gtest/gtest.h>

#include "open_helpers.h"

namespace sheetgen::testing {
namespace {

// Every sheet with its extents and cells, or the open's error text.
std::string readAll(const XlsxBuilder& builder) {
  Result<xlsx::Workbook> book = openBuilt(builder);
  if (!book) return "error: " + book.error();
  std::string out;
  for (const xlsx::Worksheet& sheet : book.value().sheets()) {
    out += sheet.name() + " " + std::to_string(sheet.maxRow()) + "x" +
           std::to_string(sheet.maxCol()) + ":";
    sheet.forEachCell([&](std::uint64_t row, std::uint64_t col, std::string_view text) {
      out += " " + std::to_string(row) + "," + std::to_string(col) + "=" + std::string(text);
    });
    out += "\n";
  }
  return out;
}

TEST(WholeEntryTest, DeflatedAndStoredPartsReadAlike) {
  const std::string longRows = [] {
    std::string rows = "<sheetData>";
    for (int r = 1; r <= 3000; ++r) {
      rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"B" + std::to_string(r) +
              "\" t=\"s\"><v>" + std::to_string(r % 3) + "</v></c></row>\n";
    }
    return rows + "</sheetData>";
  }();
  const XlsxBuilder cases[] = {
      XlsxBuilder().sharedStrings({"x", "", "z"}).sheet("long", longRows),
      XlsxBuilder().sheet("a", grid({{"1", "2"}, {"three"}})).sheet("b", ""),
      oneSheet(longRows.substr(0, longRows.size() / 2)),  // cut short: a syntax error
      oneSheet("<sheetData><row><c t=\"q\"/></row></sheetData>"),
      XlsxBuilder().sheet("a", "<sheetData><row><c t=\"s\"><v>7</v></c></row></sheetData>"),
      XlsxBuilder().sharedStrings({"x"}).rawSharedStrings("<sst><si><t>x</t></si>"),
  };
  for (const XlsxBuilder& builder : cases) {
    XlsxBuilder stored = builder;
    EXPECT_EQ(readAll(builder), readAll(stored.method(0)));
  }
  EXPECT_EQ(readAll(cases[0]).substr(0, 22), "long 3000x2: 1,1=z 2,1");
}

}  // namespace
}  // namespace sheetgen::testing
