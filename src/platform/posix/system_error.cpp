/*
 * SystemError is errno itself, and its text is strerror's.
 */
#include "platform/system_error.h"

#include <cerrno>
#include <cstring>

namespace sheetgen::platform {

SystemError lastSystemError() { return errno; }

void setLastSystemError(SystemError code) { errno = code; }

std::string systemErrorText(SystemError code) { return std::strerror(code); }

}  // namespace sheetgen::platform
