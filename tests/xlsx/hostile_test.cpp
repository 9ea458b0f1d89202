// Hostile archives: each gets a clear open error or a correct result, in bounded time and memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "open_helpers.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The whole input goes through one deflate call. The output buffer gets room beyond deflateBound
// so that one call also holds the bytes the flush adds, and it is then cut to what deflate wrote.
std::string deflateStep(z_stream& zs, const std::string& in, int flush) {
  std::string out(deflateBound(&zs, in.size()) + 64, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, flush);
  out.resize(out.size() - zs.avail_out);
  return out;
}

// Standard CRC-32 of the text, started from 0 as a zip entry's CRC is.
std::uint32_t crcOf(const std::string& text) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

// A deflated entry holding `head`, `copies` times `chunk`, then `tail`. A full flush after each
// piece makes the compressed chunk independent of what precedes it, so it is compressed once and
// repeated: gigabytes of inflated text from a fixture of a few megabytes, made in milliseconds.
ZipEntry bomb(const std::string& name, const std::string& head, const std::string& chunk,
              std::uint32_t copies, const std::string& tail) {
  // Zero-initialising leaves the allocator fields null, which tells zlib to use its own
  // allocation.
  z_stream zs{};
  // Negative window bits give raw deflate with no zlib header or trailer, the form a zip entry
  // using method 8 holds.
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::string body = deflateStep(zs, head, Z_FULL_FLUSH);
  std::string packedChunk = deflateStep(zs, chunk, Z_FULL_FLUSH);
  std::string packedTail = deflateStep(zs, tail, Z_FINISH);
  deflateEnd(&zs);
  body.reserve(body.size() + packedChunk.size() * copies + packedTail.size());
  // crc32_combine extends the CRC by one chunk per copy without inflating anything. For example,
  // 3072 copies of 1 MiB need 3072 combine calls and no 3 GiB buffer.
  std::uint32_t crc = crcOf(head), chunkCrc = crcOf(chunk);
  for (std::uint32_t i = 0; i < copies; ++i) {
    body += packedChunk;
    crc = static_cast<std::uint32_t>(
        crc32_combine(crc, chunkCrc, static_cast<z_off_t>(chunk.size())));
  }
  body += packedTail;
  crc = static_cast<std::uint32_t>(
      crc32_combine(crc, crcOf(tail), static_cast<z_off_t>(tail.size())));
  // Computed in 64 bits: 3072 times 2^20 is 3 GiB, which overflows 32-bit intermediate arithmetic
  // on common platforms. The result plus the short head and tail still fits the 32-bit field it is
  // stored in.
  std::uint64_t size = head.size() + std::uint64_t{copies} * chunk.size() + tail.size();
  ZipEntry entry{name, body, 8};
  // The data is already deflated, so the true CRC and inflated length computed above travel with
  // the entry.
  entry.inflated = ZipEntry::Inflated{crc, static_cast<std::uint32_t>(size)};
  return entry;
}

// The workbook's entries with `entry` in place of the entry of the same name, or added.
std::string withEntry(const XlsxBuilder& builder, const ZipEntry& entry) {
  std::vector<ZipEntry> entries = builder.entries();
  bool replaced = false;
  // The loop does not stop at the first match, so every entry with that name is replaced.
  for (ZipEntry& e : entries) {
    if (e.name == entry.name) {
      e = entry;
      replaced = true;
    }
  }
  if (!replaced) entries.push_back(entry);
  return buildZip(entries);
}

// Success maps to the string "opened", so one string comparison checks both outcomes.
std::string openErrorOf(const std::string& bytes) {
  Result<xlsx::Workbook> book = openBytes(bytes);
  return book ? "opened" : book.error();
}

// One sheet whose only cell refers to shared string 0, plus a one-item table. Tests swap or add
// parts on top of it.
const XlsxBuilder kSmallBook =
    XlsxBuilder()
        .sheet("s", "<sheetData><row><c t=\"s\"><v>0</v></c></row></sheetData>")
        .sharedStrings({"x"});

TEST(ZipBomb, PartDeclaringMoreThanTheBoundIsRefusedBeforeInflating) {
  // 3 GiB of spaces inside one shared string, from a fixture of about 3 MB.
  ZipEntry strings = bomb("xl/sharedStrings.xml", "<sst><si><t>", std::string(1 << 20, ' '), 3072,
                          "</t></si></sst>");
  // The fixture must stay small, or the test would cost what it guards against.
  ASSERT_LT(strings.data.size(), 8u << 20);
  EXPECT_EQ(openErrorOf(withEntry(kSmallBook, strings)),
            "zip: part \"xl/sharedStrings.xml\" larger than 2 GiB when inflated");
}

