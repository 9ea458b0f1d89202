// The fast reader of row data and shared strings: it must read the forms spreadsheet programs
// write by itself (or the speed is lost without anyone noticing), leave everything else to the
// XML library, and either way give exactly the library's worksheet or error.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "open_helpers.h"
#include "support/worksheet_text.h"
#include "xlsx/part_chunks.h"
#include "xlsx/split_parse.h"
#include "xlsx/worksheet_parser.h"
#include "xlsx/zip_stream_inflater.h"

namespace sheetgen::testing {
namespace {

// It discards every event, so gaveUp reports only the route the split parser took, not what it
// read.
class IgnoreAll : public xlsx::XmlHandler {
 public:
  void startElement(std::string_view, const xlsx::XmlAttributes&) override {}
  void endElement() override {}
  void characters(std::string_view) override {}
};

// Whether the fast reader gave the part back to the library, fed `chunk` bytes at a time.
bool gaveUp(const std::string& xml, const std::string& element, std::size_t chunk) {
  IgnoreAll handler;
  // Chunk sizes as small as one byte put chunk boundaries inside tags, entities and multi-byte
  // characters.
  xlsx::MemoryChunks chunks(xml, chunk);
  return xlsx::splitParse(chunks, handler, element).gaveUp();
}

// It flattens a result into one comparable string: an error line, or "maxRow x maxCol:" followed
// by each stored cell as zero-based row,col=text. For example, "3x3: 0,0=10 0,2=20" means A1 holds
// 10 and C1 holds 20. The 3x3 follows the A1:C3 dimension that worksheet() writes; the Latin-1
// case has no dimension and shows 1x1.
std::string describe(const Result<xlsx::ParsedWorksheet>& sheet) {
  if (!sheet) return "error: " + sheet.error();
  std::string out =
      std::to_string(sheet.value().maxRow) + "x" + std::to_string(sheet.value().maxCol) + ":";
  sheet.value().cells->forEach([&](std::uint64_t row, std::uint64_t col, std::string_view text) {
    out += " " + std::to_string(row) + "," + std::to_string(col) + "=" + std::string(text);
  });
  return out;
}

// Only chunk and path vary between calls, so any difference between the two routes comes from the
// route alone.
std::string readSheet(const std::string& xml, std::size_t chunk, XmlPath path) {
  return describe(parseWorksheetText(xml, chunk, nullptr, 10, path));
}

std::string worksheet(const std::string& rows, const std::string& rootAttributes = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"" +
         rootAttributes + "><dimension ref=\"A1:C3\"/><sheetData>" + rows +
         "</sheetData><pageMargins left=\"0.7\"/></worksheet>";
}

// The x14ac prefix is declared here and marked ignorable, which makes the prefixed dyDescent
// attribute on the first case's row legal.
const std::string kExcelRoot =
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\""
    " mc:Ignorable=\"x14ac\"";

struct Case {
  const char* what;
  std::string xml;
  std::string read;  // the worksheet as describe() shows it
};

// The forms here must stay on the fast route at 1-byte, 7-byte and whole-document chunks, and must
// give the same text as the library-only route. In the line-break case both "\r\n" and a lone "\r"
// come out as "\n", as XML line-end handling requires.
TEST(FastPathTest, ReadsWhatSpreadsheetProgramsWriteItself) {
  const Case cases[] = {
      {"as Excel writes it",
       worksheet("<row r=\"1\" spans=\"1:3\" x14ac:dyDescent=\"0.25\">"
                 "<c r=\"A1\" s=\"1\"><v>10</v></c><c r=\"C1\" t=\"str\">"
                 "<f>A1*2</f><v>20</v></c></row>",
                 kExcelRoot),
       "3x3: 0,0=10 0,2=20"},
      {"as LibreOffice writes it",
       worksheet("<row r=\"2\" customFormat=\"false\" ht=\"12.8\" hidden=\"false\" "
                 "customHeight=\"false\" outlineLevel=\"0\" collapsed=\"false\"><c r=\"B2\" "
                 "s=\"0\" t=\"n\"><v>1.5</v></c></row>"),
       "3x3: 1,1=1.5"},
      {"line breaks and entities",
       worksheet("\r\n<row\r\n r='1'>\n<c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                 "a&amp;b&lt;&gt;&quot;&apos;\r\nc\rd</t></is></c></row>\n"),
       "3x3: 0,0=a&b<>\"'\nc\nd"},
      {"UTF-8 text",
       worksheet("<row><c t=\"inlineStr\"><is><t>编号 état 🙂</t></is></c></row>"),
       "3x3: 0,0=编号 état 🙂"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, c.xml.size()}) {
      EXPECT_FALSE(gaveUp(c.xml, "sheetData", chunk)) << chunk;
      EXPECT_EQ(readSheet(c.xml, chunk, XmlPath::kFast), c.read) << chunk;
    }
    EXPECT_EQ(readSheet(c.xml, c.xml.size(), XmlPath::kLibraryOnly), c.read);
  }
  // A shared-string part with bytes before its root, a count attribute and a preserved run
  // containing CR LF must also be read fast, here in 64-byte chunks.
  EXPECT_FALSE(
      gaveUp("\xEF\xBB\xBF<sst xmlns=\"x\" count=\"2\"><si><t>编号</t></si><si><r>"
             "<t xml:space=\"preserve\">a\r\nb </t></r></si></sst>",
             "sst", 64));
}

// Each of these forms must make the fast reader give up at every chunk size. The result, including
// the exact error text and its line number, must match the library-only route.
TEST(FastPathTest, LeavesOtherFormsToTheLibraryWithTheSameResult) {
  const Case cases[] = {
      {"comment", worksheet("<row><!-- x --><c><v>1</v></c></row>"), "3x3: 0,0=1"},
      {"CDATA", worksheet("<row><c><v><![CDATA[7]]></v></c></row>"), "3x3: 0,0=7"},
      {"character reference", worksheet("<row><c><v>&#55;</v></c></row>"), "3x3: 0,0=7"},
      {"prefixed element", worksheet("<x:row xmlns:x=\"u\"><c><v>1</v></c></x:row>"), "3x3: 0,0=1"},
      {"Latin-1 document",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><worksheet><sheetData><row><c "
       "t=\"inlineStr\"><is><t>\xE9</t></is></c></row></sheetData></worksheet>",
       "1x1: 0,0=\xC3\xA9"},
      {"undeclared prefix", worksheet("<row p:x=\"1\"><c><v>1</v></c></row>"),
       "error: XML syntax error on line 2: unbound prefix"},
      {"attribute twice", worksheet("<row r=\"1\" r=\"1\"/>"),
       "error: XML syntax error on line 2: duplicate attribute"},
      {"mismatched tag", worksheet("<row><c><v>1</c></v></row>"),
       "error: XML syntax error on line 2: mismatched tag"},
      {"bad character", worksheet("<row><c><v>\x01</v></c></row>"),
       "error: XML syntax error on line 2: not well-formed (invalid token)"},
      {"bad UTF-8", worksheet("<row><c><v>\xC0\xAF</v></c></row>"),
       "error: XML syntax error on line 2: not well-formed (invalid token)"},
      {"cut short",
       [] {
         std::string xml = worksheet("<row><c><v>1</v></c></row>");
         // Adding 2 keeps the "</" of the closing tag, so the document ends in the middle of a tag
         // and the library reports an unclosed token.
         return xml.substr(0, xml.find("</v>") + 2);
       }(),
       "error: XML syntax error on line 2: unclosed token"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, c.xml.size()}) {
      EXPECT_TRUE(gaveUp(c.xml, "sheetData", chunk)) << chunk;
      EXPECT_EQ(readSheet(c.xml, chunk, XmlPath::kFast), c.read) << chunk;
    }
    EXPECT_EQ(readSheet(c.xml, c.xml.size(), XmlPath::kLibraryOnly), c.read);
  }
}

TEST(FastPathTest, AHandlerFaultIsTheLibrarysToo) {
  // A0 names row 0, which the handler refuses. The fault arises in the handler rather than in the
  // XML, and the fast route must report it with the same message.
  const std::string xml = worksheet("<row><c r=\"B1\"><v>1</v></c><c r=\"A0\"/></row>");
  for (std::size_t chunk : {std::size_t{5}, xml.size()}) {
    EXPECT_EQ(readSheet(xml, chunk, XmlPath::kFast), "error: invalid cell reference \"A0\"");
  }
  EXPECT_EQ(readSheet(xml, xml.size(), XmlPath::kLibraryOnly),
            "error: invalid cell reference \"A0\"");
}

TEST(FastPathTest, FaultsAfterTheRowsKeepTheirLineNumbers) {
  const std::string rows = "\r\n<row r=\"1\">\r\n<c\r\nr=\"A1\"><v>1\r2</v></c></row>\n\r";
  const std::string sheet = worksheet(rows);
  const std::size_t after = sheet.find("<pageMargins");
  // A second root element, a wrong closing tag for the root, and a '<' inside an attribute value.
  // Each fault lies after the fast-read rows.
  const std::string cases[] = {
      sheet + "<junk/>",
      std::string(sheet).replace(sheet.find("</worksheet>"), 12, "</sheet>"),
      std::string(sheet).insert(after, "<x y='<'/>"),
  };
  for (const std::string& xml : cases) {
    for (std::size_t chunk : {std::size_t{3}, xml.size()}) {
      std::string fast = readSheet(xml, chunk, XmlPath::kFast);
      EXPECT_EQ(fast, readSheet(xml, chunk, XmlPath::kLibraryOnly));
      EXPECT_NE(fast.find("on line 8:"), std::string::npos) << fast;
    }
  }
}

// Row r stores shared-string index r % 2 in column A and r in column B. So A1 reads "y" (index 1),
// and zero-based cell (3,1), which is B4, reads "4".
TEST(FastPathTest, ALargeDeflatedPartStreamsThroughTheFastInflater) {
  std::string rows;
  for (int r = 1; r <= 420'000; ++r) {
    std::string n = std::to_string(r);
    rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" + std::to_string(r % 2) +
            "</v></c><c r=\"B" + n + "\"><v>" + n + "</v></c></row>\n";
  }
  ASSERT_GT(rows.size(), 33u << 20);  // past the size that is inflated in one piece
  XlsxBuilder book =
      XlsxBuilder().sharedStrings({"x", "y"}).sheet("big", "<sheetData>" + rows + "</sheetData>");
  Result<xlsx::Workbook> opened = openBuilt(book);
  ASSERT_TRUE(opened) << opened.error();
  const xlsx::Worksheet& sheet = opened.value().sheets().at(0);
  EXPECT_EQ(sheet.maxRow(), 420'000u);
  EXPECT_EQ(sheet.cell(0, 0), "y");
  EXPECT_EQ(sheet.cell(3, 1), "4");

  std::vector<ZipEntry> entries = book.entries();
  // Only the worksheet's CRC is spoiled. The open must still fail with a checksum error, so the
  // streamed route checks the CRC too and does not just hand out the text.
  for (ZipEntry& entry : entries) entry.corruptCrc = entry.name == "xl/worksheets/sheet1.xml";
  Result<xlsx::Workbook> broken = openBytes(buildZip(entries));
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error(), "zip: checksum error");
}

TEST(FastPathTest, TheStreamInflaterRefusesWhatLibzipWouldRefuse) {
  const std::string data = worksheet("<row><c><v>1</v></c></row>");
  struct Variant {
    bool corruptCrc;
    std::optional<std::uint32_t> declaredSize;
    bool reads;
  };
  // Method 8 is deflate. Stated sizes one byte short or one byte long must both be refused, like a
  // bad CRC.
  const Variant variants[] = {{false, std::nullopt, true},
                              {true, std::nullopt, false},
                              {false, static_cast<std::uint32_t>(data.size() - 1), false},
                              {false, static_cast<std::uint32_t>(data.size() + 1), false}};
  for (const Variant& v : variants) {
    TempDir dir;
    writeFile(dir / "a.zip",
              buildZip({ZipEntry{"a.xml", data, 8, v.corruptCrc, std::nullopt, v.declaredSize}}));
    Result<xlsx::ZipArchive> archive = xlsx::ZipArchive::open((dir / "a.zip").string());
    ASSERT_TRUE(archive) << archive.error();
    std::optional<xlsx::ZipStreamInflater> inflater =
        xlsx::ZipStreamInflater::open(archive.value(), 0);
    ASSERT_TRUE(inflater.has_value());
    std::string out;
    // A 40-byte buffer forces many reads over this short document, so refusal has to surface
    // through read() partway through or at the end.
    char buffer[40];
    std::optional<std::size_t> got;
    while ((got = inflater->read(buffer, sizeof buffer)) && *got != 0) out.append(buffer, *got);
    EXPECT_EQ(got.has_value(), v.reads) << v.corruptCrc;
    if (v.reads) {
      EXPECT_EQ(out, data);
    }
  }
}

}  // namespace
}  // namespace sheetgen::testing
