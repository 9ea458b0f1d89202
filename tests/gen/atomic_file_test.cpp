// The writer replaces objs.go as a whole or leaves it as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gen/atomic_file.h"
#include "gen/run.h"
#include "gen/run_message.h"
#include "support/xlsx_builder.h"

namespace sheetgen::gen {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

// The order of the names follows the directory iterator. The callers compare only against an empty
// list or one with a single entry, so the order never matters.
std::vector<std::string> entriesOf(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

TEST(WriteNewFile, WritesTheTextWithMode0644) {
  testing::TempDir dir;
  // A fixed umask of 022 makes the expected 0644 mode deterministic. It is restored right after
  // the call, before any assertion can end the test.
  const mode_t old = umask(022);
  const Error err = messageOf(WriteNewFile(dir.path().string(), "package x\n\rimport (\n)\n"));
  umask(old);
  ASSERT_EQ(err, std::nullopt);
  EXPECT_EQ(testing::readFile(dir / "objs.go"), "package x\n\rimport (\n)\n");
  struct stat st {};
  ASSERT_EQ(stat((dir / "objs.go").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // A directory holding only objs.go shows that no temporary file was left behind.
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"objs.go"});
}

TEST(WriteNewFile, ReplacesAnEarlierFileWhole) {
  testing::TempDir dir;
  testing::writeFile(dir / "objs.go", std::string(1000, 'x'));
  // The trailing separator that dir / "" produces still leads to objs.go in that directory. The
  // 1000-byte file shrinks to 3 bytes, so no tail of the old content survives.
  ASSERT_EQ(WriteNewFile((dir / "").string(), "new"), std::nullopt);
  EXPECT_EQ(testing::readFile(dir / "objs.go"), "new");
}

TEST(WriteNewFile, MissingDirectoryIsAnOpenErrorAndCreatesNothing) {
  testing::TempDir dir;
  const std::string missing = (dir / "missing").string();
  EXPECT_EQ(messageOf(WriteNewFile(missing, "x")),
            "WriteNewFile|OpenFile is err:open " + missing + "/objs.go: No such file or directory");
  EXPECT_TRUE(entriesOf(dir.path()).empty());
}

TEST(WriteNewFile, ReadOnlyDirectoryIsAnOpenError) {
  // Root ignores permission bits, so the open would succeed and the test could not observe the
  // error.
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  testing::TempDir dir;
  testing::writeFile(dir / "objs.go", "old");
  // Owner read and execute only, so the directory is searchable but nothing can be created in it.
  // Full permissions come back before the assertions, so TempDir can still clean up.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const Error err = messageOf(WriteNewFile(dir.path().string(), "x"));
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(err, "WriteNewFile|OpenFile is err:open " + (dir / "objs.go").string() +
                     ": Permission denied");
  EXPECT_EQ(testing::readFile(dir / "objs.go"), "old");
}

// Stand-ins for the system calls: a write that takes at most three bytes, one that fails.
ssize_t shortWrite(int fd, const void* buf, size_t count) {
  // Each call writes at most three bytes, so the 29-byte text takes about ten calls, and
  // replaceFile must keep writing until all of it is out.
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
  // Every call comes from systemFileCalls except write, so only the short writes differ from a
  // normal run.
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
  // Each copy differs from the system calls in one entry only. Every failure is reported under
  // Step::Write; the detail names the operation and a ".objs.go.tmp-" file in the target's
  // directory, then the system's message.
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
    const std::optional<FileFault> err = replaceFile(target, "new", c.calls);
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->step, FileFault::Step::Write);
    EXPECT_THAT(err->detail,
                StartsWith(std::string(c.op) + dir.path().string() + "/.objs.go.tmp-"));
    EXPECT_THAT(err->detail, HasSubstr(std::string(": ") + c.systemText));
    // The earlier bytes, including "\r\n", must be unchanged, and the listing must show that the
    // temporary file was removed.
    EXPECT_EQ(testing::readFile(target), "earlier\r\ncontent");
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"objs.go"});
  }
}

// The output directory renamed while objs.go is written: the rename to objs.go fails, and the
// temporary file is still removed, from the directory under its new name.
fs::path gMovedFrom, gMovedTo;
// The directory is moved before the bytes go out. The write still succeeds through the open
// descriptor, but the later rename to out/objs.go finds no directory.
ssize_t writeThenMoveDirectory(int fd, const void* buf, size_t count) {
  fs::rename(gMovedFrom, gMovedTo);
  return ::write(fd, buf, count);
}

TEST(ReplaceFile, DirectoryRenamedWhileWritingLeavesNoTemporary) {
  testing::TempDir dir;
  gMovedFrom = dir / "out";
  gMovedTo = dir / "moved";
  fs::create_directory(gMovedFrom);
  FileCalls calls = systemFileCalls();
  calls.write = writeThenMoveDirectory;
  const std::optional<FileFault> err = replaceFile((gMovedFrom / "objs.go").string(), "new", calls);
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->step, FileFault::Step::Write);
  EXPECT_THAT(err->detail, StartsWith("rename "));
  EXPECT_THAT(err->detail, HasSubstr(": No such file or directory"));
  // The moved directory is empty, so the temporary file was removed from the directory under its
  // new name.
  EXPECT_EQ(entriesOf(gMovedTo), std::vector<std::string>{});
}

}  // namespace
}  // namespace sheetgen::gen
