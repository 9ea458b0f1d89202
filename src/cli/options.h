// Reading the three command-line options, and the help listing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sheetgen::cli {

struct Options {
  std::string savePath = "E:/GoProject/src/internal/brevant\\tool";
  std::string readPath = "E:/GoProject/src/internal/brevant";
  std::string allType =
      "int,int32,[]int32,[]int64,[]int,[]float64,IntSlice,IntSlice2,IntSlice3,IntMap,string,"
      "StringSlice,float64,Condition,Conditions,ItemInfo,ItemInfos,ItemInfosSlice,PropInfo,"
      "PropInfos,ProbItem,ProbItems,HmsTime,HmsTimes,Defenderweights";
};

struct ParsedOptions {
  enum class Kind { Run, Help, Error };
  Kind kind = Kind::Run;
  Options options;
  std::string error;  // for Kind::Error: the message, without line feed
  // The first argument left unread: the first non-option, or the one after "--". Empty when
  // every argument was read.
  std::optional<std::string> firstIgnored;
};

// Reads args, the arguments after the program's own path, left to right. An option is written
// with one or two dashes, as -name=value or -name value (the next argument is the value, whatever
// it holds); "--" or the first argument that is no option ends the reading, and everything after
// it is ignored. A later occurrence of an option overrides an earlier one; -h and -help ask for
// the help listing. The first malformed, unknown or value-less option ends the reading with its
// message.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// One command-line argument read as an option word, the way every program of the project reads
// them: one or two dashes, then NAME or NAME=VALUE.
struct OptionWord {
  enum class Kind {
    kNotOption,  // no leading dash, or a lone "-": the options end before it
    kEnd,        // "--": the options end and the word is dropped
    kBad,        // a third dash or a name starting with "=": "bad flag syntax: ARG"
    kOption,
  };
  Kind kind = Kind::kNotOption;
  std::string name;
  std::optional<std::string> value;  // the text after "=", when there is one
};
OptionWord readOptionWord(const std::string& arg);

// "Usage of PROGRAM:" and one entry per option, in byte order of the names.
std::string helpListing(const std::string& program);

}  // namespace sheetgen::cli
