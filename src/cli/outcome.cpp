#include "cli/outcome.h"

#include <new>
#include <utility>

#include "cli/options.h"
#include "common/go_quote.h"
#include "gen/run.h"

namespace sheetgen::cli {

namespace {

// The options given as empty text, by name.
std::string emptyOptions(const Options& options) {
  std::string names;
  for (const auto& [name, value] :
       {std::pair{"-savePath", &options.savePath}, std::pair{"-readPath", &options.readPath},
        std::pair{"-allType", &options.allType}}) {
    if (!value->empty()) continue;
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

// One generation run with the options read: its outcome line goes to out, and on failure a line
// saying where to look goes to err.
int runGeneration(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.savePath.empty() || options.readPath.empty() || options.allType.empty()) {
    out << "savePath, readPath or allType is nil\n";
    err << "where: the options: " << emptyOptions(options) << " must not be empty\n";
    return kExitRunFailed;
  }
  gen::RefusalOr refusal;
  try {
    refusal = gen::ReadExcel(options.readPath, options.savePath, options.allType);
  } catch (const std::bad_alloc&) {
    // The reader reports its own running out of memory as a refusal naming the workbook; this is
    // the generator's, and objs.go is only ever replaced whole, by its last step.
    refusal = gen::Refusal{"out of memory",
                           "where: sheetgen ran out of memory; objs.go was left as it was"};
  }
  if (refusal) {
    out << "something err:" << refusal->message << '\n';
    err << refusal->where << '\n';
    return kExitRunFailed;
  }
  return kExitSuccess;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
  const std::string program = argv.empty() ? std::string() : argv.front();
  const std::vector<std::string> args(argv.empty() ? argv.end() : argv.begin() + 1, argv.end());
  const ParsedOptions parsed = parseOptions(args);
  switch (parsed.kind) {
    case ParsedOptions::Kind::Error:
      err << parsed.error << '\n' << helpListing(program);
      return kExitUsage;
    case ParsedOptions::Kind::Help:
      err << helpListing(program);
      return kExitUsage;
    case ParsedOptions::Kind::Run:
      break;
  }
  if (parsed.firstIgnored) {
    err << "note: options must come first; ignoring the arguments from " +
               goQuote(*parsed.firstIgnored) + " on\n";
  }
  return runGeneration(parsed.options, out, err);
}

}  // namespace sheetgen::cli
