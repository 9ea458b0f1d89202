// Faults of the output directory while objs.go is written: read-only, full, or vanishing. Each
// gives its message, keeps an earlier objs.go byte for byte and leaves no temporary file.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gen/atomic_file.h"
#include "gen/run.h"
#include "gen/run_message.h"
#include "support/xlsx_builder.h"

namespace sheetgen::gen {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;
namespace fs = std::filesystem;

std::string entriesOf(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& name : names) joined += name + " ";
  return joined;
}

// Runs `body` in a child process and gives back the text it reports, so that a test can drop
// privileges or mount a file system without touching the test process.
std::string inChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "SKIP pipe failed";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string report = body();
    (void)!write(fds[1], report.data(), report.size());
    _exit(0);
  }
  close(fds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return report;
}

// The write's message, then the earlier file's bytes and the directory's entries afterwards.
std::string writeAndReport(const fs::path& dir, const std::string& text) {
  Error err = messageOf(WriteNewFile(dir.string(), text));
  return (err ? *err : "written") + "\n" + testing::readFile(dir / "objs.go") + "\n" +
         entriesOf(dir);
}

TEST(WriteFaults, ReadOnlyDirectoryEvenWhenStartedAsRoot) {
  testing::TempDir dir;
  testing::writeFile(dir / "objs.go", "earlier\n");
  chmod(dir.path().c_str(), 0555);
  std::string report = inChild([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return std::string("SKIP");
    return writeAndReport(dir.path(), "new");
  });
  chmod(dir.path().c_str(), 0755);
  if (report == "SKIP") GTEST_SKIP() << "cannot drop root privileges here";
  EXPECT_EQ(report, "WriteNewFile|OpenFile is err:open " + (dir / "objs.go").string() +
                        ": Permission denied\nearlier\n\nobjs.go ");
}

TEST(WriteFaults, FullFileSystemIsAWriteErrorOnARealTmpfs) {
  testing::TempDir dir;
  std::string report = inChild([&] {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0) {
      return "SKIP " + std::string(std::strerror(errno));
    }
    testing::writeFile(dir / "objs.go", "earlier\n");
    {  // fill what is left
      FILE* filler = std::fopen((dir / "filler").c_str(), "w");
      std::string block(4096, 'f');
      while (filler != nullptr &&
             std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
             std::fflush(filler) == 0) {
      }
      if (filler != nullptr) std::fclose(filler);
    }
    std::string result = writeAndReport(dir.path(), std::string(32 * 1024, 'x'));
    umount(dir.path().c_str());
    return result;
  });
  if (report.starts_with("SKIP")) GTEST_SKIP() << "no private tmpfs here: " << report;
  EXPECT_THAT(report, StartsWith("WriteNewFile|Write is err:write " + dir.path().string() +
                                 "/.objs.go.tmp-"));
  EXPECT_THAT(report, EndsWith(": No space left on device\nearlier\n\nfiller objs.go "));
}

// The output directory, removed by the write hook below while the temporary file is open.
fs::path vanishing;

ssize_t writeAfterRemovingTheDirectory(int fd, const void* buf, size_t count) {
  fs::remove_all(vanishing);
  return ::write(fd, buf, count);
}

TEST(WriteFaults, DirectoryVanishingDuringTheWrite) {
  testing::TempDir parent;
  vanishing = parent / "out";
  fs::create_directory(vanishing);
  testing::writeFile(vanishing / "objs.go", "earlier\n");
  FileCalls calls = systemFileCalls();
  calls.write = writeAfterRemovingTheDirectory;
  const std::string target = (vanishing / "objs.go").string();
  const std::optional<FileFault> err = replaceFile(target, "new", calls);
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->step, FileFault::Step::Write);
  EXPECT_THAT(err->detail, StartsWith("rename " + vanishing.string() + "/.objs.go.tmp-"));
  EXPECT_THAT(err->detail, EndsWith(" " + target + ": No such file or directory"));
  EXPECT_EQ(entriesOf(parent.path()), "");  // nothing recreated, nothing left behind
}

}  // namespace
}  // namespace sheetgen::gen
