// The fast worksheet-data reader against the XML library alone: every input the differential
// fuzzers found (fuzz/regressions-fastpath/, fuzz/regressions-fastpath-grammar/), the
// hand-written worksheet parts and generated documents must read the same both ways, events,
// faults, cells and errors alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/fast_path_diff.h"
#include "support/fast_path_grammar.h"
#include "support/xlsx_builder.h"

namespace sheetgen::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzz = fs::path(__FILE__).parent_path() / ".." / ".." / "fuzz";
const fs::path kRegressions = kFuzz / "regressions-fastpath";
const fs::path kGrammarRegressions = kFuzz / "regressions-fastpath-grammar";

std::vector<fs::path> regressionInputs(const fs::path& dir) {
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().filename() != "README.md") {
      inputs.push_back(entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

TEST(FastPathRegressions, EveryFoundInputReadsAlikeBothWays) {
  ASSERT_TRUE(fs::is_directory(kRegressions)) << kRegressions;
  for (const fs::path& input : regressionInputs(kRegressions)) {
    EXPECT_EQ(fastPathDifference(readFile(input)), std::nullopt) << input.filename();
  }
}

TEST(FastPathRegressions, EveryGeneratedDocumentFoundReadsAlikeBothWays) {
  ASSERT_TRUE(fs::is_directory(kGrammarRegressions)) << kGrammarRegressions;
  for (const fs::path& input : regressionInputs(kGrammarRegressions)) {
    EXPECT_EQ(grammarDifference(readFile(input)), std::nullopt) << input.filename();
  }
}

// Documents generated from random choices read alike both ways, and the comparison proves
// something only because the fast reader reads most of them to their end.
TEST(FastPathRegressions, GeneratedDocumentsReadAlikeAndMostlyFast) {
  constexpr int kDocuments = 200;
  std::mt19937 random(7);  // its raw output is the same everywhere
  int readFast = 0;
  for (int n = 0; n < kDocuments; ++n) {
    std::string input(64 + random() % 1500, '\0');
    for (char& c : input) c = static_cast<char>(random() & 0xff);
    EXPECT_EQ(grammarDifference(input), std::nullopt) << "input " << n;
    if (grammarFastPathUse(input) == FastPathUse::kRead) ++readFast;
  }
  EXPECT_GT(readFast, kDocuments / 2);
}

// Chunks from one byte to the whole text, few and many kept rows, with and without the
// shared-string table, and handler faults early, among the rows and after them.
const FastPathSettings kSettings[] = {
    {128, 4, 0},   {0, 0, 0},   {6, 6, 0},     {63, 2, 0},  {210, 30, 0},
    {128, 1, 160}, {2, 3, 165}, {128, 5, 175}, {9, 6, 200}, {130, 32, 255},
};

TEST(FastPathRegressions, HandWrittenPartsReadAlikeBothWays) {
  for (const FastPathSample& sample : fastPathSamples()) {
    for (const FastPathSettings& settings : kSettings) {
      EXPECT_EQ(fastPathDifference(fastPathInput(settings, sample.part)), std::nullopt)
          << sample.name << " with settings " << int{settings.chunk} << ", " << int{settings.keep}
          << ", " << int{settings.fault};
    }
  }
}

// The comparisons above prove something only if both routes are taken: the plain parts must be
// read by the fast reader, the unusual or faulty ones must send the part back to the library.
TEST(FastPathRegressions, HandWrittenPartsTakeTheRouteTheyAreMeantFor) {
  for (const FastPathSample& sample : fastPathSamples()) {
    FastPathUse use = fastPathUse(fastPathInput({}, sample.part));
    EXPECT_EQ(use == FastPathUse::kRead, sample.readFast) << sample.name;
  }
}

}  // namespace
}  // namespace sheetgen::testing
