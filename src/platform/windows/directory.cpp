/*
 * Lists a directory's entry names with FindFirstFileExW and FindNextFileW, converted to UTF-8,
 * leaving out "." and ".."; the search handle is closed before a result returns.
 */
#include "platform/directory.h"

#include <windows.h>

#include "wide_text.h"

namespace sheetgen::platform {
namespace {

bool isSelfOrParent(const wchar_t* name) {
  return (name[0] == L'.' && name[1] == L'\0') ||
         (name[0] == L'.' && name[1] == L'.' && name[2] == L'\0');
}

}  // namespace

std::variant<std::vector<std::string>, SystemFailure> directoryEntries(const std::string& dir) {
  std::wstring pattern = wideFromUtf8(dir.empty() ? std::string(".") : dir);
  if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                 nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) {
    return SystemFailure{"open", static_cast<SystemError>(GetLastError())};
  }
  std::vector<std::string> names;
  do {
    if (!isSelfOrParent(entry.cFileName))
      names.push_back(utf8FromWide(std::wstring(entry.cFileName)));
  } while (FindNextFileW(find, &entry));
  // FindNextFileW also fails at the end of the listing; only ERROR_NO_MORE_FILES marks a finished
  // one, and the code is read before FindClose can change it.
  const DWORD code = GetLastError();
  FindClose(find);
  if (code != ERROR_NO_MORE_FILES) return SystemFailure{"readdir", static_cast<SystemError>(code)};
  return names;
}

}  // namespace sheetgen::platform
