/*
 * Decides which names are skipped and upper-cases a name's first character, decoding UTF-8 and
 * consulting Unicode tables. hasChineseOrDefault follows the same rule as the hasChineseOrDefault
 * function of the generated loader.
 */
#include "gen/name_rules.h"

#include <algorithm>

#include "gen/unicode_tables.h"
#include "common/utf8_decode.h"

namespace sheetgen::gen {

bool hasChineseOrDefault(std::string_view name) {
  if (name.find("Sheet") != std::string_view::npos) return true;
  for (std::size_t i = 0; i < name.size();) {
    const Rune rune = decodeRune(name.substr(i));
    if (rune.size != 0 && unicode::isHan(rune.cp)) return true;
    i += std::max<std::size_t>(rune.size, 1);  // an ill-formed byte is skipped on its own
  }
  return false;
}

std::string firstRuneToUpper(std::string_view name) {
  if (name.empty()) return {};
  const Rune first = decodeRune(name);
  // An ill-formed first byte is returned unchanged rather than dropped.
  if (first.size == 0) return std::string(name);
  return encodeRune(unicode::simpleUppercase(first.cp)) + std::string(name.substr(first.size));
}

}  // namespace sheetgen::gen
