// Which worksheets a workbook lists, in which order and under which names.
#include <gtest/gtest.h>

#include <array>

#include "open_helpers.h"
#include "xlsx/relationships.h"

namespace sheetgen::testing {
namespace {

// Namespace of the relationship types built below and of the r:id attribute that links a sheet
// entry to its relationship.
constexpr const char* kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::vector<std::string> names(const xlsx::Workbook& book) {
  std::vector<std::string> out;
  for (const xlsx::Worksheet& sheet : book.sheets()) out.push_back(sheet.name());
  return out;
}

// Builds a relationships part from (Id, Type, Target) triples, pasting the values into attributes
// unescaped.
std::string relsXml(const std::vector<std::array<std::string, 3>>& items) {
  std::string xml =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const auto& [id, type, target] : items) {
    xml += "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"/>";
  }
  return xml + "</Relationships>";
}

std::string worksheetType() { return std::string(kRelNs) + "/worksheet"; }

// The chart sheet is skipped, so alpha, fourth in the list, becomes index 2. The cell checks
// confirm that each kept entry still reads its own part after the skip, and hidden states do not
// drop a sheet.
TEST(SheetList, WorksheetsInTabOrderHiddenIncludedChartSheetsLeftOut) {
  auto book = openBuilt(XlsxBuilder()
                            .sheet("zeta", grid({{"z"}}))
                            .sheet("secret", grid({{"h"}}), "hidden")
                            .chartSheet("chart")
                            .sheet("alpha", grid({{"a"}}), "veryHidden"));
  ASSERT_TRUE(book.ok()) << book.error();
  EXPECT_EQ(names(book.value()), (std::vector<std::string>{"zeta", "secret", "alpha"}));
  EXPECT_EQ(book.value().sheets()[1].cell(0, 0), "h");
  EXPECT_EQ(book.value().sheets()[2].cell(0, 0), "a");
}

TEST(SheetList, SheetListWithoutWorksheetsOpensEmpty) {
  // Keeps an entry under xl/worksheets/ so the package check for worksheet parts passes. That part
  // is listed nowhere and yields no sheet.
  auto onlyCharts = XlsxBuilder().chartSheet("c1").part("xl/worksheets/spare.xml", "<worksheet/>");
  // Keeps the worksheet part but lists no sheet at all.
  auto noSheets = oneSheet("").part("xl/workbook.xml", "<workbook><sheets/></workbook>");
  for (const XlsxBuilder& builder : {onlyCharts, noSheets}) {
    auto book = openBuilt(builder);
    ASSERT_TRUE(book.ok()) << book.error();
    EXPECT_TRUE(book.value().sheets().empty());
  }
}

TEST(SheetList, NamesKeepEveryCharacterWithReferencesResolved) {
  auto book = openBuilt(oneSheet("").part(
      "xl/workbook.xml", std::string("<workbook xmlns:r=\"") + kRelNs +
                             "\"><sheets><sheet name=\"  a&amp;b&#9;&#x4E2D; \" r:id=\"rId1\"/>"
                             "</sheets></workbook>"));
  ASSERT_TRUE(book.ok()) << book.error();
  // Entity and character references are resolved, the hexadecimal one to its three UTF-8 bytes,
  // while leading and trailing spaces stay.
  EXPECT_EQ(names(book.value()), (std::vector<std::string>{"  a&b\t\xE4\xB8\xAD "}));
}

// Elements match by local name even under an unrelated namespace, urn:main here. The id attribute
// is found through its namespace, whatever its prefix.
TEST(SheetList, ElementsMatchWhateverTheirPrefix) {
  auto book = openBuilt(oneSheet("").part(
      "xl/workbook.xml", std::string("<x:workbook xmlns:x=\"urn:main\" xmlns:rel=\"") + kRelNs +
                             "\"><x:sheets><x:sheet name=\"p\" rel:id=\"rId1\"/></x:sheets>"
                             "</x:workbook>"));
  ASSERT_TRUE(book.ok()) << book.error();
  EXPECT_EQ(names(book.value()), std::vector<std::string>{"p"});
}

TEST(SheetList, WorksheetPartsFoundThroughTheirRelationship) {
  // Strict-conformance relationship type, accepted alongside the transitional one.
  const std::string strict = "http://purl.oclc.org/ooxml/officeDocument/relationships/worksheet";
  struct Case {
    std::string type, target;
  } cases[] = {
      {worksheetType(), "worksheets/sheet1.xml"},
      {worksheetType(), "/xl/worksheets/sheet1.xml"},
      {worksheetType(), "./worksheets/../worksheets/sheet1.xml"},
      {strict, "worksheets/sheet1.xml"},
  };
  // Each case replaces the relationships so that rId1 reaches the same part through a relative,
  // absolute or dotted target.
  for (const Case& c : cases) {
    auto book =
        openBuilt(oneSheet(grid({{"v"}}))
                      .part("xl/_rels/workbook.xml.rels", relsXml({{"rId1", c.type, c.target}})));
    ASSERT_TRUE(book.ok()) << c.target << ": " << book.error();
    EXPECT_EQ(book.value().sheets().at(0).cell(0, 0), "v") << c.target;
  }
}

TEST(SheetList, BrokenLinksBetweenSheetListAndParts) {
  struct Case {
    std::string rels, error;
  } cases[] = {
      {relsXml({{"rId9", worksheetType(), "worksheets/sheet1.xml"}}),
       "sheet \"s\" has no relationship \"rId1\""},
      {relsXml({{"rId1", worksheetType(), "worksheets/sheet7.xml"}}),
       "worksheet part \"xl/worksheets/sheet7.xml\" of sheet \"s\" not found"},
  };
  // A missing rId1 and a target with no part fail differently, and the second message shows the
  // target already resolved against xl/.
  for (const Case& c : cases) {
    EXPECT_EQ(openError(oneSheet("").part("xl/_rels/workbook.xml.rels", c.rels)), c.error);
  }
}

// Excel writes sheet entries with an empty or missing relationship id and opens such files; the
// entry names no part, so it is left out like a chart sheet and the other sheets still read.
TEST(SheetList, EntriesWithoutRelationshipIdAreLeftOut) {
  // Empty, missing, and outside the relationships namespace (so naming no relationship).
  for (const std::string entry : {"<sheet name=\"gone\" r:id=\"\"/>", "<sheet name=\"gone\"/>",
                                  "<sheet name=\"gone\" id=\"rId1\"/>"}) {
    // The entry with no usable id sits both before and after the valid one, so neither position
    // may shift or replace the sheet that reads.
    auto book = openBuilt(oneSheet(grid({{"v"}}))
                              .part("xl/workbook.xml",
                                    std::string("<workbook xmlns:r=\"") + kRelNs + "\"><sheets>" +
                                        entry + "<sheet name=\"s\" r:id=\"rId1\"/>" + entry +
                                        "</sheets></workbook>"));
    ASSERT_TRUE(book.ok()) << entry << ": " << book.error();
    EXPECT_EQ(names(book.value()), std::vector<std::string>{"s"}) << entry;
    EXPECT_EQ(book.value().sheets()[0].cell(0, 0), "v") << entry;
  }
}

TEST(SheetList, SharedStringsFromTheirRelationshipElseTheUsualPart) {
  const std::string sst = "<sst><si><t>moved</t></si></sst>";
  // Neither row nor cell carries r, and the value still reads at (0, 0).
  const std::string body = "<sheetData><row><c t=\"s\"><v>0</v></c></row></sheetData>";
  // The shared-strings relationship, whose absolute target names data/s.xml, wins over the
  // xl/sharedStrings.xml part that also exists. Without that relationship, the usual part supplies
  // the same text.
  auto related =
      oneSheet(body)
          .part("xl/_rels/workbook.xml.rels",
                relsXml({{"rId1", worksheetType(), "worksheets/sheet1.xml"},
                         {"rId2", std::string(kRelNs) + "/sharedStrings", "/data/s.xml"}}))
          .part("data/s.xml", sst)
          .part("xl/sharedStrings.xml", "<sst><si><t>usual</t></si></sst>");
  auto unrelated = oneSheet(body).part("xl/sharedStrings.xml", sst);
  for (const XlsxBuilder& builder : {related, unrelated}) {
    auto book = openBuilt(builder);
    ASSERT_TRUE(book.ok()) << book.error();
    EXPECT_EQ(book.value().sheets().at(0).cell(0, 0), "moved");
  }
}

TEST(SheetList, TargetsResolveAgainstTheWorkbookFolder) {
  struct Case {
    std::string target, path;
  } cases[] = {
      {"worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"/xl/worksheets/a.xml", "xl/worksheets/a.xml"},
      {"../other/a.xml", "other/a.xml"},
      {"../../../a.xml", "a.xml"},
      {"./worksheets//./b.xml", "xl/worksheets/b.xml"},
      {"", "xl"},
  };
  // resolveTarget joins relative targets to xl and takes a leading slash from the package root. It
  // drops . and empty segments, lets .. climb but not above the root, and maps an empty target to
  // xl itself.
  for (const Case& c : cases) EXPECT_EQ(xlsx::resolveTarget(c.target), c.path) << c.target;
}

}  // namespace
}  // namespace sheetgen::testing
