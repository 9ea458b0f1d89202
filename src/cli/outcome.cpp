#include "cli/outcome.h"

#include "cli/options.h"
#include "gen/generate.h"

namespace sheetgen::cli {

namespace {

// One generation run with the options read; its outcome line goes to out.
int runGeneration(const Options& options, std::ostream& out) {
  if (options.savePath.empty() || options.readPath.empty() || options.allType.empty()) {
    out << "savePath, readPath or allType is nil\n";
    return kExitRunFailed;
  }
  gen::Generate generate;
  const gen::Error error = generate.ReadExcel(options.readPath, options.savePath, options.allType);
  if (error) {
    out << "something err:" << *error << '\n';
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
  return runGeneration(parsed.options, out);
}

}  // namespace sheetgen::cli
