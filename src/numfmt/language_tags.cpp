// The language tags of a code ([$-409], [$€-407]) read from its tokens: the locale a code names,
// and the Text format written after tags alone.
#include <cctype>
#include <string>

#include "numfmt/number_format.h"
#include "numfmt/number_format_lexer.h"

namespace sheetgen::numfmt {
namespace {

using Kind = FormatTokenKind;

// English (USA) and the system's long date and time: what follows the last "-" of a tag, in
// capitals, leading zeros dropped.
bool isEnglishOrSystem(std::string_view tag) {
  std::string id(tag);
  for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (id.size() > 3 && id.front() == '0') id.erase(0, 1);
  return id == "409" || id == "F800" || id == "F400";
}

// A tag without a currency symbol: "-" and hex digits after the "$".
bool isLanguageOnly(std::string_view tag) {
  if (tag.size() < 2 || tag[0] != '-') return false;
  for (char c : tag.substr(1)) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool hasForeignLanguageTag(std::string_view code) {
  Result<std::vector<FormatSection>> lexed = lexNumberFormat(code);
  if (!lexed.ok()) return false;
  for (const FormatSection& section : lexed.value()) {
    for (const FormatToken& token : section) {
      if (token.kind != Kind::kLocale) continue;
      const std::size_t dash = token.text.rfind('-');
      if (dash != std::string_view::npos && !isEnglishOrSystem(token.text.substr(dash + 1))) {
        return true;
      }
    }
  }
  return false;
}

bool isTextFormat(std::string_view code) {
  Result<std::vector<FormatSection>> lexed = lexNumberFormat(code);
  if (!lexed.ok() || lexed.value().size() != 1) return false;
  const FormatSection& tokens = lexed.value()[0];
  if (tokens.empty() || tokens.back().kind != Kind::kAt) return false;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind != Kind::kLocale || !isLanguageOnly(tokens[i].text)) return false;
  }
  return true;
}

}  // namespace sheetgen::numfmt
