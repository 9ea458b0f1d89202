// The writer replaces objs.go as a whole or leaves it as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gen/atomic_file.h"
#include "gen/generate.h"
#include "support/xlsx_builder.h"

namespace sheetgen::gen {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

std::vector<std::string> entriesOf(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

TEST(WriteNewFile, WritesPackageClauseAndTextWithMode0644) {
  testing::TempDir dir;
  const mode_t old = umask(022);
  const Error err = Generate(dir.path().string(), "int").WriteNewFile("import (\n)\n");
  umask(old);
  ASSERT_EQ(err, std::nullopt);
  const std::string pkg = dir.path().filename().string();
  EXPECT_EQ(testing::readFile(dir / "objs.go"), "package " + pkg + "\n\rimport (\n)\n");
  struct stat st {};
  ASSERT_EQ(stat((dir / "objs.go").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"objs.go"});
}

TEST(WriteNewFile, ReplacesAnEarlierFileWhole) {
  testing::TempDir dir;
  testing::writeFile(dir / "objs.go", std::string(1000, 'x'));
  ASSERT_EQ(Generate((dir / "").string(), "int").WriteNewFile("new"), std::nullopt);
  EXPECT_EQ(testing::readFile(dir / "objs.go"),
            "package " + dir.path().filename().string() + "\n\rnew");
}

TEST(WriteNewFile, MissingDirectoryIsAnOpenErrorAndCreatesNothing) {
  testing::TempDir dir;
  const std::string missing = (dir / "missing").string();
  EXPECT_EQ(Generate(missing, "int").WriteNewFile("x"),
            "WriteNewFile|OpenFile is err:open " + missing + "/objs.go: No such file or directory");
  EXPECT_TRUE(entriesOf(dir.path()).empty());
}

TEST(WriteNewFile, ReadOnlyDirectoryIsAnOpenError) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  testing::TempDir dir;
  testing::writeFile(dir / "objs.go", "old");
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const Error err = Generate(dir.path().string(), "int").WriteNewFile("x");
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(err, "WriteNewFile|OpenFile is err:open " + (dir / "objs.go").string() +
                     ": Permission denied");
  EXPECT_EQ(testing::readFile(dir / "objs.go"), "old");
}

// Stand-ins for the system calls: a write that takes at most three bytes, one that fails.
ssize_t shortWrite(int fd, const void* buf, size_t count) {
  return ::write(fd, buf, count < 3 ? count : 3);
}
ssize_t failingWrite(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}
int failingSync(int) {
  errno = EIO;
  return -1;
}
int failingRename(const char*, const char*) {
  errno = EXDEV;
  return -1;
}

TEST(ReplaceFile, GoesOnAfterShortWrites) {
  testing::TempDir dir;
  FileCalls calls = systemFileCalls();
  calls.write = shortWrite;
  const std::string text = "package cfg\n\rsome longer text";
  ASSERT_EQ(replaceFile((dir / "objs.go").string(), text, calls), std::nullopt);
  EXPECT_EQ(testing::readFile(dir / "objs.go"), text);
}

TEST(ReplaceFile, FailureKeepsTheEarlierFileAndLeavesNoTemporary) {
  struct Case {
    FileCalls calls;
    const char* op;
    const char* systemText;
  };
  FileCalls badWrite = systemFileCalls(), badSync = badWrite, badRename = badWrite;
  badWrite.write = failingWrite;
  badSync.fsync = failingSync;
  badRename.rename = failingRename;
  const Case cases[] = {{badWrite, "write ", "No space left on device"},
                        {badSync, "sync ", "Input/output error"},
                        {badRename, "rename ", "Invalid cross-device link"}};
  for (const Case& c : cases) {
    testing::TempDir dir;
    const std::string target = (dir / "objs.go").string();
    testing::writeFile(target, "earlier\r\ncontent");
    const Error err = replaceFile(target, "new", c.calls);
    ASSERT_TRUE(err.has_value());
    EXPECT_THAT(*err, StartsWith("WriteNewFile|Write is err:" + std::string(c.op) +
                                 dir.path().string() + "/.objs.go.tmp-"));
    EXPECT_THAT(*err, HasSubstr(std::string(": ") + c.systemText));
    EXPECT_EQ(testing::readFile(target), "earlier\r\ncontent");
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"objs.go"});
  }
}

}  // namespace
}  // namespace sheetgen::gen
