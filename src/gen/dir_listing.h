// Listing the workbook directory.
#pragma once

#include <string>
#include <vector>

#include "common/result.h"

namespace sheetgen::gen {

// Every entry of dir (files and subdirectories alike, without "." and ".."), sorted by name in
// ascending byte order. The error text is "open DIR: <system text>".
Result<std::vector<std::string>> listDirectory(const std::string& dir);

}  // namespace sheetgen::gen
