/*
 * Uses GetLastError codes as SystemError and takes their text from the system message table,
 * trying US English first, then the default language, then a numbered fallback.
 */
#include "platform/system_error.h"

#include <windows.h>

#include "wide_text.h"

namespace sheetgen::platform {
namespace {

// The message table's text for code in language, without its line end; empty when there is none.
std::string messageText(SystemError code, DWORD language) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), language, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text; it is freed with LocalFree
  // once converted.
  if (length == 0 || buffer == nullptr) return {};
  std::string text = utf8FromWide(buffer, length);
  LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

SystemError lastSystemError() { return static_cast<SystemError>(GetLastError()); }

void setLastSystemError(SystemError code) { SetLastError(static_cast<DWORD>(code)); }

std::string systemErrorText(SystemError code) {
  std::string text = messageText(code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  // Language 0 lets FormatMessage choose a language itself when there is no English text for the
  // code.
  if (text.empty()) text = messageText(code, 0);
  if (text.empty()) text = "winapi error #" + std::to_string(static_cast<unsigned>(code));
  return text;
}

}  // namespace sheetgen::platform
