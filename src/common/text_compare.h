// Comparing short texts without regard to ASCII case, and quoting a text in a message: the
// reader and the number-format library both name stored texts so.
#pragma once

#include <string>
#include <string_view>

namespace sheetgen {

// Whether two texts are equal when ASCII letters are compared without their case.
inline bool sameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

// The text between double quotes, as error messages show stored values.
inline std::string quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

}  // namespace sheetgen
