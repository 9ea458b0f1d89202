// sheetdump [--text] FILE...: shows what sheetgen reads from workbooks, as JSON lines for
// programs (json_dump.h) or as one text line per row for people and git (text_dump.h).
// Exit status: 0 when every file opened, 1 when any did not (or standard output failed, or
// memory ran out), 2 for a usage error; -h and --help print the usage and give 0.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "json_dump.h"
#include "platform/arguments.h"
#include "platform/std_streams.h"
#include "sheetdump_args.h"
#include "stdout_writer.h"
#include "text_dump.h"
#include "xlsx/workbook.h"

namespace {

using namespace sheetgen::tools;

// A workbook that could not be opened: a JSON error line, or in the text form a line on
// standard error, so that the rows on standard output stay rows.
void reportFailure(StdoutWriter& out, const DumpCommand& command, const std::string& file,
                   const std::string& error) {
  if (command.form == DumpForm::kJson) {
    dumpErrorJson(out, file, error);
    return;
  }
  out.flush();
  std::string line = "sheetdump: ";
  appendTextField(line, file);
  line += ": ";
  appendTextField(line, error);
  line += "\n";
  std::fputs(line.c_str(), stderr);
}

// Dumps one file; false when it could not be opened.
bool dumpFile(StdoutWriter& out, const DumpCommand& command, const std::string& file) {
  auto workbook = sheetgen::xlsx::openWorkbook(file);
  if (!workbook) {
    reportFailure(out, command, file, workbook.error());
    return false;
  }
  std::string prefix;
  if (command.files.size() > 1) {
    appendTextField(prefix, file);
    prefix += ":";
  }
  for (const auto& sheet : workbook.value().sheets()) {
    if (command.form == DumpForm::kText) {
      dumpSheetText(out, prefix, sheet);
    } else {
      dumpSheetJson(out, file, sheet);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The file names as UTF-8, and standard output carrying exactly the bytes written.
  sheetgen::platform::useBinaryStdStreams();
  const std::vector<std::string> args = sheetgen::platform::commandLineArguments(argc, argv);
  const DumpCommand command = readDumpCommand(
      std::vector<std::string>(args.empty() ? args.end() : args.begin() + 1, args.end()));
  if (command.help) {
    std::fputs(dumpUsage().c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (!command.fault.empty()) {
    std::fputs(("sheetdump: " + command.fault + "\n" + dumpUsage()).c_str(), stderr);
    return 2;
  }
  bool allOpened = true;
  StdoutWriter out;
  try {
    for (const std::string& file : command.files) {
      allOpened = dumpFile(out, command, file) && allOpened;
    }
  } catch (const std::bad_alloc&) {
    // The reader gives its own running out of memory as an error; this is the dump's own.
    out.flush();
    std::fputs("sheetdump: out of memory\n", stderr);
    return 1;
  }
  out.flush();
  if (out.failed() || std::fflush(stdout) != 0) {
    std::fputs("sheetdump: cannot write to standard output\n", stderr);
    return 1;
  }
  return allOpened ? 0 : 1;
}
