// Writes the seeds of the fast-path differential fuzzer into a directory: the hand-written
// worksheet parts, each under a few settings, and the worksheet parts of the workbooks given.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/fast_path_diff.h"
#include "xlsx/zip_archive.h"

namespace {

namespace fs = std::filesystem;
using sheetgen::testing::FastPathSettings;

// Whole text, a few bytes at a time, no shared-string table with a handler fault, and so on.
const FastPathSettings kSettings[] = {{128, 4, 0}, {6, 1, 0}, {40, 6, 0}, {213, 30, 170}};

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void writeSeeds(const fs::path& dir, const std::string& name, const std::string& part) {
  for (std::size_t i = 0; i < std::size(kSettings); ++i) {
    std::string input = sheetgen::testing::fastPathInput(kSettings[i], part);
    writeFile(dir / (name + "-" + std::to_string(i)), input);
  }
}

// The worksheet parts of one workbook, as xl/worksheets/sheetN.xml names them.
void writeWorkbookSeeds(const fs::path& dir, const fs::path& book) {
  sheetgen::Result<sheetgen::xlsx::ZipArchive> archive =
      sheetgen::xlsx::ZipArchive::open(book.string());
  if (!archive) return;
  for (int n = 1; n <= 64; ++n) {
    std::string entry = "xl/worksheets/sheet" + std::to_string(n) + ".xml";
    std::optional<std::uint64_t> index = archive.value().find(entry);
    if (!index) continue;
    sheetgen::Result<sheetgen::xlsx::ZipEntryReader> reader = archive.value().openEntry(*index);
    if (!reader) continue;
    std::string part;
    char buffer[65536];
    for (;;) {
      sheetgen::Result<std::size_t> got = reader.value().read(buffer, sizeof buffer);
      if (!got || got.value() == 0) break;
      part.append(buffer, got.value());
    }
    writeSeeds(dir, "book-" + book.stem().string() + "-sheet" + std::to_string(n), part);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_fastpath_seeds DIR [WORKBOOK...]\n");
    return 2;
  }
  fs::path dir(argv[1]);
  fs::create_directories(dir);
  for (const auto& sample : sheetgen::testing::fastPathSamples()) {
    writeSeeds(dir, "sample-" + sample.name, sample.part);
  }
  for (int i = 2; i < argc; ++i) writeWorkbookSeeds(dir, argv[i]);
  return 0;
}
