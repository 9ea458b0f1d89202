// The .xlsx files of a directory, in ascending byte order of their names.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench {

// Paths of the regular files in `dir` whose names end in ".xlsx"; nothing if `dir` cannot be read.
std::optional<std::vector<std::string>> workbookFiles(const std::string& dir);

}  // namespace bench
