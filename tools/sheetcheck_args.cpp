/*
 * Turns sheetcheck's arguments into a CheckCommand in one pass. readOne classifies each word with
 * cli::readOptionWord, and store routes it to help, a switch, --cells-as, or a sheetgen option
 * whose definition names the Options member to set. Parsing stops at the first non-option, "--",
 * help or fault. Only with --cells-as are the remaining words kept, as workbooks.
 */
#include "sheetcheck_args.h"

#include <string_view>

#include "cli/option_definitions.h"
#include "cli/options.h"

namespace sheetgen::tools {
namespace {

class CheckReader {
 public:
  explicit CheckReader(const std::vector<std::string>& args) : args_(args) {}

  CheckCommand read() {
    // The body is empty because readOne advances next_ itself and returns false to stop.
    while (next_ < args_.size() && readOne()) {
    }
    // Files are collected only when parsing ended cleanly and --cells-as was given. Otherwise the
    // trailing words are dropped.
    if (command_.fault.empty() && !command_.help && command_.cellsAs) {
      for (; next_ < args_.size(); ++next_) command_.files.push_back(args_[next_]);
      if (command_.files.empty()) command_.fault = "--cells-as needs at least one workbook";
    }
    return command_;
  }

 private:
  // False once the options end: a non-option, "--", help or a fault.
  bool readOne() {
    const std::string& arg = args_[next_];
    cli::OptionWord word = cli::readOptionWord(arg);
    // A non-option word is not consumed, so read() takes it as the first workbook. "--" is
    // consumed, so the word after it comes first.
    if (word.kind == cli::OptionWord::Kind::kNotOption) return false;
    ++next_;
    if (word.kind == cli::OptionWord::Kind::kEnd) return false;
    if (word.kind == cli::OptionWord::Kind::kBad) return fail("bad flag syntax: " + arg);
    return store(word.name, std::move(word.value));
  }

  bool store(const std::string& name, std::optional<std::string> value) {
    if (name == "h" || name == "help") {
      command_.help = true;
      return false;
    }
    if (name == "json") return storeSwitch(name, value, command_.json);
    if (name == "strict") return storeSwitch(name, value, command_.strict);
    const cli::OptionDefinition* definition = cli::findOption(name);
    // cells-as has no definition in the option table, so it is let through here and told apart
    // below by a null definition.
    if (definition == nullptr && name != "cells-as") {
      return fail("flag provided but not defined: -" + name);
    }
    // With -name=value the value is already present. Otherwise the next word is taken whatever it
    // looks like, so "-readPath -x" sets readPath to "-x".
    if (!value) {
      if (next_ == args_.size()) return fail("flag needs an argument: -" + name);
      value = args_[next_++];
    }
    if (definition == nullptr) {
      command_.cellsAs = std::move(*value);
    } else {
      // definition->value is a pointer to a member of cli::Options, so this sets the chosen field.
      // A repeated option keeps its last value.
      command_.options.*definition->value = std::move(*value);
    }
    return true;
  }

  // A switch: alone, or -name=true|1|false|0.
  bool storeSwitch(const std::string& name, const std::optional<std::string>& value, bool& to) {
    // A switch never takes the following word as its value, so only the =false or =0 form turns it
    // off.
    if (!value || *value == "true" || *value == "1") {
      to = true;
    } else if (*value == "false" || *value == "0") {
      to = false;
    } else {
      return fail("invalid boolean value \"" + *value + "\" for -" + name);
    }
    return true;
  }

  bool fail(std::string message) {
    command_.fault = std::move(message);
    return false;
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  CheckCommand command_;
};

}  // namespace

CheckCommand readCheckCommand(const std::vector<std::string>& args) {
  return CheckReader(args).read();
}

// The text is built once, on the first call, and returned by reference for every later call.
const std::string& checkUsage() {
  static const std::string usage =
      "Usage: sheetcheck [-readPath DIR] [-savePath DIR] [-allType LIST] [--json] [--strict]\n"
      "       sheetcheck --cells-as KIND FILE...\n"
      "       sheetcheck -h|--help\n"
      "\n"
      "Checks the workbooks that sheetgen would read, before the server does: every fault that\n"
      "makes sheetgen refuse the run, every data cell that Start would refuse, every cell that\n"
      "would load as a value other than the one it holds or shows, and every custom field type\n"
      "that no .go file beside objs.go declares. It writes no file.\n"
      "\n"
      "  -readPath DIR    the workbook directory, as for sheetgen (same default)\n"
      "  -savePath DIR    the directory of objs.go, whose other .go files declare custom\n"
      "                   types, as for sheetgen (same default)\n"
      "  -allType LIST    the accepted field types, as for sheetgen (same default)\n"
      "  --json           one JSON object per finding and a summary object, instead of lines\n"
      "  --strict         fail the run on cells that could not be checked, too\n"
      "  --cells-as KIND  every non-empty cell of the workbooks, from row 1, judged as a cell\n"
      "                   of a column of type KIND (int, int64, uint32, float64, float32,\n"
      "                   bool, string, []int32, []string, []float64): one JSON line per cell\n"
      "  -h, --help       this text\n"
      "\n"
      "Exit status: 0 no findings, or only cells that could not be checked (class unchecked;\n"
      "they are still printed and counted); 1 findings, or with --strict any finding; 2 usage\n"
      "error.\n";
  return usage;
}

}  // namespace sheetgen::tools
