// The outcome of a step that gives nothing back: the text of what went wrong, or nothing.
#pragma once

#include <optional>
#include <string>

namespace sheetgen::xlsx {

using Fault = std::optional<std::string>;

}  // namespace sheetgen::xlsx
