#include "gen/name_rules.h"

namespace sheetgen::gen {

bool hasChineseOrDefault(std::string_view name) {
  return name.find("Sheet") != std::string_view::npos;
}

std::string firstRuneToUpper(std::string_view name) {
  std::string out(name);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 32);
  return out;
}

}  // namespace sheetgen::gen
