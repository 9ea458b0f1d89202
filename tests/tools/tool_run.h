// Runs the tools (sheetdump, sheetcheck) as programs, for their tests.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/xlsx_builder.h"

extern char** environ;

namespace sheetgen::testing {

struct ToolRun {
  int status = -1;
  std::string out, err;
};

// Runs `program` with `args`, without a shell, so that any bytes reach it unchanged; through
// `launcher` (a program and its arguments) when one is given.
inline ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& launcher = {}) {
  TempDir io;
  const std::string outPath = io / "out", errPath = io / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<std::string> all = launcher;
  all.push_back(program);
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ToolRun run;
  if (posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  return run;
}

inline ToolRun runSheetdump(const std::vector<std::string>& args,
                            const std::vector<std::string>& launcher = {}) {
  return runTool(SHEETDUMP_BINARY, args, launcher);
}

inline ToolRun runSheetcheck(const std::vector<std::string>& args) {
  return runTool(SHEETCHECK_BINARY, args);
}

// The lines of `text`, which must end with a line feed.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
    result.push_back(text.substr(start, nl - start));
  }
  EXPECT_EQ(start, text.size()) << "output does not end with a line feed";
  return result;
}

}  // namespace sheetgen::testing
