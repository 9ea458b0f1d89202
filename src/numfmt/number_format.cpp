// The classifier: what kind of value each section of a format code shows, from its tokens.
#include "numfmt/number_format.h"

#include "numfmt/number_format_lexer.h"
#include "common/text_compare.h"

namespace sheetgen::numfmt {
namespace {

using Class = NumberFormatClass;
using Kind = FormatTokenKind;

bool isPlaceholder(Kind kind) {
  return kind == Kind::kZero || kind == Kind::kHash || kind == Kind::kQuestion;
}

// Currency signs written as literals: $, and the signs of U+00A2-U+00A5 and U+20A0-U+20CF.
bool isCurrencySign(std::string_view text) {
  if (text.find('$') != std::string_view::npos) return true;
  // The text is scanned as UTF-8 bytes, and a sign may start at any position; a three-byte sign is
  // tested only when its third byte lies inside the text.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(text[i]);
    unsigned char b = static_cast<unsigned char>(text[i + 1]);
    if (a == 0xC2 && b >= 0xA2 && b <= 0xA5) return true;
    if (a == 0xE2 && b == 0x82 && i + 2 < text.size()) {
      unsigned char c = static_cast<unsigned char>(text[i + 2]);
      if (c >= 0xA0 && c <= 0xBF) return true;
    }
    if (a == 0xE2 && b == 0x83 && i + 2 < text.size()) {
      unsigned char c = static_cast<unsigned char>(text[i + 2]);
      if (c >= 0x80 && c <= 0x8F) return true;
    }
  }
  return false;
}

// What a section's tokens hold, counted once.
struct SectionFacts {
  // Counts every digit placeholder in the section, including those after an exponent.
  int placeholders = 0;
  // Only placeholders after the decimal point and before any exponent count, so "0.00E+00" has 2
  // decimals.
  int decimals = 0;
  // Set at the first '.', which turns later commas into neither separators nor scaling.
  bool afterPoint = false;
  bool general = false, elapsed = false, dateTime = false, exponent = false, slash = false;
  bool at = false, percent = false, currency = false, thousands = false, scaled = false;
  std::string literalText;  // the literal characters, to tell TRUE and FALSE sections
};

// A comma is a thousands separator between digit placeholders of the integer part, and scales
// by 1000 when no placeholder follows it before the decimal point or the end.
void noteComma(const FormatSection& tokens, std::size_t i, SectionFacts& facts) {
  // A comma after the point, or before any placeholder, is ignored.
  if (facts.afterPoint || facts.placeholders == 0) return;
  // "#,##0" finds a placeholder after its comma and marks thousands; "0," reaches the end and
  // scales. "#,##0," sets both flags, and numberClass then makes it exotic.
  for (std::size_t j = i + 1; j < tokens.size(); ++j) {
    if (isPlaceholder(tokens[j].kind)) {
      facts.thousands = true;
      return;
    }
    // The search stops at the point or exponent, so "0,.00" scales by 1000 instead of separating
    // thousands.
    if (tokens[j].kind == Kind::kDecimalPoint || tokens[j].kind == Kind::kExponent) break;
  }
  facts.scaled = true;
}

void noteToken(const FormatSection& tokens, std::size_t i, SectionFacts& facts,
               NumberFormatSection& out) {
  const FormatToken& token = tokens[i];
  switch (token.kind) {
    case Kind::kZero:
    case Kind::kHash:
    case Kind::kQuestion:
      ++facts.placeholders;
      if (facts.afterPoint && !facts.exponent) ++facts.decimals;
      return;
    case Kind::kDecimalPoint:
      facts.afterPoint = true;
      return;
    case Kind::kComma:
      return noteComma(tokens, i, facts);
    case Kind::kLiteral:
      // Every literal marks the section decorated, a currency sign included.
      out.decorated = true;
      facts.literalText += token.text;
      facts.currency = facts.currency || isCurrencySign(token.text);
      return;
    case Kind::kSpace:
    case Kind::kFill:
      out.decorated = true;
      return;
    case Kind::kColor:
      out.color = true;
      return;
    case Kind::kCondition:
      out.condition = true;
      return;
    case Kind::kLocale:
      out.locale = true;
      // [$€-407] names a currency sign before the dash; [$-409] names only a locale.
      facts.currency = facts.currency || (!token.text.empty() && token.text[0] != '-');
      return;
    case Kind::kElapsed:
      facts.elapsed = true;
      return;
    case Kind::kBracket:
      return;
    case Kind::kPercent:
      facts.percent = true;
      return;
    case Kind::kExponent:
      facts.exponent = true;
      return;
    case Kind::kSlash:
      facts.slash = true;
      return;
    case Kind::kAt:
      // An @ both marks the output section as text and feeds the classification below.
      facts.at = out.text = true;
      return;
    case Kind::kGeneral:
      facts.general = true;
      return;
    default:
      // Only date and time kinds reach this branch; isDateOrTimeToken decides whether they count.
      facts.dateTime = facts.dateTime || isDateOrTimeToken(token.kind);
      return;
  }
}

Class numberClass(const SectionFacts& facts) {
  // The checks run in priority order: a currency sign outranks a percent, and scaling outranks a
  // thousands separator.
  if (facts.currency) return Class::kCurrency;
  if (facts.percent) return Class::kPercent;
  if (facts.scaled) return Class::kExotic;
  if (facts.thousands) return Class::kThousands;
  return facts.decimals > 0 ? Class::kDecimal : Class::kInteger;
}

Class sectionClass(const SectionFacts& facts) {
  // General outranks every other token, and elapsed time outranks other date tokens.
  if (facts.general) return Class::kGeneral;
  if (facts.elapsed) return Class::kElapsedTime;
  if (facts.dateTime) return Class::kDateTime;
  if (facts.placeholders == 0) {
    if (facts.at) return Class::kText;
    // The whole concatenated literal text must equal TRUE or FALSE in any case, so "TRUE" and
    // "true" pass but "TRUE!" or "%" alone is exotic.
    bool boolean = sameTextIgnoringCase(facts.literalText, "TRUE") ||
                   sameTextIgnoringCase(facts.literalText, "FALSE");
    return boolean ? Class::kBoolean : Class::kExotic;
  }
  if (facts.at) return Class::kExotic;  // digits and the cell's text in one section
  if (facts.exponent) return Class::kScientific;
  if (facts.slash) return Class::kFraction;
  return numberClass(facts);
}

NumberFormatSection classifySection(const FormatSection& tokens) {
  NumberFormatSection out;
  // An empty section is classed as exotic but keeps its empty flag, so overallClass can skip it.
  out.empty = tokens.empty();
  SectionFacts facts;
  for (std::size_t i = 0; i < tokens.size(); ++i) noteToken(tokens, i, facts, out);
  out.kind = out.empty ? Class::kExotic : sectionClass(facts);
  out.decimals = facts.decimals;
  out.thousands = facts.thousands;
  return out;
}

// Boolean only when every non-empty section shows TRUE or FALSE and there are two sections or
// more: a single literal section is just text.
Class overallClass(const std::vector<NumberFormatSection>& sections) {
  int booleans = 0;
  bool others = false;
  for (const NumberFormatSection& section : sections) {
    booleans += section.kind == Class::kBoolean;
    others = others || (!section.empty && section.kind != Class::kBoolean);
  }
  // "TRUE";;"FALSE" is boolean because the empty middle section is ignored. "0;"TRUE"" is not,
  // because its integer section counts as another class.
  if (sections.size() > 1 && booleans > 0 && !others) return Class::kBoolean;
  // front() has a section to read, since the lexer returns at least one section, even for an empty
  // code.
  Class first = sections.front().kind;
  // A lone "TRUE" section, or a boolean first section next to other classes, is shown as literal
  // text and reported as exotic.
  return first == Class::kBoolean ? Class::kExotic : first;
}

}  // namespace