TEST(ZipBomb, PartInflatingPastItsDeclaredSizeStopsThere) {
  // Declares 1 MiB, inflates to 3 GiB: reading stops one byte past the declared end.
  ZipEntry sheet = bomb("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row spans=\"",
                        std::string(1 << 20, '1'), 3072, "\"/></sheetData></worksheet>");
  // Only the stated size is false. The real inflated text is still over 3 GiB.
  sheet.declaredSize = 1 << 20;
  EXPECT_EQ(openErrorOf(withEntry(kSmallBook, sheet)),
            "zip: part \"xl/worksheets/sheet1.xml\" does not match its declared size");
}

// 256 copies of 1 MiB give 256 MiB, under the 2 GiB refusal, so the part must be read. The cell
// after the spaces shows the whole stream was consumed.
TEST(ZipBomb, HugeRunOfSpacesWithinTheBoundReadsInBoundedMemory) {
  // 256 MiB of spaces between elements stream through the parser and are never kept.
  ZipEntry sheet =
      bomb("xl/worksheets/sheet1.xml", "<worksheet><sheetData>", std::string(1 << 20, ' '), 256,
           "<row><c t=\"inlineStr\"><is><t>end</t></is></c></row></sheetData>"
           "</worksheet>");
  Result<xlsx::Workbook> book = openBytes(withEntry(kSmallBook, sheet));
  ASSERT_TRUE(book.ok()) << book.error();
  EXPECT_EQ(book.value().sheets()[0].cell(0, 0), "end");
}

TEST(DeclaredSize, ALieInEitherDirectionIsRefused) {
  const std::string sheetXml =
      "<worksheet><sheetData><row><c><v>1</v></c></row></sheetData></worksheet>";
  const std::uint32_t real = static_cast<std::uint32_t>(sheetXml.size());
  // Method 0 stores the text as is and method 8 deflates it; both must check the stated size.
  for (std::uint16_t method : {0, 8}) {
    // One byte short, one long, far too long and zero all count as lies about the real length.
    for (std::uint32_t declared : {real - 1, real + 1, real + 100000, 0u}) {
      ZipEntry entry{"xl/worksheets/sheet1.xml", sheetXml, method};
      entry.declaredSize = declared;
      std::string error = openErrorOf(withEntry(kSmallBook, entry));
      EXPECT_NE(error, "opened") << method << " " << declared;
      EXPECT_THAT(error, HasSubstr("zip: ")) << method << " " << declared;
    }
  }
}

TEST(HugeSharedStringTable, TwoMillionItemsReadCorrectly) {
  constexpr std::uint32_t kItems = 2'000'000;
  std::string xml = "<sst>";
  // Each item is "<si><t></t></si>" (16 bytes) plus at most 7 digits, so 24 bytes per item is
  // enough.
  xml.reserve(kItems * 24);
  for (std::uint32_t i = 0; i < kItems; ++i) xml += "<si><t>" + std::to_string(i) + "</t></si>";
  xml += "</sst>";
  XlsxBuilder book = XlsxBuilder().rawSharedStrings(xml).sheet(
      "s",
      "<sheetData><row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1999999</v></c></row>"
      "</sheetData>");
  Result<xlsx::Workbook> opened = openBuilt(book);
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_EQ(opened.value().sheets()[0].cell(0, 0), "0");
  EXPECT_EQ(opened.value().sheets()[0].cell(0, 1), "1999999");
  // The last valid index is 1999999, so 2000000 is the first one out of range.
  EXPECT_THAT(openError(XlsxBuilder().rawSharedStrings(xml).sheet(
                  "s", "<sheetData><row><c t=\"s\"><v>2000000</v></c></row></sheetData>")),
              "shared string index 2000000 out of range (table has 2000000 items)");
}

TEST(FarReferences, RowsPastTheLastAreRefusedColumnsFarOutAreRead) {
  // A row number of 2^40 is refused, as an attribute and inside a cell reference, while far
  // columns are stored.
  EXPECT_EQ(openError(oneSheet("<sheetData><row r=\"1099511627776\"/></sheetData>")),
            "invalid row number \"1099511627776\"");
  EXPECT_EQ(openError(oneSheet("<sheetData><row><c r=\"A1099511627776\"><v>1</v></c></row>"
                               "</sheetData>")),
            "invalid cell reference \"A1099511627776\"");
  Result<xlsx::Workbook> book = openBuilt(
      oneSheet("<sheetData><row><c r=\"XFE1\"><v>x</v></c><c r=\"ZZZZZZ1\"><v>z</v></c></row>"
               "</sheetData>"));
  ASSERT_TRUE(book.ok()) << book.error();
  const xlsx::Worksheet& sheet = book.value().sheets()[0];
  EXPECT_EQ(sheet.cell(0, 16384), "x");      // XFE: one past Excel's last column
  EXPECT_EQ(sheet.cell(0, 321272405), "z");  // ZZZZZZ: 26 * (26^6 - 1) / 25 columns in
  // maxCol is one more than the highest zero-based column index, and maxRow counts the single row.
  EXPECT_EQ(sheet.maxCol(), 321272406u);
  EXPECT_EQ(sheet.maxRow(), 1u);
}

