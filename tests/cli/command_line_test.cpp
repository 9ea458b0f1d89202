// The command line seen from outside: arguments in, outcome line, listing and exit status out.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/options.h"
#include "support/xlsx_builder.h"

// environ is handed to posix_spawn, so the child runs with the test process's own environment.
extern char** environ;

namespace sheetgen::cli {
namespace {

namespace fs = std::filesystem;
using sheetgen::testing::grid;
using sheetgen::testing::readFile;
using sheetgen::testing::TempDir;
using sheetgen::testing::XlsxBuilder;

// status stays -1 when spawnAndWait reports that the spawn failed or the child did not exit
// normally; out and err hold everything the child wrote to each stream.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Starts the binary with argv[0] = its path and waits; -1 when it did not exit normally.
int spawnAndWait(const std::vector<std::string>& args, const posix_spawn_file_actions_t& actions) {
  // argv[0] is the binary path itself, the same string the tests pass to helpListing, so the
  // expected listing's first line matches what the binary prints.
  std::vector<std::string> argv = {SHEETGEN_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // posix_spawn needs mutable, null-terminated char pointers; they point into the local argv
  // strings, which stay alive until the child has been waited for.
  for (std::string& arg : argv) cargv.push_back(arg.data());
  cargv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, SHEETGEN_BINARY, &actions, nullptr, cargv.data(), environ);
  int wstatus = 0;
  // Three failures all become -1: a spawn error, waitpid not reaping this pid, or a child ended by
  // a signal. When the spawn fails, short-circuiting skips waitpid on the unset pid.
  if (spawned != 0 || waitpid(pid, &wstatus, 0) != pid || !WIFEXITED(wstatus)) return -1;
  return WEXITSTATUS(wstatus);
}

// Runs the binary in workDir; stdout and stderr go to separate files and are read back.
Outcome runSheetgen(const std::vector<std::string>& args, const fs::path& workDir) {
  // The capture directory outlives the child and is removed only after both files have been read
  // back at the end of this function.
  const TempDir capture;
  const std::string outPath = capture / "stdout", errPath = capture / "stderr";
  const int flags = O_WRONLY | O_CREAT | O_TRUNC;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The file actions run in the child before exec. Both opens are listed before the chdir, so
  // outPath and errPath resolve from the test's directory, not from workDir.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), flags, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), flags, 0600);
  // The working directory matters to the binary: a relative default -readPath and a savePath of
  // "." are resolved against it.
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  Outcome outcome;
  outcome.status = spawnAndWait(args, actions);
  posix_spawn_file_actions_destroy(&actions);
  // The files are read only after waitpid has returned, so they hold the child's complete output.
  outcome.out = readFile(outPath);
  outcome.err = readFile(errPath);
  return outcome;
}

// Every path below dir, to show that a run wrote nothing.
std::set<fs::path> tree(const fs::path& dir) {
  // A set makes the comparison independent of iteration order. Directories count too, but a
  // changed file's contents would not show.
  std::set<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) paths.insert(entry.path());
  return paths;
}

class CommandLineTest : public ::testing::Test {
 protected:
  // Each test gets a fresh work_ holding workbooks/items.xlsx, with one sheet "item" of four rows
  // and two columns, and an empty out/. Members are built before the body runs, so work_ already
  // exists here.
  CommandLineTest() {
    fs::create_directory(workbooks());
    fs::create_directory(output());
    XlsxBuilder()
        .sheet("item", grid({{"int", "string"}, {"id", ""}, {"id", "name"}, {"all", "s"}}))
        .writeTo(workbooks() / "items.xlsx");
  }
  fs::path workbooks() const { return work_ / "workbooks"; }
  fs::path output() const { return work_ / "out"; }
  // work_ is the child's working directory, so relative paths in the arguments resolve inside it.
  Outcome run(const std::vector<std::string>& args) const {
    return runSheetgen(args, work_.path());
  }

  TempDir work_;
};

TEST_F(CommandLineTest, HelpRequestPrintsTheListingAloneOnStandardError) {
  // Each spelling asks for help and is followed by a valid -savePath=x. Help still wins: status 2,
  // nothing on stdout, and the bare listing on stderr.
  for (const char* help : {"-h", "--help", "-help=1"}) {
    SCOPED_TRACE(help);
    const Outcome outcome = run({help, "-savePath=x"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, helpListing(SHEETGEN_BINARY));
  }
}

// The three errors are an undefined name (matching is case-sensitive, so -savepath fails), an
// option with no value left after it, and three leading dashes.
TEST_F(CommandLineTest, OptionErrorPrintsMessageThenListingOnStandardError) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"-savepath", "x"}, "flag provided but not defined: -savepath"},
      {{"-readPath=r", "-allType"}, "flag needs an argument: -allType"},
      {{"---savePath=x"}, "bad flag syntax: ---savePath=x"},
  };
  const std::set<fs::path> before = tree(work_.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome outcome = run(c.args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.message + "\n" + helpListing(SHEETGEN_BINARY));
  }
  // The tree is compared once, after every case has run, so no case may have created or removed
  // anything.
  EXPECT_EQ(tree(work_.path()), before);
}

