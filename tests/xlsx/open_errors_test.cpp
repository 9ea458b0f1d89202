// Errors of the open: the file, the zip layer, the package's required parts and malformed XML.
#include <gtest/gtest.h>

#include <functional>

#include "open_helpers.h"
#include "support/system_texts.h"

namespace sheetgen::testing {
namespace {

constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";

XlsxBuilder validBook() {
  return XlsxBuilder().sheet("item", grid({{"int"}, {"id"}})).sharedStrings({"a", "b"});
}

// The archive of `builder` with the entry `name` changed by `damage`.
std::string damaged(const XlsxBuilder& builder, const std::string& name,
                    const std::function<void(ZipEntry&)>& damage) {
  std::vector<ZipEntry> entries = builder.entries();
  for (ZipEntry& entry : entries) {
    if (entry.name == name) damage(entry);
  }
  return buildZip(entries);
}

TEST(OpenErrors, FileThatCannotBeReadIsNamedWithTheSystemText) {
  TempDir dir;
  std::filesystem::create_directory(dir / "dir.xlsx");
  std::string missing = (dir / "missing.xlsx").string();
  std::string directory = (dir / "dir.xlsx").string();

  EXPECT_EQ(xlsx::openWorkbook(missing).error(), "open " + missing + ": " + missingFileText());
  EXPECT_EQ(xlsx::openWorkbook(directory).error(), "read " + directory + ": " + directoryReadText());
}

TEST(OpenErrors, BytesThatAreNoZipArchive) {
  std::string valid = validBook().bytes();
  for (const std::string& bytes :
       {std::string(), std::string("hello, this is text"), valid.substr(0, valid.size() / 2),
        valid.substr(0, valid.size() - 10), std::string(4096, '\0')}) {
    EXPECT_EQ(openBytes(bytes).error(), "zip: not a valid zip file") << bytes.size();
  }
}

TEST(OpenErrors, EntriesThatCannotBeDecompressed) {
  struct Case {
    std::string entry;
    std::function<void(ZipEntry&)> damage;
    std::string error;
  } cases[] = {
      {kSheetPart, [](ZipEntry& e) { e.method = 6; }, "zip: unsupported compression algorithm"},
      // Methods this libzip may know (bzip2, lzma) are refused all the same.
      {kSheetPart, [](ZipEntry& e) { e.method = 12; }, "zip: unsupported compression algorithm"},
      {kSheetPart, [](ZipEntry& e) { e.method = 14; }, "zip: unsupported compression algorithm"},
      // WinZip AES (method 99): without its AES header libzip refuses the whole archive, with
      // it libzip reads the part as encrypted; either way it is a method not supported.
      {kSheetPart, [](ZipEntry& e) { e.method = 99; }, "zip: unsupported compression algorithm"},
      {kSheetPart,
       [](ZipEntry& e) {
         e.method = 99;
         e.flags = 1;  // encrypted
         e.extra = std::string("\x01\x99\x07\x00\x02\x00" "AE\x03\x08\x00", 11);
       },
       "zip: unsupported compression algorithm"},
      {kSheetPart, [](ZipEntry& e) { e.corruptCrc = true; }, "zip: checksum error"},
      {kSheetPart, [](ZipEntry& e) { e.method = 0, e.corruptCrc = true; }, "zip: checksum error"},
      {"xl/workbook.xml", [](ZipEntry& e) { e.corruptCrc = true; }, "zip: checksum error"},
      {"xl/_rels/workbook.xml.rels", [](ZipEntry& e) { e.corruptCrc = true; },
       "zip: checksum error"},
      {"xl/sharedStrings.xml", [](ZipEntry& e) { e.method = 6; },
       "zip: unsupported compression algorithm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(openBytes(damaged(validBook(), c.entry, c.damage)).error(), c.error) << c.entry;
  }
}

TEST(OpenErrors, EncryptedEntries) {
  // Set the "encrypted" flag in every local and central header of a stored archive.
  std::string bytes = validBook().method(0).bytes();
  for (const auto& [signature, flagsAt] :
       {std::pair<std::string, std::size_t>{"PK\3\4", 6}, {"PK\1\2", 8}}) {
    for (std::size_t at = bytes.find(signature); at != std::string::npos;
         at = bytes.find(signature, at + 1)) {
      bytes[at + flagsAt] |= 1;
    }
  }
  EXPECT_EQ(openBytes(bytes).error(), "zip: encrypted entries are not supported");
}

TEST(OpenErrors, PartsThatAreNotReadAreNotChecked) {
  // A damaged part that the reader never opens (the package's content types) is no fault.
  std::string bytes =
      damaged(validBook(), "[Content_Types].xml", [](ZipEntry& e) { e.corruptCrc = true; });
  EXPECT_TRUE(openBytes(bytes).ok());
}

TEST(OpenErrors, MissingPackageParts) {
  struct Case {
    XlsxBuilder builder;
    std::string error;
  } cases[] = {
      {validBook().without("xl/_rels/workbook.xml.rels"),
       "xl/_rels/workbook.xml.rels not found in input xlsx."},
      {validBook().without(kSheetPart), "Input xlsx contains no worksheets."},
      {validBook().without(kSheetPart).without("xl/_rels/workbook.xml.rels"),
       "xl/_rels/workbook.xml.rels not found in input xlsx."},
      {validBook().without("xl/workbook.xml"), "xl/workbook.xml not found in input xlsx."},
      // Any entry under xl/worksheets/ counts as a worksheet part for this check.
      {validBook().without(kSheetPart).part("xl/worksheets/other.bin", "x"),
       "worksheet part \"xl/worksheets/sheet1.xml\" of sheet \"item\" not found"},
  };
  for (const Case& c : cases) EXPECT_EQ(openError(c.builder), c.error);
}

TEST(OpenErrors, MalformedXmlInEveryPartRead) {
  struct Case {
    std::string part, xml, error;
  } cases[] = {
      {"xl/_rels/workbook.xml.rels", "<Relationships>\n<Relationship></Relationships>",
       "XML syntax error on line 2: mismatched tag"},
      {"xl/workbook.xml", "<workbook><sheets>", "XML syntax error on line 1: no element found"},
      {"xl/sharedStrings.xml", "", "XML syntax error on line 1: no element found"},
      {kSheetPart, "<worksheet/>\n\n<junk/>",
       "XML syntax error on line 3: junk after document element"},
      {kSheetPart, "<worksheet><c t=\"&bogus;\"/></worksheet>",
       "XML syntax error on line 1: undefined entity"},
  };
  for (const Case& c : cases) EXPECT_EQ(openError(validBook().part(c.part, c.xml)), c.error);
}

TEST(OpenErrors, TheFirstFaultInReadingOrderDecides) {
  const std::string badType = "<sheetData><row r=\"1\"><c r=\"A1\" t=\"x\"/></row></sheetData>";
  const std::string badXml = "<sheetData><row></sheetData>";
  // Worksheets in sheet-list order; the part names follow the list, so reorder through it.
  EXPECT_EQ(openError(XlsxBuilder().sheet("a", badType).sheet("b", badXml)), "invalid cell type");
  EXPECT_EQ(openError(XlsxBuilder().sheet("a", badXml).sheet("b", badType)),
            "XML syntax error on line 2: mismatched tag");
  // The shared-string table is read before any worksheet.
  EXPECT_EQ(openError(XlsxBuilder().sheet("a", badType).rawSharedStrings("<sst>")),
            "XML syntax error on line 1: no element found");
  // The workbook part before the shared strings, the relationships before the workbook part.
  EXPECT_EQ(openError(XlsxBuilder()
                          .sheet("a", badType)
                          .rawSharedStrings("<sst>")
                          .part("xl/workbook.xml", "<workbook")),
            "XML syntax error on line 1: unclosed token");
  EXPECT_EQ(openError(XlsxBuilder()
                          .sheet("a", badType)
                          .part("xl/workbook.xml", "<workbook")
                          .part("xl/_rels/workbook.xml.rels", "<x></y>")),
            "XML syntax error on line 1: mismatched tag");
}

}  // namespace
}  // namespace sheetgen::testing
