// The listing of the workbook directory: every entry's name as UTF-8, in byte order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gen/dir_listing.h"
#include "support/system_texts.h"
#include "support/xlsx_builder.h"

namespace sheetgen::gen {
namespace {

TEST(ListDirectory, NamesInUtf8ByteOrder) {
  // Byte order of UTF-8 is code point order: U+FF21 (EF BC A1) before U+1D538 (F0 9D 94 B8),
  // where UTF-16, the Windows file system's own order, puts the surrogate D835 before FF21; and
  // upper case before lower case. Files and directories alike.
  const std::vector<std::string> inOrder = {"Zeta.xlsx",
                                            "alpha.xlsx",
                                            "sub",
                                            "~$alpha.xlsx",
                                            "\xc3\xa9t\xc3\xa9.xlsx",
                                            "\xe7\x89\xa9\xe5\x93\x81.xlsx",
                                            "\xef\xbc\xa1.xlsx",
                                            "\xf0\x9d\x94\xb8.xlsx"};
  testing::TempDir dir;
  for (auto name = inOrder.rbegin(); name != inOrder.rend(); ++name) {
    if (*name == "sub") {
      std::filesystem::create_directory(dir / *name);
    } else {
      testing::writeFile(dir / *name, "x");
    }
  }
  const Result<std::vector<std::string>> listed = listDirectory(dir.path().string());
  ASSERT_TRUE(listed.ok()) << listed.error();
  EXPECT_EQ(listed.value(), inOrder);
}

TEST(ListDirectory, MissingDirectoryIsAnOpenError) {
  testing::TempDir dir;
  const std::string missing = (dir / "missing").string();
  EXPECT_EQ(listDirectory(missing).error(),
            "open " + missing + ": " + testing::missingDirectoryText());
}

}  // namespace
}  // namespace sheetgen::gen