// 100,000 unknown elements nest around and before the row. A reader that recursed once per level
// would need that many stack frames.
TEST(DeepNesting, HundredThousandLevelsReadWithoutRecursion) {
  constexpr int kLevels = 100'000;
  std::string deep;
  for (int i = 0; i < kLevels; ++i) deep += "<x>";
  for (int i = 0; i < kLevels; ++i) deep += "</x>";
  Result<xlsx::Workbook> book =
      openBuilt(oneSheet("<sheetData>" + deep + "<row><c><v>1</v></c></row></sheetData>" + deep));
  ASSERT_TRUE(book.ok()) << book.error();
  EXPECT_EQ(book.value().sheets()[0].cell(0, 0), "1");
}

TEST(EntityExpansion, DocumentTypeDeclarationsAreRefusedInEveryPart) {
  const std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\">"
      "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
      "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
      "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">"
      "<!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">"
      "<!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">"
      "<!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">"
      "<!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">"
      "<!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">"
      "<!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">"
      "<!ENTITY ext SYSTEM \"file:///etc/passwd\">]>\n";
  const std::string expected = "XML syntax error on line 2: document type declaration not allowed";
  EXPECT_EQ(openError(XlsxBuilder().rawSheet(
                "s", laughs + "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&lol9;&ext;"
                              "</t></is></c></row></sheetData></worksheet>")),
            expected);
  // Copying kSmallBook leaves the shared fixture unchanged for the other tests.
  EXPECT_EQ(
      openError(
          XlsxBuilder(kSmallBook).rawSharedStrings(laughs + "<sst><si><t>&lol9;</t></si></sst>")),
      expected);
  EXPECT_EQ(openError(XlsxBuilder(kSmallBook)
                          .part("xl/workbook.xml", laughs + "<workbook><sheets/></workbook>")),
            expected);
}

// A second entry named like the sheet goes after or before the builder's own. Whichever comes
// first in the directory is the one read.
TEST(DuplicateEntryNames, TheFirstInTheDirectoryIsRead) {
  for (bool firstIsA : {true, false}) {
    std::vector<ZipEntry> entries = XlsxBuilder().sheet("s", grid({{"A"}})).entries();
    ZipEntry other{"xl/worksheets/sheet1.xml",
                   "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>B</t></is></c></row>"
                   "</sheetData></worksheet>"};
    auto at = std::find_if(entries.begin(), entries.end(),
                           [&](const ZipEntry& e) { return e.name == other.name; });
    ASSERT_NE(at, entries.end());
    // Inserting at at+1 puts the "B" entry after the original, and inserting at at puts it first.
    entries.insert(firstIsA ? at + 1 : at, other);
    Result<xlsx::Workbook> book = openBytes(buildZip(entries));
    ASSERT_TRUE(book.ok()) << book.error();
    EXPECT_EQ(book.value().sheets()[0].cell(0, 0), firstIsA ? "A" : "B");
  }
}

// Each path is recorded together with its file contents, so any new, removed or changed file makes
// the sets differ.
std::set<std::string> treeOf(const fs::path& root) {
  std::set<std::string> paths;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    paths.insert(e.path().string() + (e.is_regular_file() ? ":" + readFile(e.path()) : ""));
  }
  return paths;
}

// The archive holds names that climb with "..", an absolute path, and a backslash form, and the
// open runs two directories deep inside the temporary directory. Any file written by resolving
// those names would land in the watched tree or in /tmp.
TEST(EscapingEntryNames, AreReadOnlyNeverWritten) {
  TempDir dir;
  fs::create_directories(dir / "inner/work");
  std::vector<ZipEntry> entries = XlsxBuilder()
                                      .sheet("s", grid({{"ok"}}))
                                      .part("xl/_rels/workbook.xml.rels",
                                            "<Relationships><Relationship Id=\"rId1\" Type=\"x/"
                                            "worksheet\" Target=\"../../../xl/worksheets/"
                                            "sheet1.xml\"/></Relationships>")
                                      .entries();
  for (const char* name : {"../escape.txt", "../../escape.txt", "/tmp/escape.txt",
                           "xl/../../escape.txt", "..\\escape.txt"}) {
    entries.push_back(ZipEntry{name, "must never be written"});
  }
  writeFile(dir / "inner/work/book.xlsx", buildZip(entries));
  const std::set<std::string> before = treeOf(dir.path());
  const fs::path cwd = fs::current_path();
  // The working directory is restored before any assertion, so a failed ASSERT cannot leave the
  // process inside the temporary directory.
  fs::current_path(dir / "inner/work");
  Result<xlsx::Workbook> book = xlsx::openWorkbook("book.xlsx");
  fs::current_path(cwd);
  ASSERT_TRUE(book.ok()) << book.error();
  // The relationship's ".." segments stop at the package root.
  EXPECT_EQ(book.value().sheets()[0].cell(0, 0), "ok");
  EXPECT_EQ(treeOf(dir.path()), before);
  EXPECT_FALSE(fs::exists("/tmp/escape.txt"));
}

}  // namespace
}  // namespace sheetgen::testing
