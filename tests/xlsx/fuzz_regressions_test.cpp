// Replays every input the fuzzers ever found troublesome (fuzz/regressions/): each must give an
// error or a workbook. Under the sanitizer build this also catches any memory fault they caused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "xlsx/workbook.h"

namespace sheetgen::xlsx {
namespace {

namespace fs = std::filesystem;

const fs::path kRegressions =
    fs::path(__FILE__).parent_path() / ".." / ".." / "fuzz" / "regressions";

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

TEST(FuzzRegressions, EveryFoundInputGivesAnErrorOrAWorkbook) {
  ASSERT_TRUE(fs::is_directory(kRegressions)) << kRegressions;
  for (const fs::path& input : regressionInputs()) {
    SCOPED_TRACE(input.filename().string());
    Result<Workbook> book = openWorkbook(input.string());
    if (!book) {
      EXPECT_FALSE(book.error().empty());
      continue;
    }
    for (const Worksheet& sheet : book.value().sheets()) {
      sheet.forEachCell(
          [](std::uint64_t, std::uint64_t, std::string_view text) { EXPECT_FALSE(text.empty()); });
    }
  }
}

}  // namespace
}  // namespace sheetgen::xlsx
