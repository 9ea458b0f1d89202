// Listing a directory.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/system_error.h"

namespace sheetgen::platform {

// The names of every entry of the directory at the UTF-8 path dir (files and subdirectories
// alike, without "." and ".."), as UTF-8, in the order the system gives them. The failure's
// operation is "open" when the directory cannot be opened, "readdir" when listing it fails.
std::variant<std::vector<std::string>, SystemFailure> directoryEntries(const std::string& dir);

}  // namespace sheetgen::platform
