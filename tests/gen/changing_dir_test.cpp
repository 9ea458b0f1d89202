// The workbook directory changing under a run: a workbook that is listed but gone or cut short
// when it is opened gives a clear error, and nothing is written.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gen/run.h"
#include "gen/run_message.h"
#include "support/xlsx_builder.h"

namespace sheetgen::gen {
namespace {

using testing::grid;
using testing::XlsxBuilder;
namespace fs = std::filesystem;

const XlsxBuilder kGood = XlsxBuilder().sheet("item", grid({{"int"}, {""}, {"id"}, {"s"}}));

std::vector<std::string> entriesOf(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

TEST(ChangingDirectory, WorkbookGoneOrCutShortAfterListing) {
  struct Case {
    const char* what;
    void (*change)(const fs::path& workbook);
    std::string message;  // after "ReadExcel|xlsx.OpenFile is err :"
  };
  const Case cases[] = {
      // A dangling entry is what a workbook removed between listing and opening leaves the
      // reader: the name was listed, the file is not there.
      {"removed",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_symlink(p.parent_path() / "gone", p);
       },
       "open %s: No such file or directory"},
      {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); },
       "zip: not a valid zip file"},
      {"emptied", [](const fs::path& p) { fs::resize_file(p, 0); }, "zip: not a valid zip file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir in, out;
    kGood.writeTo(in / "a.xlsx");  // read before the changed one, in byte order
    kGood.writeTo(in / "b.xlsx");
    c.change(in / "b.xlsx");
    testing::writeFile(out / "objs.go", "earlier");
    std::string message = c.message;
    if (std::size_t at = message.find("%s"); at != std::string::npos) {
      message.replace(at, 2, (in / "b.xlsx").string());
    }
    EXPECT_EQ(messageOf(ReadExcel(in.path().string(), out.path().string(), "int")),
              "ReadExcel|xlsx.OpenFile is err :" + message);
    EXPECT_EQ(testing::readFile(out / "objs.go"), "earlier");
    EXPECT_EQ(entriesOf(out.path()), std::vector<std::string>{"objs.go"});
  }
}

}  // namespace
}  // namespace sheetgen::gen
