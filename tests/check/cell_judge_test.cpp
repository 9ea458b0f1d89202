// One data cell judged for one field: the text the library shows, what the runtime does with it,
// and whether the loaded value differs from what the cell holds or shows.
#include <gtest/gtest.h>

#include "check/cell_judge.h"
#include "support/xlsx_builder.h"
#include "xlsx/workbook.h"

namespace sheetgen::testing {
namespace {

using check::CellVerdict;
using check::FindingClass;

// Cell formats by style index: 0 General, 1 "0.00", 2 "#,##0", 3 "0", 4 built-in 14 (a date),
// 5 LibreOffice's Boolean, 6 "0%", 7 "@", 8 "yyyy" (a custom date), 9 "yyyy-mm-dd" declared
// under id 100 (Gnumeric numbers its own formats from 100), 10 LibreOffice's English (USA)
// "[$-409]dd\.mm\.yyyy", 11 built-in 31 (a locale's date, which the library knows no code
// for), 12 "0.00%".
const std::string kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts><numFmt numFmtId=\"164\" formatCode=\"&quot;TRUE&quot;;&quot;TRUE&quot;;"
    "&quot;FALSE&quot;\"/><numFmt numFmtId=\"165\" formatCode=\"yyyy\"/>"
    "<numFmt numFmtId=\"100\" formatCode=\"yyyy-mm-dd\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"[$-409]dd\\.mm\\.yyyy\"/></numFmts><cellXfs>"
    "<xf numFmtId=\"0\"/><xf numFmtId=\"2\"/><xf numFmtId=\"3\"/><xf numFmtId=\"1\"/>"
    "<xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"9\"/><xf numFmtId=\"49\"/>"
    "<xf numFmtId=\"165\"/><xf numFmtId=\"100\"/><xf numFmtId=\"166\"/><xf numFmtId=\"31\"/>"
    "<xf numFmtId=\"10\"/></cellXfs></styleSheet>";

struct Case {
  std::string cell;  // the c element of A1
  std::string kind;  // the field type
  CellVerdict verdict;
  std::string text;   // the shown text, "?" when not predicted
  std::string value;  // loads, differs: the JSON value; refused: the reason
  std::optional<FindingClass> kind2 = std::nullopt;  // differs or advisory class
};

check::CellJudgement judge(const Case& c) {
  TempDir dir;
  XlsxBuilder()
      .sheet("s", "<sheetData><row r=\"1\">" + c.cell + "</row></sheetData>")
      .sharedStrings({"abc", "1,234"})
      .part("xl/styles.xml", kStyles)
      .writeTo(dir / "book.xlsx");
  Result<xlsx::Workbook> book =
      xlsx::openWorkbook((dir / "book.xlsx").string(), xlsx::OpenOptions{.cellFacts = true});
  EXPECT_TRUE(book) << book.error();
  std::optional<xlsx::CellRecord> record;
  book.value().sheets().at(0).forEachRecord([&](const xlsx::CellRecord& r) { record = r; });
  EXPECT_TRUE(record.has_value());
  const check::WorkbookShowing showing(&book.value().cellFormats(), false);
  return check::judgeCell(check::fieldKindOf(c.kind), *record, showing);
}

TEST(CellJudge, VerdictsByStoredValueFormatAndField) {
  const Case cases[] = {
      {"<c r=\"A1\"><v>12.5</v></c>", "float64", CellVerdict::kLoads, "12.5", "12.5"},
      {"<c r=\"A1\" s=\"1\"><v>12.345</v></c>", "float64", CellVerdict::kDiffers, "12.35", "12.35",
       FindingClass::kRounded},
      {"<c r=\"A1\" s=\"1\"><v>12.345</v></c>", "string", CellVerdict::kLoads, "12.35", "\"12.35\""},
      {"<c r=\"A1\" s=\"3\"><v>1234.5</v></c>", "int", CellVerdict::kDiffers, "1235", "1235",
       FindingClass::kRounded},
      {"<c r=\"A1\" s=\"3\"><v>1234567890123456</v></c>", "int64", CellVerdict::kDiffers,
       "1234567890123460", "1234567890123460", FindingClass::kLongNumber},
      {"<c r=\"A1\"><v>1234567890123456</v></c>", "int64", CellVerdict::kRefused,
       "1.23456789012346E+15", "exponent form, digits may be lost; store the number as a text "
       "cell, or give the cell the number format 0 when it has at most 15 digits"},
      {"<c r=\"A1\" s=\"2\"><v>1234</v></c>", "[]int32", CellVerdict::kDiffers, "1,234",
       "[1,234]", FindingClass::kThousandsInList},
      {"<c r=\"A1\" t=\"s\"><v>1</v></c>", "[]int32", CellVerdict::kLoads, "1,234", "[1,234]"},
      {"<c r=\"A1\" s=\"6\"><v>0.25</v></c>", "int", CellVerdict::kRefused, "25%",
       "a percentage is a fraction; use a float field, or give the cell a number format without %"},
      {"<c r=\"A1\" s=\"6\"><v>0.25</v></c>", "float64", CellVerdict::kLoads, "25%", "0.25"},
      {"<c r=\"A1\" t=\"s\"><v>0</v></c>", "int", CellVerdict::kRefused, "abc", "invalid syntax"},
      {"<c r=\"A1\" t=\"s\" s=\"7\"><v>0</v></c>", "string", CellVerdict::kLoads, "abc", "\"abc\""},
      {"<c r=\"A1\" t=\"b\"><v>1</v></c>", "bool", CellVerdict::kLoads, "TRUE", "true"},
      {"<c r=\"A1\" t=\"e\"><v>#DIV/0!</v></c>", "float64", CellVerdict::kRefused, "#DIV/0!",
       "a formula error value; fix the formula"},
      {"<c r=\"A1\"><f>B1*2</f></c>", "int", CellVerdict::kDiffers, "", "0",
       FindingClass::kFormulaWithoutValue},
      {"<c r=\"A1\" s=\"4\"><v>45356</v></c>", "string", CellVerdict::kDiffers, "03-05-24",
       "\"03-05-24\"", FindingClass::kDateAsString},
      {"<c r=\"A1\" s=\"4\"><v>45356</v></c>", "int", CellVerdict::kRefused, "03-05-24",
       "invalid syntax"},
      {"<c r=\"A1\" s=\"4\"><v>-2.5</v></c>", "float64", CellVerdict::kLoads, "-2.5", "-2.5"},
      // A custom date: a string field takes it as shown; a year read by a number field differs.
      {"<c r=\"A1\" s=\"8\"><v>45356.25</v></c>", "string", CellVerdict::kLoads, "2024",
       "\"2024\""},
      {"<c r=\"A1\" s=\"8\"><v>45356.25</v></c>", "int", CellVerdict::kDiffers, "2024", "2024",
       FindingClass::kRounded},
      // A time too close to half a second to round for certain: not predicted, still advised.
      {"<c r=\"A1\" s=\"4\"><v>45356.50000578704</v></c>", "string", CellVerdict::kUnchecked,
       "?", "", FindingClass::kDateAsString},
      {"<c r=\"A1\" s=\"5\"><v>0</v></c>", "bool", CellVerdict::kUnchecked, "?", "",
       FindingClass::kBooleanFormat},
      // A date stored as text: shown as stored when the library cannot read it as a date.
      {"<c r=\"A1\" t=\"d\"><v>2024-01-02T00:00:00</v></c>", "string", CellVerdict::kDiffers,
       "2024-01-02T00:00:00", "\"2024-01-02T00:00:00\"", FindingClass::kDateAsString},
      {"<c r=\"A1\" t=\"d\" s=\"4\"><v>2024-01-02T00:00:00</v></c>", "int",
       CellVerdict::kRefused, "2024-01-02T00:00:00", "invalid syntax"},
      {"<c r=\"A1\" t=\"d\"><v>2024-01-02T00:00:00Z</v></c>", "string",
       CellVerdict::kUnchecked, "?", ""},
      // Inline strings as stored: white space around the text, runs after it, a v alone.
      {"<c r=\"A1\" t=\"inlineStr\"><is><t>250 </t></is></c>", "int", CellVerdict::kLoads,
       "250 ", "250"},
      {"<c r=\"A1\" t=\"inlineStr\"><is><t>250 </t></is></c>", "string", CellVerdict::kLoads,
       "250 ", "\"250 \""},
      {"<c r=\"A1\" t=\"inlineStr\"><is><t>ab</t><r><t>cd</t></r></is></c>", "string",
       CellVerdict::kLoads, "abcd", "\"abcd\""},
      {"<c r=\"A1\" t=\"inlineStr\"><f>B1</f><v>7</v></c>", "int", CellVerdict::kLoads, "7",
       "7"},
      {"<c r=\"A1\" s=\"x\"><v>1</v></c>", "int", CellVerdict::kUnchecked, "?", ""},
      // A date format the styles declare is explicit, whatever its id and locale tag; one they
      // do not declare is built-in, and a locale's own built-in date shows the stored number.
      {"<c r=\"A1\" s=\"9\"><v>45356</v></c>", "string", CellVerdict::kLoads, "2024-03-05",
       "\"2024-03-05\""},
      {"<c r=\"A1\" s=\"10\"><v>45356</v></c>", "string", CellVerdict::kLoads, "05.03.2024",
       "\"05.03.2024\""},
      {"<c r=\"A1\" s=\"11\"><v>45356</v></c>", "string", CellVerdict::kDiffers, "45356",
       "\"45356\"", FindingClass::kDateAsString},
      {"<c r=\"A1\" s=\"4\"><v>45356</v></c>", "[]string", CellVerdict::kDiffers, "03-05-24",
       "[\"03-05-24\"]", FindingClass::kDateAsString},
      // A float field holds what the cell holds when the value converts to the field's type.
      {"<c r=\"A1\" s=\"12\"><v>0.05</v></c>", "float32", CellVerdict::kLoads, "5.00%",
       "\"0.05\""},
      {"<c r=\"A1\" s=\"12\"><v>0.0500000000000000000007</v></c>", "float64",
       CellVerdict::kLoads, "5.00%", "0.05"},
      {"<c r=\"A1\" s=\"6\"><v>0.125</v></c>", "float32", CellVerdict::kDiffers, "13%",
       "\"0.13\"", FindingClass::kRounded},
      // A number of 16 or more digits: its stored digits cannot tell what was typed, whatever
      // they are and whatever the format.
      {"<c r=\"A1\" s=\"3\"><v>1234567890123460</v></c>", "int64", CellVerdict::kDiffers,
       "1234567890123460", "1234567890123460", FindingClass::kLongNumber},
      {"<c r=\"A1\" s=\"3\"><v>1000000000000000</v></c>", "string", CellVerdict::kDiffers,
       "1000000000000000", "\"1000000000000000\"", FindingClass::kLongNumber},
      {"<c r=\"A1\" s=\"3\"><v>-1234567890123460</v></c>", "[]string", CellVerdict::kDiffers,
       "-1234567890123460", "[\"-1234567890123460\"]", FindingClass::kLongNumber},
      {"<c r=\"A1\" s=\"3\"><v>999999999999999</v></c>", "int64", CellVerdict::kLoads,
       "999999999999999", "999999999999999"},
      {"<c r=\"A1\" s=\"3\"><v>1234567890123460</v></c>", "float64", CellVerdict::kLoads,
       "1234567890123460", "1234567890123460"},
      // A list's element is judged as a scalar of its kind.
      {"<c r=\"A1\" s=\"6\"><v>0.125</v></c>", "[]float64", CellVerdict::kDiffers, "13%",
       "[0.13]", FindingClass::kRounded},
      {"<c r=\"A1\" s=\"3\"><v>1234.5</v></c>", "[]int32", CellVerdict::kDiffers, "1235",
       "[1235]", FindingClass::kRounded},
      {"<c r=\"A1\" s=\"1\"><v>12.5</v></c>", "[]float64", CellVerdict::kLoads, "12.50",
       "[12.5]"},
      {"<c r=\"A1\" s=\"3\"><v>1234</v></c>", "[]int32", CellVerdict::kLoads, "1234", "[1234]"},
      {"<c r=\"A1\" s=\"99\"><v>7</v></c>", "int", CellVerdict::kLoads, "7", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell + " as " + c.kind);
    const check::CellJudgement j = judge(c);
    EXPECT_EQ(j.verdict, c.verdict) << j.reason;
    EXPECT_EQ(j.shown.known ? j.shown.text : "?", c.text);
    if (c.verdict == CellVerdict::kLoads || c.verdict == CellVerdict::kDiffers) {
      EXPECT_EQ(j.value, c.value);
    }
    if (c.verdict == CellVerdict::kRefused) {
      EXPECT_EQ(j.reason, c.value);
    }
    EXPECT_EQ(c.verdict == CellVerdict::kDiffers ? j.differs : j.advisory, c.kind2);
  }
}

}  // namespace
}  // namespace sheetgen::testing
