/*
 * Turns the argument list into options. readOptionWord classifies one argument, and OptionReader
 * walks the list, writing each known option's value into a ParsedOptions through its member
 * pointer. Reading stops at the first non-option, at "--", on help or on an error. help and fail
 * also change the kind, so readAll's loop stops even when a later argument remains.
 */
#include "cli/options.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "cli/option_definitions.h"

namespace sheetgen::cli {

namespace {

// Walks the arguments left to right; each step reads one option and its value.
class OptionReader {
 public:
  explicit OptionReader(const std::vector<std::string>& args) : args_(args) {}

  ParsedOptions readAll() {
    while (parsed_.kind == ParsedOptions::Kind::Run && readOne()) {
    }
    return parsed_;
  }

 private:
  // False once option reading has ended: no argument left, a non-option, "--", help or an error.
  bool readOne() {
    if (next_ == args_.size()) return false;
    const std::string& arg = args_[next_];
    OptionWord word = readOptionWord(arg);
    switch (word.kind) {
      case OptionWord::Kind::kNotOption:
        // The non-option is not consumed; it is recorded as firstIgnored.
        return ignoreFrom(next_);
      case OptionWord::Kind::kEnd:
        return ignoreFrom(++next_);  // "--" ends the options and is dropped
      case OptionWord::Kind::kBad:
        ++next_;
        return fail("bad flag syntax: " + arg);
      case OptionWord::Kind::kOption:
        break;
    }
    ++next_;
    return store(word.name, std::move(word.value));
  }

  bool store(const std::string& name, std::optional<std::string> value) {
    const OptionDefinition* definition = findOption(name);
    if (definition == nullptr) {
      if (name == "h" || name == "help") return help();
      return fail("flag provided but not defined: -" + name);
    }
    if (!value) {
      // A value-less option as the last argument is an error. Otherwise the next argument becomes
      // the value even when it starts with a dash, so "-readPath -x" stores "-x".
      if (next_ == args_.size()) return fail("flag needs an argument: -" + name);
      value = args_[next_++];
    }
    // Assigns through the member pointer, so a repeated option overwrites the earlier value.
    parsed_.options.*definition->value = std::move(*value);
    return true;
  }

  // Option reading ends; the arguments from index `first` on are left unread.
  bool ignoreFrom(std::size_t first) {
    // Nothing is recorded when the stop falls past the end, as with a trailing "--".
    if (first < args_.size()) parsed_.firstIgnored = args_[first];
    return false;
  }

  bool help() {
    parsed_.kind = ParsedOptions::Kind::Help;
    return false;
  }

  bool fail(std::string message) {
    parsed_.kind = ParsedOptions::Kind::Error;
    parsed_.error = std::move(message);
    return false;
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  ParsedOptions parsed_;
};

}  // namespace

OptionWord readOptionWord(const std::string& arg) {
  OptionWord word;
  if (arg.size() < 2 || arg[0] != '-') return word;
  const std::size_t dashes = arg[1] == '-' ? 2 : 1;
  if (arg.size() == dashes) {
    word.kind = OptionWord::Kind::kEnd;
    return word;
  }
  const std::string_view body = std::string_view(arg).substr(dashes);
  // A third dash, as in "---x", or an empty name, as in "-=v", is bad syntax.
  if (body[0] == '-' || body[0] == '=') {
    word.kind = OptionWord::Kind::kBad;
    return word;
  }
  // The first '=' splits the name from the value, so "--readPath=a=b" gives name "readPath" and
  // value "a=b". Without '=', value stays empty and store takes the next argument.
  const std::size_t equals = body.find('=', 1);
  word.kind = OptionWord::Kind::kOption;
  word.name = std::string(body.substr(0, equals));
  if (equals != std::string_view::npos) word.value = std::string(body.substr(equals + 1));
  return word;
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  return OptionReader(args).readAll();
}

}  // namespace sheetgen::cli
