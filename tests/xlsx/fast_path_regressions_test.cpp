// The fast worksheet-data reader against the XML library alone: every input the differential
// fuzzer found (fuzz/regressions-fastpath/) and the hand-written worksheet parts must read the
// same both ways, events, faults, cells and errors alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fast_path_diff.h"
#include "support/xlsx_builder.h"

namespace sheetgen::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kRegressions =
    fs::path(__FILE__).parent_path() / ".." / ".." / "fuzz" / "regressions-fastpath";

std::vector<fs::path> regressionInputs() {
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(kRegressions)) {
    if (entry.is_regular_file() && entry.path().filename() != "README.md") {
      inputs.push_back(entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

TEST(FastPathRegressions, EveryFoundInputReadsAlikeBothWays) {
  ASSERT_TRUE(fs::is_directory(kRegressions)) << kRegressions;
  for (const fs::path& input : regressionInputs()) {
    EXPECT_EQ(fastPathDifference(readFile(input)), std::nullopt) << input.filename();
  }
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
