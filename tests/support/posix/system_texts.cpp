/*
 * Gives the system's message for each fault the tests cause, from POSIX errno values; a missing
 * file and a missing directory both map to ENOENT.
 */
#include "support/system_texts.h"

#include <cerrno>

#include "platform/system_error.h"

namespace sheetgen::testing {

std::string missingFileText() { return platform::systemErrorText(ENOENT); }
std::string missingDirectoryText() { return platform::systemErrorText(ENOENT); }
std::string directoryReadText() { return platform::systemErrorText(EISDIR); }

}  // namespace sheetgen::testing
