// The outcome of a step that gives nothing back: the text of what went wrong, or nothing.
#pragma once

#include <optional>
#include <string>

namespace sheetgen::xlsx {

using Fault = std::optional<std::string>;

// The error of a read that ran out of memory, wherever in the reader it did.
inline constexpr const char* kOutOfMemory = "out of memory";

}  // namespace sheetgen::xlsx
