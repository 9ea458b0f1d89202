/*
 * Converts between UTF-8 and UTF-16 in two passes: one call measures the result and a second
 * writes into a string of that size.
 */
#include "wide_text.h"

#include <windows.h>

namespace sheetgen::platform {

std::wstring wideFromUtf8(const std::string& text) {
  // Empty input returns at once, because a zero length makes the conversion calls fail; lengths
  // are passed explicitly, so no terminator is added.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string utf8FromWide(const wchar_t* text, std::size_t length) {
  if (length == 0) return {};
  const int size = static_cast<int>(length);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, size, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

}  // namespace sheetgen::platform