TEST_F(CommandLineTest, AnEmptyOptionFailsWithStatusOneAndWritesNothing) {
  const std::string readPath = "-readPath=" + workbooks().string();
  const std::string savePath = "-savePath=" + output().string();
  // Each pair holds the arguments and the option names the message must list. In the last case
  // -allType= comes first, yet the message names -readPath before it; the omitted -savePath keeps
  // its default.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{readPath, "-savePath="}, "-savePath"},
      {{savePath, "-readPath="}, "-readPath"},
      {{readPath, savePath, "-allType="}, "-allType"},
      {{"-allType=", "-readPath="}, "-readPath, -allType"},
  };
  const std::set<fs::path> before = tree(work_.path());
  for (const auto& [args, empty] : cases) {
    SCOPED_TRACE(args.back());
    const Outcome outcome = run(args);
    EXPECT_EQ(outcome.status, 1);
    // stdout gets the same fixed line whichever option is empty. Only the stderr line names the
    // empty options.
    EXPECT_EQ(outcome.out, "savePath, readPath or allType is nil\n");
    EXPECT_EQ(outcome.err, "where: the options: " + empty + " must not be empty\n");
  }
  EXPECT_EQ(tree(work_.path()), before);
}

TEST_F(CommandLineTest, AFailedRunPrintsItsMessageWithStatusOne) {
  // The directory is never created, so the run fails while listing it. The error goes to stdout,
  // the "where:" explanation to stderr, and no objs.go appears.
  const fs::path missing = work_ / "missing";
  const Outcome outcome = run({"-readPath", missing.string(), "-savePath", output().string()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "something err:ReadExcel|ReadDir is err:open " + missing.string() +
                             ": No such file or directory\n");
  EXPECT_EQ(outcome.err, "where: " + missing.string() +
                             ": the workbook directory (-readPath) cannot be listed\n");
  EXPECT_FALSE(fs::exists(output() / "objs.go"));
}

TEST_F(CommandLineTest, DefaultsReachTheRunWhenNoOptionIsRead) {
  // The default workbook directory is relative here and missing from the working directory.
  const std::string expected =
      "something err:ReadExcel|ReadDir is err:open E:/GoProject/src/internal/brevant: "
      "No such file or directory\n";
  const std::string where =
      "where: E:/GoProject/src/internal/brevant: the workbook directory (-readPath) cannot be "
      "listed\n";
  // This argument would point the run at a readable directory. The run still fails on the default
  // path, which shows the argument was not read.
  const std::string ignored = "-readPath=" + workbooks().string();
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, ""},
      // Arguments from the first non-option on are ignored, and the user is told so.
      {{"cfg", ignored}, "\"cfg\""},
      {{"--", ignored}, "\"" + ignored + "\""},
  };
  for (const auto& [args, firstIgnored] : cases) {
    const Outcome outcome = run(args);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, expected);
    // firstIgnored is the quoted first argument that was skipped. For "--" it is the argument
    // after "--", so "--" itself is dropped, and with no arguments no note is printed.
    const std::string note =
        firstIgnored.empty()
            ? ""
            : "note: options must come first; ignoring the arguments from " + firstIgnored +
                  " on\n";
    EXPECT_EQ(outcome.err, note + where);
  }
}

TEST_F(CommandLineTest, ASuccessfulRunPrintsNothingAndWritesObjsGo) {
  // A double-dash name with its value in the next argument, mixed with the -name=value form.
  // Success is silent on both streams.
  const Outcome outcome =
      run({"--readPath", workbooks().string(), "-savePath=" + output().string()});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "");
  ASSERT_TRUE(fs::exists(output() / "objs.go"));
  // rfind(prefix, 0) == 0 is a starts-with check. The package name is "out", the last component of
  // the save directory.
  EXPECT_EQ(readFile(output() / "objs.go").rfind("package out\n\r", 0), 0u);
}

TEST_F(CommandLineTest, DotAsSavePathNamesThePackageAfterTheWorkingDirectory) {
  // Here the working directory is out/ itself and the save path is ".", yet the package is still
  // named "out", after the directory rather than the literal ".".
  const Outcome outcome = runSheetgen({"-readPath", workbooks().string(), "-savePath", "."}, output());
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(readFile(output() / "objs.go").rfind("package out\n\r", 0), 0u);
}

TEST_F(CommandLineTest, ARefusedWorksheetNamesItsCellOnStandardError) {
  // A second workbook sits beside the valid items.xlsx. Its field name in B3 (third row, second
  // column) starts with a character that has no upper-case form.
  XlsxBuilder()
      .sheet("hero", grid({{"int", "string"}, {"", ""}, {"id", "名字"}, {"s", "all"}}))
      .writeTo(workbooks() / "heroes.xlsx");
  const Outcome outcome = run({"-readPath", workbooks().string(), "-savePath", output().string()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out,
            "something err:fileName:\"heroes.xlsx\" is err:SplicingData|field:\"名字\" must start "
            "with a letter that has an upper-case form\n");
  EXPECT_EQ(outcome.err, "where: " + (workbooks() / "heroes.xlsx").string() +
                             ", worksheet \"hero\", cell B3 (field \"名字\"): Go fills only "
                             "exported fields, so the name must start with a letter that has an "
                             "upper-case form (a-z, A-Z, é, ...)\n");
  // One refused worksheet fails the whole run, so objs.go is not written even for the valid
  // workbook.
  EXPECT_FALSE(fs::exists(output() / "objs.go"));
}

}  // namespace
}  // namespace sheetgen::cli
