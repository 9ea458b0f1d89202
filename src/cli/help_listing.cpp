/*
 * Builds the -help text in the layout of Go's flag package: each option's name, its usage and its
 * Go-quoted default, read from a default-constructed Options.
 */
#include "cli/options.h"

#include "common/go_quote.h"
#include "cli/option_definitions.h"

namespace sheetgen::cli {

std::string helpListing(const std::string& program) {
  const Options defaults;
  std::string listing = "Usage of " + program + ":\n";
  for (const OptionDefinition& definition : optionDefinitions()) {
    listing += "  -";
    listing += definition.name;
    listing += " string\n    \t";
    listing += definition.usage;
    listing += " (default " + goQuote(defaults.*definition.value) + ")\n";
  }
  return listing;
}

}  // namespace sheetgen::cli
