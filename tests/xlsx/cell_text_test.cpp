// The text a cell reads as, by its stored type.
#include <gtest/gtest.h>

#include "open_helpers.h"

namespace sheetgen::testing {
namespace {

// Six items at indices 0 to 5, so index 6 is the first out of range and errors say "table has 6
// items". The cases below expect item 0 to keep its surrounding spaces, item 1 to join its runs
// and drop the phonetic rPh text, item 2 to drop its phonetic text, item 3 to read as empty, item
// 4 to keep its escape-like sequence verbatim, and item 5 to turn CR LF into LF while the
// character reference survives as CR.
const std::string kTable =
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t xml:space=\"preserve\"> plain </t></si>"
    "<si><r><rPr><b/></rPr><t>bold</t></r><r><t xml:space=\"preserve\"> and </t></r>"
    "<r><t>more</t></r><rPh sb=\"0\" eb=\"1\"><t>PHON</t></rPh><phoneticPr fontId=\"1\"/></si>"
    "<si><t>base</t><rPh><t>yomi</t></rPh></si>"
    "<si/>"
    "<si><t>a_x000D_b</t></si>"
    "<si><t>line1\r\nline2&#13;</t></si>"
    "</sst>";

// Every cell goes into row 1, so each case reads back at zero-based row 0, column 0.
std::string oneCell(const std::string& cell) {
  return "<sheetData><row r=\"1\">" + cell + "</row></sheetData>";
}

// Value cells of every stored type are trimmed of XML whitespace, including whitespace written as
// character references. Shared-string items are not trimmed. An inline string with a non-empty
// top-level t is trimmed and its runs are ignored: "<t> </t>" plus a run gives "". An empty
// top-level t falls through to the runs, which are joined untrimmed: " a " then "b" gives " a b".
// Text inside a child of v is dropped: "1<x>2</x>3" reads "13".
TEST(CellText, ByStoredType) {
  struct Case {
    std::string cell, text;
  } cases[] = {
      {"<c r=\"A1\"><v> 12.50 </v></c>", "12.50"},
      {"<c r=\"A1\"><v>45000</v></c>", "45000"},
      {"<c r=\"A1\" t=\"\"><v> 7 </v></c>", "7"},
      {"<c r=\"A1\" t=\"n\"><v>\t3.14\r\n</v></c>", "3.14"},
      {"<c r=\"A1\" t=\"e\"><v>&#13;&#9;#N/A&#13;&#10;</v></c>", "#N/A"},
      {"<c r=\"A1\" t=\"b\"><v>1</v></c>", "1"},
      {"<c r=\"A1\" t=\"d\"><v>2024-01-02T00:00:00</v></c>", "2024-01-02T00:00:00"},
      {"<c r=\"A1\" t=\"e\"><v>#DIV/0!</v></c>", "#DIV/0!"},
      {"<c r=\"A1\" t=\"str\"><f>A2&amp;B2</f><v> ab </v></c>", "ab"},
      {"<c r=\"A1\"><f>SUM(A2:A3)</f></c>", ""},
      {"<c r=\"A1\" s=\"3\"/>", ""},
      {"<c r=\"A1\" t=\"str\"><v>\xC2\xA0x\xC2\xA0</v></c>", "\xC2\xA0x\xC2\xA0"},
      {"<c r=\"A1\" t=\"str\"><v>&#32;a&amp;b &lt;c&gt;&#10;</v></c>", "a&b <c>"},
      {"<c r=\"A1\" t=\"str\"><v>a_x000D_b</v></c>", "a_x000D_b"},
      {"<c r=\"A1\" t=\"str\"><v>a\r\nb\rc&#13;d</v></c>", "a\nb\nc\rd"},
      {"<c r=\"A1\"><v>1<x>2</x>3</v></c>", "13"},
      {"<c r=\"A1\" t=\"s\"><v> 0 </v></c>", " plain "},
      {"<c r=\"A1\" t=\"s\"><v>1</v></c>", "bold and more"},
      {"<c r=\"A1\" t=\"s\"><v>2</v></c>", "base"},
      {"<c r=\"A1\" t=\"s\"><v>3</v></c>", ""},
      {"<c r=\"A1\" t=\"s\"><v>4</v></c>", "a_x000D_b"},
      {"<c r=\"A1\" t=\"s\"><v>5</v></c>", "line1\nline2\r"},
      {"<c r=\"A1\" t=\"s\"><v> </v></c>", ""},
      {"<c r=\"A1\" t=\"s\"/>", ""},
      {"<c r=\"A1\" t=\"inlineStr\"><is><t> x </t></is></c>", "x"},
      {"<c r=\"A1\" t=\"inlineStr\"><is><r><t> a </t></r><r><t>b</t></r></is></c>", " a b"},
      {"<c r=\"A1\" t=\"inlineStr\"><is><t/><r><t> r </t></r></is></c>", " r "},
      {"<c r=\"A1\" t=\"inlineStr\"><is><t> </t><r><t>run</t></r></is></c>", ""},
      {"<c r=\"A1\" t=\"inlineStr\"><is><t>p</t><rPh><t>ph</t></rPh></is></c>", "p"},
      {"<c r=\"A1\" t=\"inlineStr\"><is><r><t>a</t></r><rPh><t>ph</t></rPh></is></c>", "a"},
      {"<c r=\"A1\" t=\"inlineStr\"><v>ignored</v></c>", ""},
      {"<c r=\"A1\" t=\"inlineStr\"><v>ignored</v><is><t>kept</t></is></c>", "kept"},
      {"<x:c xmlns:x=\"urn:any\" r=\"A1\" t=\"inlineStr\"><x:is><x:t>p</x:t></x:is></x:c>", "p"},
  };
  // A fresh workbook carrying kTable is built for each case, so the "s" cases index the same six
  // items.
  for (const Case& c : cases) {
    auto book = openBuilt(oneSheet(oneCell(c.cell)).rawSharedStrings(kTable));
    ASSERT_TRUE(book.ok()) << c.cell << ": " << book.error();
    EXPECT_EQ(book.value().sheets()[0].cell(0, 0), c.text) << c.cell;
  }
}

// Cell types are matched exactly, with no case folding or trimming. A shared-string index must be
// plain non-negative decimal digits. An index too large for any integer is reported as written
// rather than wrapped.
TEST(CellText, CellsThatMakeTheOpenFail) {
  struct Case {
    std::string cell;
    // When false, no shared-string table is attached, so even index 0 has nothing to refer to.
    bool withTable;
    std::string error;
  } cases[] = {
      {"<c r=\"A1\" t=\"S\"><v>0</v></c>", true, "invalid cell type"},
      {"<c r=\"A1\" t=\"inlinestr\"/>", true, "invalid cell type"},
      {"<c r=\"A1\" t=\" n\"><v>1</v></c>", true, "invalid cell type"},
      {"<c r=\"A1\" t=\"s\"><v>x</v></c>", true, "invalid shared string index \"x\""},
      {"<c r=\"A1\" t=\"s\"><v>-1</v></c>", true, "invalid shared string index \"-1\""},
      {"<c r=\"A1\" t=\"s\"><v>1.0</v></c>", true, "invalid shared string index \"1.0\""},
      {"<c r=\"A1\" t=\"s\"><v>6</v></c>", true,
       "shared string index 6 out of range (table has 6 items)"},
      {"<c r=\"A1\" t=\"s\"><v>99999999999999999999999</v></c>", true,
       "shared string index 99999999999999999999999 out of range (table has 6 items)"},
      {"<c r=\"A1\" t=\"s\"><v>0</v></c>", false,
       "shared string index 0 but the workbook has no shared-string table"},
  };
  for (const Case& c : cases) {
    XlsxBuilder builder = oneSheet(oneCell(c.cell));
    if (c.withTable) builder.rawSharedStrings(kTable);
    EXPECT_EQ(openError(builder), c.error) << c.cell;
  }
}

// An empty or missing v under t="s" is read as empty without looking for a table, so the open
// succeeds with no table at all.
TEST(CellText, EmptySharedStringCellNeedsNoTable) {
  auto book = openBuilt(oneSheet(oneCell("<c r=\"A1\" t=\"s\"><v></v></c><c t=\"s\"/>")));
  ASSERT_TRUE(book.ok()) << book.error();
  EXPECT_EQ(book.value().sheets()[0].cell(0, 0), "");
}

}  // namespace
}  // namespace sheetgen::testing
