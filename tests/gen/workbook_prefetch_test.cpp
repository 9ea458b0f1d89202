// The workbook prefetch hands the workbooks back in listing order, each as its own open gives
// it, also to a caller that goes on past a workbook that could not be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/workbook_prefetch.h"
#include "support/xlsx_builder.h"

namespace sheetgen::testing {
namespace {

TEST(WorkbookPrefetch, EveryWorkbookInOrderAlsoPastUnreadableOnes) {
  // Each listing as a row of letters: g a readable workbook, b one that is no zip archive.
  struct Case {
    std::string listing;
    std::size_t workers;
  } cases[] = {
      {"ggg", 2},         {"bgg", 1},  {"bgg", 4}, {"gbgbg", 2}, {"gbgbg", 0},
      {"bbbbbbbbbbbbbbg", 3}, {"gggggggggggggggggggggb", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listing + " with " + std::to_string(c.workers) + " workers");
    TempDir dir;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < c.listing.size(); ++i) {
      const std::string path = (dir / ("w" + std::to_string(i) + ".xlsx")).string();
      if (c.listing[i] == 'g') {
        XlsxBuilder().sheet("s" + std::to_string(i), grid({{"x"}})).writeTo(path);
      } else {
        writeFile(path, "not a zip archive");
      }
      paths.push_back(path);
    }
    gen::WorkbookPrefetch prefetch(paths, xlsx::OpenOptions{}, c.workers);
    for (std::size_t i = 0; i < c.listing.size(); ++i) {
      Result<xlsx::Workbook> workbook = prefetch.next();
      if (c.listing[i] == 'b') {
        EXPECT_FALSE(workbook) << i;
        continue;
      }
      ASSERT_TRUE(workbook) << i << ": " << workbook.error();
      ASSERT_FALSE(workbook.value().sheets().empty());
      EXPECT_EQ(workbook.value().sheets()[0].name(), "s" + std::to_string(i));
    }
  }
}

}  // namespace
}  // namespace sheetgen::testing
