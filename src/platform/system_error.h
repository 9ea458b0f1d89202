// The operating system's error codes and their texts.
#pragma once

#include <string>

namespace sheetgen::platform {

// An error code as the system reports it: errno on POSIX systems, GetLastError() on Windows.
using SystemError = int;

// The code the calling thread's last failed system call left.
SystemError lastSystemError();
// Sets that code, as a failed call would (for stand-ins of system calls in tests).
void setLastSystemError(SystemError code);

// The system's own text for code: strerror on POSIX systems; on Windows the message table's text
// (English where the system has it) without its line end, "winapi error #N" when there is none.
std::string systemErrorText(SystemError code);

// A failed system call: what was attempted and the code it left.
struct SystemFailure {
  const char* operation;
  SystemError code;
};

}  // namespace sheetgen::platform
