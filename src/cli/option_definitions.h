// The three options of the command line: name, usage text and where the value goes.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/options.h"

namespace sheetgen::cli {

struct OptionDefinition {
  std::string_view name;
  std::string_view usage;
  std::string Options::*value;
};

// Every option, in ascending byte order of the names.
std::span<const OptionDefinition> optionDefinitions();

// The option of that exact name, or nullptr.
const OptionDefinition* findOption(std::string_view name);

}  // namespace sheetgen::cli
