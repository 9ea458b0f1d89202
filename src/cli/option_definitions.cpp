/*
 * A fixed table binds each option's name and usage text to a member of Options, and the lookup
 * scans that table linearly by exact name.
 */
#include "cli/option_definitions.h"

namespace sheetgen::cli {

namespace {

constexpr OptionDefinition kDefinitions[] = {
    {"allType", "Specified field type", &Options::allType},
    {"readPath", "The path of reading Excel", &Options::readPath},
    {"savePath", "Path to save the makefile", &Options::savePath},
};

}  // namespace

std::span<const OptionDefinition> optionDefinitions() { return kDefinitions; }

const OptionDefinition* findOption(std::string_view name) {
  for (const OptionDefinition& definition : kDefinitions) {
    // The match is exact and case-sensitive, with no prefix matching.
    if (definition.name == name) return &definition;
  }
  return nullptr;
}

}  // namespace sheetgen::cli
