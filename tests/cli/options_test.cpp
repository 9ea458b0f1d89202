/*
 * These tests call parseOptions and helpListing directly, without starting the binary. RunCase
 * entries list the edits to a default Options that an argument list must produce and check all
 * three fields. StopCase entries cover lists where parsing stops with Help or Error and check the
 * exact error text. A final test pins the listing text for a given program name.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sheetgen::cli {
namespace {

using Kind = ParsedOptions::Kind;

struct RunCase {
  const char* what;
  std::vector<std::string> args;
  // Fields the lambda leaves alone must still equal their defaults after parsing.
  std::function<void(Options&)> expect;  // changes from the defaults
};

// The cases cover an empty value after "=", a value taken from the next argument even when it
// looks like an option, the first non-option ending reading, "--" being dropped, and the last
// occurrence winning.
const std::vector<RunCase> kRunCases = {
    {"no arguments keep the defaults", {}, [](Options&) {}},
    {"empty value after equals", {"-savePath="}, [](Options& o) { o.savePath = ""; }},
    {"empty value does not take the next argument",
     {"-savePath=", "-readPath=r"},
     [](Options& o) {
       o.savePath = "";
       o.readPath = "r";
     }},
    {"value is everything after the first equals",
     {"-savePath=a=b"},
     [](Options& o) { o.savePath = "a=b"; }},
    {"two dashes, value in the next argument",
     {"--readPath", "x"},
     [](Options& o) { o.readPath = "x"; }},
    {"next argument is the value even with a dash",
     {"-savePath", "-readPath"},
     [](Options& o) { o.savePath = "-readPath"; }},
    {"next argument is the value even when it is --",
     {"-savePath", "--", "-allType=t"},
     [](Options& o) {
       // "--" is consumed as the value of -savePath, so it does not end reading, and -allType=t is
       // still read.
       o.savePath = "--";
       o.allType = "t";
     }},
    {"value kept as received",
     {"-savePath", "D:\\gen \"cfg\"\\"},
     [](Options& o) { o.savePath = "D:\\gen \"cfg\"\\"; }},
    {"first argument without dash ends reading", {"cfg", "-savePath=x"}, [](Options&) {}},
    {"non-option after an option ends reading",
     {"-readPath=r", "out", "-savePath=x", "-bogus"},
     [](Options& o) { o.readPath = "r"; }},
    {"-- ends reading and is dropped",
     {"-readPath=r", "--", "-savePath=x", "-bogus"},
     [](Options& o) { o.readPath = "r"; }},
    {"lone dash ends reading", {"-", "-savePath=x", "---"}, [](Options&) {}},
    {"later occurrence overrides",
     {"-readPath=a", "--readPath", "b", "-allType=t"},
     [](Options& o) {
       o.readPath = "b";
       o.allType = "t";
     }},
};

TEST(ParseOptions, StoresValuesAndEndsReadingWhereExpected) {
  for (const RunCase& c : kRunCases) {
    SCOPED_TRACE(c.what);
    Options expected;
    c.expect(expected);
    const ParsedOptions parsed = parseOptions(c.args);
    // ASSERT stops the whole test at the first case that does not parse as Run, so no options are
    // compared from a stopped parse.
    ASSERT_EQ(parsed.kind, Kind::Run);
    EXPECT_EQ(parsed.options.savePath, expected.savePath);
    EXPECT_EQ(parsed.options.readPath, expected.readPath);
    EXPECT_EQ(parsed.options.allType, expected.allType);
  }
}

struct StopCase {
  std::vector<std::string> args;
  Kind kind;
  std::string error;
};

// Parsing stops at the first help or error, in argument order. Help after a valid option wins over
// a later bogus one, but a bogus option before -h is reported. Any value given with -h or -help is
// ignored.
const std::vector<StopCase> kStopCases = {
    {{"-h"}, Kind::Help, ""},
    {{"--help"}, Kind::Help, ""},
    {{"-help=1"}, Kind::Help, ""},
    {{"--h=x"}, Kind::Help, ""},
    {{"-readPath=r", "-h", "-bogus"}, Kind::Help, ""},
    {{"-Help"}, Kind::Error, "flag provided but not defined: -Help"},
    {{"---savePath"}, Kind::Error, "bad flag syntax: ---savePath"},
    {{"-=x"}, Kind::Error, "bad flag syntax: -=x"},
    {{"--=x"}, Kind::Error, "bad flag syntax: --=x"},
    {{"-="}, Kind::Error, "bad flag syntax: -="},
    {{"-savepath", "x"}, Kind::Error, "flag provided but not defined: -savepath"},
    {{"--nope=a=b"}, Kind::Error, "flag provided but not defined: -nope"},
    {{"-bogus", "-h"}, Kind::Error, "flag provided but not defined: -bogus"},
    {{"-savePath=x", "-allType"}, Kind::Error, "flag needs an argument: -allType"},
    {{"--readPath"}, Kind::Error, "flag needs an argument: -readPath"},
};

TEST(ParseOptions, HelpAndErrorsEndReadingAtTheFirstStop) {
  for (const StopCase& c : kStopCases) {
    // Only the first argument is traced, which is enough to tell the cases apart.
    SCOPED_TRACE(c.args.front());
    const ParsedOptions parsed = parseOptions(c.args);
    EXPECT_EQ(parsed.kind, c.kind);
    EXPECT_EQ(parsed.error, c.error);
  }
}

// The options are listed in byte order (allType, readPath, savePath), each default in double
// quotes. The program name appears exactly as given, backslashes included.
TEST(HelpListing, ListsOptionsInByteOrderWithQuotedDefaults) {
  const std::string expected =
      "Usage of C:\\tools\\sheetgen.exe:\n"
      "  -allType string\n"
      "    \tSpecified field type (default "
      "\"int,int32,[]int32,[]int64,[]int,[]float64,IntSlice,IntSlice2,IntSlice3,IntMap,string,"
      "StringSlice,float64,Condition,Conditions,ItemInfo,ItemInfos,ItemInfosSlice,PropInfo,"
      "PropInfos,ProbItem,ProbItems,HmsTime,HmsTimes,Defenderweights\")\n"
      "  -readPath string\n"
      "    \tThe path of reading Excel (default \"E:/GoProject/src/internal/brevant\")\n"
      "  -savePath string\n"
      "    \tPath to save the makefile (default \"E:/GoProject/src/internal/brevant\\\\tool\")\n";
  EXPECT_EQ(helpListing("C:\\tools\\sheetgen.exe"), expected);
}

}  // namespace
}  // namespace sheetgen::cli
