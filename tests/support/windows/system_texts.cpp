/*
 * Gives the system's message for each fault the tests cause, from Win32 error codes; unlike the
 * POSIX mapping, a missing directory uses a path-not-found code distinct from a missing file.
 */
#include "support/system_texts.h"

#include <windows.h>

#include "platform/system_error.h"

namespace sheetgen::testing {

std::string missingFileText() { return platform::systemErrorText(ERROR_FILE_NOT_FOUND); }
std::string missingDirectoryText() { return platform::systemErrorText(ERROR_PATH_NOT_FOUND); }
std::string directoryReadText() { return platform::systemErrorText(ERROR_INVALID_FUNCTION); }

}  // namespace sheetgen::testing
