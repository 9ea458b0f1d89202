// UTF-8 and the UTF-16 of the Windows API.
#pragma once

#include <string>

namespace sheetgen::platform {

// Invalid UTF-8 and unpaired surrogates become U+FFFD.
std::wstring wideFromUtf8(const std::string& text);
std::string utf8FromWide(const wchar_t* text, std::size_t length);
inline std::string utf8FromWide(const std::wstring& text) {
  return utf8FromWide(text.data(), text.size());
}

}  // namespace sheetgen::platform
