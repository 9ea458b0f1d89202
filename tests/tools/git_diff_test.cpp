// Workbooks under git: with the text form as the textconv of *.xlsx, git diff shows the rows
// that changed, old and new. Runs the real git in a fresh repository.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/xlsx_builder.h"

namespace sheetgen::testing {
namespace {

// Runs `script` with sh in `dir`, with a home and a git set-up of its own; gives its standard
// output, or fails the test when the script fails.
std::string shell(const TempDir& dir, const std::string& script) {
  const std::string out = dir / "shell.out";
  const std::string command = "cd '" + dir.path().string() +
                              "' && HOME=\"$PWD\" GIT_CONFIG_NOSYSTEM=1 GIT_PAGER=cat; export "
                              "HOME GIT_CONFIG_NOSYSTEM GIT_PAGER; (" +
                              script + ") >shell.out 2>shell.err";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << script << "\n" << readFile(dir / "shell.err");
  return readFile(out);
}

// The lines of a diff that remove or add a row, without the file headers.
std::vector<std::string> changedLines(const std::string& diff) {
  std::vector<std::string> changed;
  std::size_t start = 0;
  for (std::size_t nl; (nl = diff.find('\n', start)) != std::string::npos; start = nl + 1) {
    const std::string line = diff.substr(start, nl - start);
    const bool header = line.starts_with("---") || line.starts_with("+++");
    if (!header && (line.starts_with("-") || line.starts_with("+"))) changed.push_back(line);
  }
  return changed;
}

TEST(GitDiff, ShowsTheOneChangedRowOldAndNew) {
  const TempDir dir;
  const std::vector<std::vector<std::string>> before = {
      {"int", "string", "int"}, {"id", "name", "count"}, {"id", "name", "count"}, {"all", "s", "s"},
      {"1", "sword", "3"},      {"2", "shield", "5"},    {"3", "bow", "7"}};
  std::vector<std::vector<std::string>> after = before;
  after[5][2] = "6";
  XlsxBuilder().sheet("item", grid(before)).writeTo(dir / "before.xlsx");
  XlsxBuilder().sheet("item", grid(after)).writeTo(dir / "after.xlsx");

  const std::string diff =
      shell(dir,
            "git init -q repo && cd repo && git config user.name test && "
            "git config user.email test@example.invalid && "
            "git config diff.xlsx.textconv \"'" SHEETDUMP_BINARY
            "' --text\" && "
            "echo '*.xlsx diff=xlsx' >.gitattributes && cp ../before.xlsx items.xlsx && "
            "git add .gitattributes items.xlsx && git commit -q -m before && "
            "cp ../after.xlsx items.xlsx && git diff --no-color");

  EXPECT_EQ(changedLines(diff),
            (std::vector<std::string>{"-item:6\t2\tshield\t5", "+item:6\t2\tshield\t6"}))
      << diff;
}

}  // namespace
}  // namespace sheetgen::testing
