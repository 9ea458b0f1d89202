// What the reader gives besides a cell's text, when asked: stored type, formula, style index,
// the styles part's number formats and the workbook's date system.
#include <gtest/gtest.h>

#include "open_helpers.h"

namespace sheetgen::testing {
namespace {

using xlsx::CellRecord;
using xlsx::StoredType;

// Turns on cellFacts. Tests that open with default options show what only this flag adds.
xlsx::OpenOptions withFacts() {
  xlsx::OpenOptions options;
  options.cellFacts = true;
  return options;
}

// Copies every record of the first sheet, in the order forEachRecord gives them.
std::vector<CellRecord> records(const xlsx::Workbook& book) {
  std::vector<CellRecord> all;
  book.sheets().at(0).forEachRecord([&](const CellRecord& cell) { all.push_back(cell); });
  return all;
}

// One row of seventeen cells, A1 to Q1, one for each stored form. Entry i of want lines up with
// column i, so a cell whose text is empty must still give a record.
TEST(CellFacts, StoredTypeFormulaStyleAndSpaces) {
  const std::string row =
      "<sheetData><row r=\"1\">"
      "<c r=\"A1\" s=\"2\"><v>12.5</v></c>"
      "<c r=\"B1\" t=\"s\"><v>0</v></c>"
      "<c r=\"C1\" t=\"inlineStr\" s=\" 1 \"><is><t>x</t></is></c>"
      "<c r=\"D1\" t=\"str\"><f>A1&amp;\"\"</f><v>12.5</v></c>"
      "<c r=\"E1\" t=\"b\"><v>0</v></c>"
      "<c r=\"F1\" t=\"d\"><v>2024-01-02T00:00:00</v></c>"
      "<c r=\"G1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"
      "<c r=\"H1\"><f>SUM(A1:A2)</f></c>"
      "<c r=\"I1\" s=\"x\"><v> 7 </v></c>"
      "<c r=\"J1\" s=\"4294967296\"><v>8</v></c>"
      "<c r=\"K1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> x </t></is></c>"
      "<c r=\"L1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> </t></is></c>"
      "<c r=\"M1\"><v> </v></c>"
      "<c r=\"N1\" t=\"inlineStr\"><is><r><t xml:space=\"preserve\"> y </t></r></is></c>"
      "<c r=\"O1\" t=\"inlineStr\"><is><t>p</t><r><t>q</t></r></is></c>"
      "<c r=\"P1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> </t><r><t>q</t></r></is></c>"
      "<c r=\"Q1\" t=\"s\"><v> </v></c>"
      "</row></sheetData>";
  // The shared string table holds one item, so B1's index 0 reads "text". Q1's blank index must
  // not turn into that item.
  Result<xlsx::Workbook> book = openBuilt(oneSheet(row).sharedStrings({"text"}), withFacts());
  ASSERT_TRUE(book) << book.error();
  // spaced marks a value whose surrounding white space the text dropped, as in I1 " 7 " and K1 " x
  // ". styleInvalid marks an s attribute that is not a usable style index; style is then 0.
  struct Want {
    std::string text;
    StoredType type;
    bool formula, spaced, styleInvalid;
    // C1's s=" 1 " is read as 1 despite its spaces. I1's "x" and J1's 4294967296, one past the
    // largest uint32_t, are both invalid and leave style at 0.
    std::uint32_t style;
    bool runsDropped = false;
  } want[] = {
      {"12.5", StoredType::kNumber, false, false, false, 2},
      {"text", StoredType::kSharedString, false, false, false, 0},
      {"x", StoredType::kInlineString, false, false, false, 1},
      {"12.5", StoredType::kFormulaString, true, false, false, 0},
      {"0", StoredType::kBoolean, false, false, false, 0},
      {"2024-01-02T00:00:00", StoredType::kDate, false, false, false, 0},
      {"#DIV/0!", StoredType::kError, true, false, false, 0},
      {"", StoredType::kNumber, true, false, false, 0},  // a formula without a cached value
      {"7", StoredType::kNumber, false, true, true, 0},
      {"8", StoredType::kNumber, false, false, true, 0},
      // White space around an inline string's plain text, or a value of white space alone: the
      // text drops it, and the cell is kept even when nothing else is left.
      {"x", StoredType::kInlineString, false, true, false, 0},
      {"", StoredType::kInlineString, false, true, false, 0},
      {"", StoredType::kNumber, false, true, false, 0},
      {" y ", StoredType::kInlineString, false, false, false, 0},  // runs keep their spaces
      // A plain text and runs: the text is the plain text alone.
      {"p", StoredType::kInlineString, false, false, false, 0, true},
      {"", StoredType::kInlineString, false, true, false, 0, true},
      // A blank shared-string index, which some libraries read as item 0.
      {"", StoredType::kSharedString, false, true, false, 0},
  };
  // The sizes must match before want[i] is indexed by the record's position.
  std::vector<CellRecord> got = records(book.value());
  ASSERT_EQ(got.size(), std::size(want));
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("column " + std::to_string(i));
    // col equal to the position shows the records come in column order with none skipped.
    EXPECT_EQ(got[i].col, i);
    EXPECT_EQ(got[i].text, want[i].text);
    EXPECT_EQ(got[i].facts.type, want[i].type);
    EXPECT_EQ(got[i].facts.formula, want[i].formula);
    EXPECT_EQ(got[i].facts.spaced, want[i].spaced);
    EXPECT_EQ(got[i].facts.styleInvalid, want[i].styleInvalid);
    EXPECT_EQ(got[i].facts.style, want[i].style);
    EXPECT_EQ(got[i].facts.runsDropped, want[i].runsDropped);
  }
}

// Without cellFacts the styles part is not read: "<bad" is not even XML, yet the open succeeds.
TEST(CellFacts, WithoutTheOptionNothingChanges) {
  const std::string row =
      "<sheetData><row r=\"1\"><c r=\"A1\" s=\"2\"><v>1</v></c><c r=\"B1\"><f>X</f></c>"
      "<c r=\"C1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> </t></is></c>"
      "</row></sheetData>";
  Result<xlsx::Workbook> book = openBuilt(oneSheet(row).part("xl/styles.xml", "<bad"));
  ASSERT_TRUE(book) << book.error();
  std::vector<CellRecord> got = records(book.value());
  // Neither the formula cell without a value nor the inline string of a space is kept.
  ASSERT_EQ(got.size(), 1u);
  // A1 has s="2", but without the option its style stays 0.
  EXPECT_EQ(got[0].facts.style, 0u);
  // Neither number formats nor a date system are reported without the option.
  EXPECT_FALSE(book.value().cellFormats().present());
  EXPECT_FALSE(book.value().date1904());
}

// The cellXfs list holds five xf elements though count says 4. Id 164 is defined twice, and 165
// has both formatCode and formatCode16. The single cellStyleXfs entry must not be counted.
const std::string kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:x16r2=\"http://schemas.microsoft.com/office/spreadsheetml/2015/02/main\">"
    "<numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"0.000\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"old\" x16r2:formatCode16=\"new\"/>"
    "<numFmt numFmtId=\"164\" formatCode=\"second\"/></numFmts>"
    "<cellStyleXfs><xf numFmtId=\"99\"/></cellStyleXfs>"
    "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\" 14 \"/><xf/>"
    "<xf numFmtId=\"164\" applyNumberFormat=\"0\"/><xf numFmtId=\"165\"/></cellXfs>"
    "</styleSheet>";

TEST(CellFormats, NumberFormatOfEachCellFormat) {
  Result<xlsx::Workbook> book =
      openBuilt(oneSheet(grid({{"a"}})).part("xl/styles.xml", kStyles), withFacts());
  ASSERT_TRUE(book) << book.error();
  const xlsx::CellFormats& formats = book.value().cellFormats();
  ASSERT_TRUE(formats.present());
  ASSERT_EQ(formats.size(), 5u);  // cellStyleXfs are not cell formats
  // The third xf has no numFmtId, so it gives nullopt. The second gives 14 although its value is
  // written with spaces.
  EXPECT_EQ(formats.numFmtId(0), 0);
  EXPECT_EQ(formats.numFmtId(1), 14);
  EXPECT_EQ(formats.numFmtId(2), std::nullopt);
  // applyNumberFormat="0" does not stop the format's id from being reported.
  EXPECT_EQ(formats.numFmtId(3), 164);
  EXPECT_EQ(formats.customCode(164), "0.000");  // the first of two with one id
  EXPECT_EQ(formats.customCode(165), "new");    // formatCode16 wins
  // 14 has no numFmt element here, so there is no custom code for it.
  EXPECT_EQ(formats.customCode(14), std::nullopt);
}

// A styles part that cannot be read leaves the workbook open. Formats are reported absent, and
// fault() gives the reason. A twenty-digit id does not fit, so it is reported as not a number,
// like "abc". A cut-off part gives the XML error.
TEST(CellFormats, UnreadableStylesPartIsAFactNotAFault) {
  struct Case {
    std::string styles, fault;
  } cases[] = {
      {"<styleSheet><cellXfs><xf numFmtId=\"abc\"/></cellXfs></styleSheet>",
       "styles part: numFmtId \"abc\" is not a number"},
      {"<styleSheet><numFmts><numFmt numFmtId=\"99999999999999999999\" formatCode=\"0\"/>"
       "</numFmts></styleSheet>",
       "styles part: numFmtId \"99999999999999999999\" is not a number"},
      {"<styleSheet><cellXfs>", "styles part: XML syntax error on line 1: no element found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.styles);
    Result<xlsx::Workbook> book =
        openBuilt(oneSheet(grid({{"a"}})).part("xl/styles.xml", c.styles), withFacts());
    ASSERT_TRUE(book) << book.error();
    EXPECT_FALSE(book.value().cellFormats().present());
    EXPECT_EQ(book.value().cellFormats().fault(), c.fault);
  }
}

// date1904() gives the attribute as written, "true", not a parsed flag.
TEST(CellFormats, DateSystemAsWritten) {
  const std::string workbook =
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<workbookPr date1904=\"true\"/><sheets><sheet name=\"s\" sheetId=\"1\" r:id=\"rId1\"/>"
      "</sheets></workbook>";
  Result<xlsx::Workbook> book =
      openBuilt(oneSheet(grid({{"a"}})).part("xl/workbook.xml", workbook), withFacts());
  ASSERT_TRUE(book) << book.error();
  EXPECT_EQ(book.value().date1904(), "true");
  EXPECT_FALSE(book.value().cellFormats().present());  // no styles part
}

// The second case has a row r="3" holding B4. The cell is at zero-based row 3, column 1, and
// otherRow is 2, the row element's own index. In the fourth case, B1 (0, 1) follows A2 (1, 0), so
// the previous cell is the other place. Cells without r follow on and are never out of place.
TEST(CellFacts, FirstCellOutOfPlace) {
  using Why = xlsx::MisplacedCell::Why;
  struct Case {
    std::string body;
    std::optional<xlsx::MisplacedCell> want;
  } cases[] = {
      {"<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"C1\"><v>2</v></c></row>"
       "<row r=\"3\"><c><v>3</v></c><c><v>4</v></c></row></sheetData>",
       std::nullopt},
      {"<sheetData><row r=\"3\"><c r=\"B4\"><v>1</v></c></row></sheetData>",
       xlsx::MisplacedCell{Why::kOtherRow, 3, 1, 2, 0}},
      {"<sheetData><row r=\"1\"><c r=\"C1\"><v>1</v></c><c r=\"C1\"><v>2</v></c></row>"
       "</sheetData>",
       xlsx::MisplacedCell{Why::kNotAfterPrevious, 0, 2, 0, 2}},
      {"<sheetData><row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"1\"><c r=\"B1\">"
       "<v>2</v></c></row></sheetData>",
       xlsx::MisplacedCell{Why::kNotAfterPrevious, 0, 1, 1, 0}},
      // A cell beyond the dimension is in its place (CellFacts.BeyondDimension...).
      {"<dimension ref=\"A1:B2\"/><sheetData><row r=\"2\"><c r=\"C2\"><v>1</v></c></row>"
       "</sheetData>",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Result<xlsx::Workbook> book = openBuilt(oneSheet(c.body), withFacts());
    ASSERT_TRUE(book) << book.error();
    // Only the first misplaced cell is kept, as a single optional.
    const std::optional<xlsx::MisplacedCell>& got = book.value().sheets().at(0).misplacedCell();
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (!got) continue;
    EXPECT_EQ(got->why, c.want->why);
    EXPECT_EQ(std::vector<std::uint64_t>({got->row, got->col, got->otherRow, got->otherCol}),
              std::vector<std::uint64_t>({c.want->row, c.want->col, c.want->otherRow,
                                          c.want->otherCol}));
  }
  // Without the option the place is not looked at.
  Result<xlsx::Workbook> plain =
      openBuilt(oneSheet("<sheetData><row r=\"3\"><c r=\"B4\"><v>1</v></c></row></sheetData>"));
  ASSERT_TRUE(plain) << plain.error();
  // B4 inside row 3 is reported only with cellFacts.
  EXPECT_FALSE(plain.value().sheets().at(0).misplacedCell().has_value());
}

// Cells past the worksheet's dimension: the texts leave them out, the records hand them out
// marked, at their places.
TEST(CellFacts, BeyondDimensionOnlyInRecords) {
  // The dimension A1:B2 covers zero-based rows 0 to 1 and columns 0 to 1. That puts C2 (column 2)
  // and A5 (row 4) beyond it.
  const std::string body =
      "<dimension ref=\"A1:B2\"/><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
      "<row r=\"2\"><c r=\"B2\"><v>2</v></c><c r=\"C2\"><v>3</v></c></row>"
      "<row r=\"5\"><c r=\"A5\"><v>4</v></c></row></sheetData>";
  Result<xlsx::Workbook> book = openBuilt(oneSheet(body), withFacts());
  ASSERT_TRUE(book) << book.error();
  const xlsx::Worksheet& sheet = book.value().sheets().at(0);
  std::vector<std::string> records, cells;
  sheet.forEachRecord([&](const xlsx::CellRecord& r) {
    records.push_back(cellRef(r.row, r.col) + "=" + std::string(r.text) +
                      (r.facts.beyondDimension ? " beyond" : ""));
  });
  sheet.forEachCell([&](std::uint64_t row, std::uint64_t col, std::string_view text) {
    cells.push_back(cellRef(row, col) + "=" + std::string(text));
  });
  EXPECT_EQ(records, std::vector<std::string>({"A1=1", "B2=2", "C2=3 beyond", "A5=4 beyond"}));
  EXPECT_EQ(cells, std::vector<std::string>({"A1=1", "B2=2"}));
  // C2 is stored, but cell() reads it as empty because it lies beyond the dimension.
  EXPECT_EQ(sheet.cell(1, 2), "");
  // maxRow follows the dimension, 2, not the stored row 5.
  EXPECT_EQ(sheet.maxRow(), 2u);
  // Without facts they are not kept at all.
  Result<xlsx::Workbook> plain = openBuilt(oneSheet(body));
  ASSERT_TRUE(plain) << plain.error();
  std::size_t count = 0;
  plain.value().sheets().at(0).forEachRecord([&](const xlsx::CellRecord&) { ++count; });
  // Without facts only A1 and B2 are kept, so two records.
  EXPECT_EQ(count, 2u);
}

// The value as stored, where the text leaves something out.
TEST(CellFacts, ValueAsStoredBesideTheText) {
  // In every case here, storedApart is true exactly when stored differs from text. The text trims
  // a non-preserved "250 " and keeps only the plain text before runs ("ab" of "abcd"). A cell with
  // a v but no is element gives an empty text and stores "x ". When both is and v are present, v
  // is ignored.
  struct Case {
    std::string cell;  // the c element of A1
    std::string text, stored;
    bool apart;
  } cases[] = {
      {"<c r=\"A1\" t=\"inlineStr\"><is><t>250 </t></is></c>", "250", "250 ", true},
      {"<c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> a b </t></is></c>", "a b",
       " a b ", true},
      {"<c r=\"A1\" t=\"inlineStr\"><is><t>ab</t><r><t>cd</t></r></is></c>", "ab", "abcd",
       true},
      {"<c r=\"A1\" t=\"inlineStr\"><is><r><t> cd</t></r></is></c>", " cd", " cd", false},
      {"<c r=\"A1\" t=\"inlineStr\"><f>\"x\"</f><v>x </v></c>", "", "x ", true},
      {"<c r=\"A1\" t=\"inlineStr\"><is><t>y</t></is><v>x</v></c>", "y", "y", false},
      {"<c r=\"A1\" t=\"inlineStr\"><is><t>plain</t></is></c>", "plain", "plain", false},
      {"<c r=\"A1\"><v>5</v></c>", "5", "5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Result<xlsx::Workbook> book =
        openBuilt(oneSheet("<sheetData><row r=\"1\">" + c.cell + "</row></sheetData>"), withFacts());
    ASSERT_TRUE(book) << book.error();
    std::vector<xlsx::CellRecord> records;
    book.value().sheets().at(0).forEachRecord([&](const xlsx::CellRecord& r) { records.push_back(r); });
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, c.text);
    EXPECT_EQ(records[0].stored, c.stored);
    EXPECT_EQ(records[0].facts.storedApart, c.apart);
  }
}

// The merged ranges come out as the worksheet lists them, zero-based with ordered corners.
TEST(CellFacts, MergedRanges) {
  using Range = std::vector<std::uint64_t>;  // first row, first col, last row, last col
  // A single cell sheet; each case only adds mergeCell elements after it.
  const std::string data = "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>";
  struct Case {
    std::string merges;  // the mergeCell elements
    std::vector<Range> want;
  } cases[] = {
      {"", {}},
      {"<mergeCell ref=\"A5:A6\"/>", {{4, 0, 5, 0}}},
      {"<mergeCell ref=\"B2:D3\"/><mergeCell ref=\"A10:A12\"/>", {{1, 1, 2, 3}, {9, 0, 11, 0}}},
      {"<mergeCell ref=\"C7\"/>", {{6, 2, 6, 2}}},           // one cell
      {"<mergeCell ref=\"B6:A5\"/>", {{4, 0, 5, 1}}},        // corners the other way round
      {"<mergeCell ref=\"XFD1048575:XFD1048576\"/>", {{1048574, 16383, 1048575, 16383}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.merges);
    const std::string body =
        data + (c.merges.empty() ? "" : "<mergeCells>" + c.merges + "</mergeCells>");
    Result<xlsx::Workbook> book = openBuilt(oneSheet(body), withFacts());
    ASSERT_TRUE(book) << book.error();
    std::vector<Range> got;
    for (const xlsx::MergedRange& r : book.value().sheets().at(0).mergedRanges()) {
      got.push_back({r.firstRow, r.firstCol, r.lastRow, r.lastCol});
    }
    EXPECT_EQ(got, c.want);
    // Without the option the ranges are checked but not kept.
    Result<xlsx::Workbook> plain = openBuilt(oneSheet(body));
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_TRUE(plain.value().sheets().at(0).mergedRanges().empty());
  }
  // Refs with nothing, a missing second corner, three corners, rows only or columns only fail the
  // open. This happens with and without the option, always with the same "unexpected error" text.
  for (const char* bad : {"", "A5:", "A5:B6:C7", "5:6", "A:B"}) {
    SCOPED_TRACE(bad);
    const std::string body = data + "<mergeCells><mergeCell ref=\"" + bad + "\"/></mergeCells>";
    EXPECT_EQ(openError(oneSheet(body)), "unexpected error");
    Result<xlsx::Workbook> book = openBuilt(oneSheet(body), withFacts());
    ASSERT_FALSE(book);
    EXPECT_EQ(book.error(), "unexpected error");
  }
}

// One cell looked up by its place: the record forEachRecord gives there, or none.
TEST(CellFacts, RecordAtAPlace) {
  // The dimension A1:C2 places A3 beyond it, while B2 and C2 lie inside.
  Result<xlsx::Workbook> book = openBuilt(
      oneSheet("<dimension ref=\"A1:C2\"/><sheetData><row r=\"2\"><c r=\"B2\" s=\"3\"><v>7</v></c>"
               "<c r=\"C2\"><f>B2</f></c></row><row r=\"3\"><c r=\"A3\"><v>8</v></c></row>"
               "</sheetData>"),
      withFacts());
  ASSERT_TRUE(book) << book.error();
  const xlsx::Worksheet& sheet = book.value().sheets().at(0);
  std::optional<CellRecord> b2 = sheet.record(1, 1);
  ASSERT_TRUE(b2);
  EXPECT_EQ(std::vector<std::uint64_t>({b2->row, b2->col, b2->facts.style}),
            std::vector<std::uint64_t>({1, 1, 3}));
  EXPECT_EQ(b2->text, "7");
  // C2 holds only a formula, yet with the option it still has a record.
  std::optional<CellRecord> c2 = sheet.record(1, 2);  // a formula without a value: kept
  ASSERT_TRUE(c2);
  EXPECT_TRUE(c2->facts.formula);
  EXPECT_EQ(c2->text, "");
  std::optional<CellRecord> a3 = sheet.record(2, 0);  // past the dimension: marked
  ASSERT_TRUE(a3);
  EXPECT_TRUE(a3->facts.beyondDimension);
  EXPECT_EQ(a3->text, "8");
  // No cell is stored at B1, A2, D2 or B3. The largest index for row or column also gives no
  // record.
  for (auto [row, col] : {std::pair<std::uint64_t, std::uint64_t>{0, 1}, {1, 0}, {1, 3},
                          {2, 1}, {UINT64_MAX, 1}, {1, UINT64_MAX}}) {
    EXPECT_FALSE(sheet.record(row, col)) << row << "," << col;
  }
}

// The state is absent when the part is left out. It is readable with the namespace as default or
// prefixed. It is unreadable when cut off, under a namespace other than ns, or under another root
// name. A problem text is given exactly when the state is unreadable.
TEST(PackageFacts, ContentTypesAndSheetsLeftOut) {
  using State = xlsx::ContentTypesFact::State;
  const std::string ns = "http://schemas.openxmlformats.org/package/2006/content-types";
  struct Case {
    std::optional<std::string> contentTypes;  // none: the part is left out
    State want;
  } cases[] = {
      {std::nullopt, State::kAbsent},
      {"<Types xmlns=\"" + ns + "\"><Default Extension=\"xml\" ContentType=\"a/b\"/></Types>",
       State::kReadable},
      {"<ct:Types xmlns:ct=\"" + ns + "\"/>", State::kReadable},
      {"<Types xmlns=\"" + ns + "\"><Default", State::kUnreadable},
      {"<Types xmlns=\"http://schemas.openxmlformats.org/packfge/2006/content-types\"/>",
       State::kUnreadable},
      {"<Typez xmlns=\"" + ns + "\"/>", State::kUnreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contentTypes.value_or("(none)"));
    // Each case has a chart sheet, so it is reported in otherSheets whatever the content types
    // state.
    XlsxBuilder builder = oneSheet(grid({{"a"}})).chartSheet("chart");
    if (c.contentTypes) {
      builder.part("[Content_Types].xml", *c.contentTypes);
    } else {
      builder.without("[Content_Types].xml");
    }
    Result<xlsx::Workbook> book = openBuilt(builder, withFacts());
    ASSERT_TRUE(book) << book.error();
    const xlsx::PackageFacts& package = book.value().package();
    EXPECT_EQ(package.contentTypes.state, c.want) << package.contentTypes.problem;
    EXPECT_EQ(package.contentTypes.problem.empty(), c.want != State::kUnreadable);
    // Only the chart sheet is in otherSheets; the worksheet is not.
    ASSERT_EQ(package.otherSheets.size(), 1u);
    EXPECT_EQ(package.otherSheets[0].name, "chart");
    EXPECT_TRUE(package.otherSheets[0].relationshipType.ends_with("/chartsheet"));
    EXPECT_EQ(package.otherSheets[0].part, "xl/chartsheets/sheet1.xml");
    EXPECT_TRUE(package.otherSheets[0].partExists);
  }
}

}  // namespace
}  // namespace sheetgen::testing
