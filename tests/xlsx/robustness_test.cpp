// Any bytes given as a workbook give an error or a workbook, never a crash.
#include <gtest/gtest.h>

#include <cstdint>

#include "open_helpers.h"

namespace sheetgen::testing {
namespace {

// Covers the dimension, spans, shared, inline and formula cells, a cell without r, merges and
// validations, so random damage tends to land in text the reader parses.
const std::string kSheet =
    "<dimension ref=\"A1:C3\"/><sheetData>"
    "<row r=\"1\" spans=\"1:3\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>1.5</v></c>"
    "<c r=\"C1\" t=\"inlineStr\"><is><r><t>x</t></r></is></c></row>"
    "<row r=\"2\"><c r=\"A2\" t=\"str\"><f>A1</f><v>y</v></c><c t=\"b\"><v>1</v></c></row>"
    "</sheetData><mergeCells><mergeCell ref=\"A3:B3\"/></mergeCells>"
    "<dataValidations><dataValidation sqref=\"A1 B2:C3\"/></dataValidations>";

XlsxBuilder fixture(std::uint16_t method) {
  return XlsxBuilder()
      .sheet("one", kSheet)
      .sheet("two", grid({{"a", "b"}, {"c"}}))
      .sharedStrings({"p", "q"})
      .method(method);
}

// A small deterministic generator, so every run feeds the same bytes.
struct Lcg {
  std::uint64_t state;
  std::uint32_t next() {
    // Unsigned arithmetic wraps modulo 2^64. The returned top bits keep each value below 2^31.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(state >> 33);
  }
};

void expectNoCrash(const std::string& bytes) {
  auto book = openBytes(bytes);
  if (book) {
    for (const xlsx::Worksheet& sheet : book.value().sheets()) {
      // Walks every cell and reads the corner just past the extents, since indexes are zero-based,
      // so damaged stored data is actually touched.
      sheet.forEachCell([](std::uint64_t, std::uint64_t, std::string_view) {});
      (void)sheet.cell(sheet.maxRow(), sheet.maxCol());
    }
  } else {
    EXPECT_FALSE(book.error().empty());
  }
}

TEST(Robustness, TruncatedAndFlippedArchives) {
  for (std::uint16_t method : {0, 8}) {
    std::string valid = fixture(method).bytes();
    ASSERT_TRUE(openBytes(valid).ok());
    // About 60 prefixes: a 1200-byte archive steps by 21, giving lengths 0, 21, 42 and so on.
    for (std::size_t length = 0; length < valid.size(); length += 1 + valid.size() / 60) {
      expectNoCrash(valid.substr(0, length));
    }
    // Seeds 1 and 9 for the stored and deflated archives, so each gets its own fixed sequence.
    Lcg random{method + 1u};
    for (int i = 0; i < 150; ++i) {
      std::string bytes = valid;
      // XOR with a value from 1 to 255 always changes the chosen byte.
      bytes[random.next() % bytes.size()] ^= static_cast<char>(1 + random.next() % 255);
      expectNoCrash(bytes);
    }
  }
}

TEST(Robustness, DamagedXmlInsideAValidArchive) {
  std::vector<ZipEntry> entries = fixture(8).entries();
  Lcg random{42};
  for (int i = 0; i < 200; ++i) {
    std::vector<ZipEntry> damaged = entries;
    ZipEntry& entry = damaged[random.next() % damaged.size()];
    // Skipped because the index below takes the data size as a modulus, which cannot be zero.
    if (entry.data.empty()) continue;
    for (int flips = 1 + random.next() % 3; flips > 0; --flips) {
      entry.data[random.next() % entry.data.size()] = "<>/=\"&;:x0A\x01\xff "[random.next() % 15];
    }
    expectNoCrash(buildZip(damaged));
  }
}

}  // namespace
}  // namespace sheetgen::testing
