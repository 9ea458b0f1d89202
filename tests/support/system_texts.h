// The system's texts for the faults the tests cause, in this platform's words.
#pragma once

#include <string>

namespace sheetgen::testing {

// Opening a file that does not exist.
std::string missingFileText();
// Listing a directory that does not exist.
std::string missingDirectoryText();
// Reading a directory as if it were a file.
std::string directoryReadText();

}  // namespace sheetgen::testing