std::string_view numberFormatClassName(NumberFormatClass kind) {
  switch (kind) {
    case Class::kGeneral:
      return "general";
    case Class::kInteger:
      return "integer";
    case Class::kDecimal:
      return "decimal";
    case Class::kThousands:
      return "thousands";
    case Class::kPercent:
      return "percent";
    case Class::kScientific:
      return "scientific";
    case Class::kCurrency:
      return "currency";
    case Class::kDateTime:
      return "date and time";
    case Class::kElapsedTime:
      return "elapsed time";
    case Class::kText:
      return "text";
    case Class::kFraction:
      return "fraction";
    case Class::kBoolean:
      return "boolean";
    case Class::kExotic:
      return "exotic";
    case Class::kUnknown:
      break;
  }
  // kUnknown, and any value outside the enumerators, falls through to this name.
  return "unknown";
}

NumberFormatInfo classifyNumberFormat(std::string_view code) {
  NumberFormatInfo info;
  Result<std::vector<FormatSection>> lexed = lexNumberFormat(code);
  if (!lexed.ok()) {
    // Returning here leaves kind as kUnknown and sections empty, with only the lexer's message
    // set.
    info.problem = lexed.error();
    return info;
  }
  for (const FormatSection& section : lexed.value()) {
    // Sections are classified one by one in code order, so index 0 is the positive section and
    // later ones follow the lexer's order.
    info.sections.push_back(classifySection(section));
  }
  info.kind = overallClass(info.sections);
  return info;
}

}  // namespace sheetgen::numfmt
