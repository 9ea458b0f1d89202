/*
 * Parses sheetdump's arguments in one pass. Leading words that start with '-' and are longer than
 * one character are options until "--", and every word after them names a workbook. Help returns
 * at once, an unknown option sets the fault and returns, and an empty file list is itself a fault.
 */
#include "sheetdump_args.h"

namespace sheetgen::tools {

DumpCommand readDumpCommand(const std::vector<std::string>& args) {
  DumpCommand command;
  std::size_t i = 0;
  // A lone "-" fails the length test, so it is taken as a file name, not an option.
  for (; i < args.size() && args[i].size() > 1 && args[i][0] == '-'; ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "-h" || arg == "--help") {
      command.help = true;
      // Returning here skips the file check, so "-h" alone is not a "no workbook named" fault, and
      // any later words are ignored.
      return command;
    }
    if (arg == "--text") {
      command.form = DumpForm::kText;
      continue;
    }
    command.fault = "unknown option " + arg;
    return command;
  }
  // i indexes the first file, and after "--" it has already stepped past that word. For example,
  // {"--text","--","-a"} leaves i at 2 and the files as {"-a"}.
  command.files.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  if (command.files.empty()) command.fault = "no workbook named";
  return command;
}

// The text is built once, on the first call, and the same reference is returned every time.
const std::string& dumpUsage() {
  static const std::string usage =
      "usage: sheetdump [--text] [--] FILE...\n"
      "       sheetdump -h|--help\n"
      "Shows what sheetgen reads from .xlsx workbooks: every worksheet, in sheet-list order.\n"
      "\n"
      "Without --text, one JSON line per worksheet:\n"
      "  {\"file\":F,\"sheet\":NAME,\"maxRow\":R,\"maxCol\":C,\"cells\":[[ROW,COL,TEXT],...]}\n"
      "  with every non-empty cell, row by row. ROW and COL count from 0: cell A1 is [0,0,...]\n"
      "  and cell C5 is [4,2,...]. maxRow and maxCol count from 1: a last cell D10 gives 10 and "
      "4.\n"
      "  A workbook that cannot be read gives {\"file\":F,\"error\":TEXT}.\n"
      "\n"
      "--text   one line per row that has a non-empty cell, for people and for git diff:\n"
      "           SHEET:ROW<tab>A<tab>B<tab>...\n"
      "         ROW as the spreadsheet shows it (from 1), then the cells from column A to the\n"
      "         row's last non-empty one, an empty cell as an empty field. In SHEET and the cells\n"
      "         a backslash is written \\\\, a tab \\t, a line feed \\n, a carriage return \\r.\n"
      "         With two or more files, each line starts with the file name and a colon.\n"
      "         A workbook that cannot be read is named on standard error with the reason.\n"
      "--       ends the options, for a file whose name begins with -\n"
      "\n"
      "Exit status: 0 when every workbook was read, 1 when any could not be (or standard output\n"
      "failed, or memory ran out), 2 for a usage error.\n"
      "\n"
      "For git diff of workbooks: in .gitattributes  *.xlsx diff=xlsx\n"
      "  and then  git config diff.xlsx.textconv \"sheetdump --text\"\n";
  return usage;
}

}  // namespace sheetgen::tools
