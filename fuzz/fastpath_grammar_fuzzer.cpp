// Differential fuzzing of the fast content reader on generated documents: the input drives a
// generator of worksheet parts and shared-string tables (tests/support/fast_path_grammar.h) that
// are nearly always well-formed, so that the fast reader reads most of them to their end; each
// document is read by the fast path and by the XML library alone, and any difference in events,
// faults, cells, extents or errors is a finding.
//
// Built with FASTPATH_GRAMMAR_TOOL, the same file is instead a program with two uses:
//   fastpath_grammar_tool stats PATH...  how many of the documents that the inputs in these files
//                                        and directories give the fast reader reads;
//   fastpath_grammar_tool seeds DIR      writes the seeds: inputs of random bytes from a fixed
//                                        seed (the generator gives them their structure);
//   fastpath_grammar_tool show FILE      prints the settings and the document an input gives.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "support/fast_path_grammar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<std::string> difference = sheetgen::testing::grammarDifference(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (difference) {
    std::fprintf(stderr, "the fast path and the library differ: %s\n", difference->c_str());
    std::abort();
  }
  return 0;
}

#ifdef FASTPATH_GRAMMAR_TOOL
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

using sheetgen::testing::FastPathUse;
using sheetgen::testing::GrammarPart;

struct Tally {
  std::size_t read = 0, gaveUp = 0, notReached = 0;
  void add(FastPathUse use) {
    if (use == FastPathUse::kRead) ++read;
    if (use == FastPathUse::kGaveUp) ++gaveUp;
    if (use == FastPathUse::kNotReached) ++notReached;
  }
  void print(const char* what) const {
    std::size_t all = read + gaveUp + notReached;
    std::printf("%-20s %7zu inputs: %7zu read fast (%.1f%%), %7zu gave up, %7zu not reached\n",
                what, all, read,
                all ? 100.0 * static_cast<double>(read) / static_cast<double>(all) : 0.0, gaveUp,
                notReached);
  }
};

std::string contents(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

void count(const std::filesystem::path& file, Tally& worksheets, Tally& tables) {
  std::string input = contents(file);
  auto document = sheetgen::testing::generateGrammarDocument(input);
  FastPathUse use = sheetgen::testing::grammarFastPathUse(input);
  (document.part == GrammarPart::kWorksheet ? worksheets : tables).add(use);
}

int stats(int argc, char** argv) {
  Tally worksheets, tables;
  for (int i = 2; i < argc; ++i) {
    std::filesystem::path path(argv[i]);
    if (!std::filesystem::is_directory(path)) {
      count(path, worksheets, tables);
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (entry.is_regular_file()) count(entry.path(), worksheets, tables);
    }
  }
  worksheets.print("worksheets");
  tables.print("shared-string tables");
  Tally all = worksheets;
  all.read += tables.read;
  all.gaveUp += tables.gaveUp;
  all.notReached += tables.notReached;
  all.print("all");
  return 0;
}

int seeds(const std::filesystem::path& dir) {
  constexpr int kSeeds = 50;
  std::filesystem::create_directories(dir);
  std::mt19937 random;  // the default seed: the same seeds on every build
  for (int n = 0; n < kSeeds; ++n) {
    std::size_t size = 64 + random() % 4033;
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(random() & 0xff);
    std::ofstream(dir / ("random-" + std::to_string(n)), std::ios::binary) << bytes;
  }
  return 0;
}

int show(const std::filesystem::path& file) {
  std::string input = contents(file);
  auto document = sheetgen::testing::generateGrammarDocument(input);
  std::printf("settings %d, %d, %d; the content of %s read fast\n%s\n", document.settings.chunk,
              document.settings.keep, document.settings.fault,
              std::string(document.element()).c_str(),
              sheetgen::testing::cStringLiteral(document.text).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view use = argc > 1 ? argv[1] : "";
  if (use == "stats") return stats(argc, argv);
  if (use == "seeds" && argc == 3) return seeds(argv[2]);
  if (use == "show" && argc == 3) return show(argv[2]);
  std::fprintf(stderr, "usage: fastpath_grammar_tool stats PATH... | seeds DIR | show FILE\n");
  return 2;
}
#endif
