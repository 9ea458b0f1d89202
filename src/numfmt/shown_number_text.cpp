// The text excelize's GetRows shows for a numeric cell, for the formats where it is certain. It
// follows excelize's steps: the stored value kept as its shortest form (15 significant digits past
// 15 digits), General's switch to 10 significant digits past 11 digits, and the rounding and
// padding of its number handler, big-number path included.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "numfmt/go_number_text.h"
#include "numfmt/number_format.h"
#include "numfmt/number_format_lexer.h"
#include "numfmt/shown_date_text.h"
#include "common/text_compare.h"

namespace sheetgen::numfmt {
namespace {

using Kind = FormatTokenKind;
using R = Result<std::string>;

constexpr double kSmallestPredicted = 1e-30;
constexpr double kLargestPredicted = 1e30;
constexpr int kMaxPredictedDecimals = 15;
constexpr double kPowersOfTen[kMaxPredictedDecimals + 1] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The plain number codes whose text is predicted: 0, 0.00, #,##0, #,##0.00, 0%, 0.00%.
struct PlainNumber {
  int decimals = 0;
  bool commas = false;
  bool percent = false;
};

bool startsWith(const FormatSection& tokens, std::initializer_list<Kind> kinds) {
  if (tokens.size() < kinds.size()) return false;
  std::size_t at = 0;
  for (Kind kind : kinds) {
    if (tokens[at++].kind != kind) return false;
  }
  return true;
}

std::optional<PlainNumber> plainNumber(const FormatSection& tokens) {
  PlainNumber plain;
  std::size_t at = 0;
  if (startsWith(tokens, {Kind::kHash, Kind::kComma, Kind::kHash, Kind::kHash, Kind::kZero})) {
    plain.commas = true;
    at = 5;
  } else if (startsWith(tokens, {Kind::kZero})) {
    at = 1;
  } else {
    return std::nullopt;
  }
  if (at < tokens.size() && tokens[at].kind == Kind::kDecimalPoint) {
    while (++at < tokens.size() && tokens[at].kind == Kind::kZero) ++plain.decimals;
    if (plain.decimals == 0) return std::nullopt;
  }
  if (!plain.commas && at + 1 == tokens.size() && tokens[at].kind == Kind::kPercent) {
    plain.percent = true;
    ++at;
  }
  if (at != tokens.size()) return std::nullopt;
  return plain;
}

int digitCount(std::string_view text) {
  int count = 0;
  for (char c : text) count += c != '.';
  return count;
}

// The stored value as excelize keeps it once read: its shortest form, or 15 significant digits
// when that form has more than 15 digits (a minus sign counts as one).
std::string storedValueText(double value) {
  std::string shortest = goShortestFixed(value);
  return digitCount(shortest) > 15 ? goSignificant(value, 15) : shortest;
}

// General, for a cell with a style: 10 significant digits once the value has more than 11.
std::string generalText(const std::string& stored) {
  if (excelizeDigitCount(stored) > 11) return goSignificant(goParseFloat(stored), 10);
  return stored;
}

// Commas between groups of three digits of the part before the decimal point.
std::string withCommas(std::string_view text) {
  std::size_t integerDigits = std::min(text.find('.'), text.size());
  std::string out;
  for (std::size_t i = 0; i < integerDigits; ++i) {
    if (i > 0 && (integerDigits - i) % 3 == 0) out += ',';
    out += text[i];
  }
  out += text.substr(integerDigits);
  return out;
}

// More than 15 digits: the shortest form of the value, its decimals cut (not rounded) or padded.
std::string bigNumberText(double decimal, const PlainNumber& plain) {
  std::string out = goShortestFixed(decimal * (plain.percent ? 100 : 1));
  if (!out.empty() && out[0] == '-') out.erase(0, 1);
  if (plain.commas) out = withCommas(out);
  if (plain.decimals > 0) {
    std::size_t point = out.find('.');
    if (point == std::string::npos) {
      out += "." + std::string(static_cast<std::size_t>(plain.decimals), '0');
    } else {
      std::size_t have = out.size() - point - 1;
      std::size_t want = static_cast<std::size_t>(plain.decimals);
      out = have < want ? out + std::string(want - have, '0') : out.substr(0, point + 1 + want);
    }
  }
  return plain.percent ? out + "%" : out;
}

std::string plainNumberText(const std::string& stored, const PlainNumber& plain) {
  double number = goParseFloat(stored);
  std::string magnitude = goShortestFixed(std::fabs(number));
  int integerDigits = static_cast<int>(std::min(magnitude.find('.'), magnitude.size()));
  std::string sign = number < 0 ? "-" : "";  // one section: the minus sign comes before the text
  if (excelizeDigitCount(stored) > 15 && integerDigits + plain.decimals > 15) {
    return sign + bigNumberText(bigFloatParse(stored), plain);
  }
  double scaled = plain.percent ? number * 100 : number;
  double ratio = kPowersOfTen[plain.decimals];
  scaled = std::round(scaled * ratio) / ratio;
  int width = integerDigits + plain.decimals + (plain.decimals > 0 ? 1 : 0);
  std::string text = goFixed(std::fabs(scaled), plain.decimals, width);
  if (plain.commas) text = withCommas(text);
  return sign + text + (plain.percent ? "%" : "");
}

// A section without the colours ([Red]) that lead it, which change no text.
FormatSection withoutColors(const FormatSection& section) {
  std::size_t at = 0;
  while (at < section.size() && section[at].kind == Kind::kColor) ++at;
  return FormatSection(section.begin() + static_cast<std::ptrdiff_t>(at), section.end());
}

// A plain number code with bare or escaped literals around it, as a negative section writes its
// sign: `-0.00`, `\-0.00` (as LibreOffice writes it), `(#,##0)`, or none.
struct SignedPlain {
  PlainNumber plain;
  std::string_view before, after;
};

// A literal written bare or after a backslash (`-` and `\-` read alike), not in quotes.
bool isBareLiteral(const FormatToken& token, std::string_view text) {
  return token.kind == Kind::kLiteral && (!token.quoted || token.escaped) && token.text == text;
}

std::optional<SignedPlain> signedPlain(const FormatSection& tokens) {
  SignedPlain out;
  FormatSection inner = tokens;
  if (!inner.empty() && isBareLiteral(inner.front(), "(") && isBareLiteral(inner.back(), ")")) {
    out.before = "(";
    out.after = ")";
    inner = FormatSection(inner.begin() + 1, inner.end() - 1);
  } else if (!inner.empty() && isBareLiteral(inner.front(), "-")) {
    out.before = "-";
    inner.erase(inner.begin());
  }
  std::optional<PlainNumber> plain = plainNumber(inner);
  if (!plain) return std::nullopt;
  out.plain = *plain;
  return out;
}

// The plain codes of one section, or of two whose second is for negative values: excelize shows
// a value of 0 or more (-0 too) with the first, and a negative one with the second, without its
// minus sign but with the section's own literals (`-5` in `0;(0)` shows "(5)").
struct SectionedPlain {
  PlainNumber positive;
  std::optional<SignedPlain> negative;
};

std::optional<SectionedPlain> sectionedPlain(const std::vector<FormatSection>& sections) {
  if (sections.empty() || sections.size() > 2) return std::nullopt;
  std::optional<PlainNumber> positive = plainNumber(withoutColors(sections[0]));
  if (!positive) return std::nullopt;
  SectionedPlain out{*positive, std::nullopt};
  if (sections.size() == 2) {
    out.negative = signedPlain(withoutColors(sections[1]));
    if (!out.negative) return std::nullopt;
  }
  return out;
}

std::string sectionedText(const std::string& stored, const SectionedPlain& codes) {
  if (!codes.negative || !stored.starts_with('-') || goParseFloat(stored) == 0) {
    return plainNumberText(stored, codes.positive);
  }
  const SignedPlain& negative = *codes.negative;
  std::string text = plainNumberText(stored, negative.plain);
  if (text.starts_with('-')) text.erase(0, 1);
  return std::string(negative.before) + text + std::string(negative.after);
}

std::string describe(const CellNumberFormat& format) {
  return "number format " + std::to_string(format.id) + " " + quoted(format.code);
}

bool isBlank(std::string_view code) {
  return code.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

bool isLone(const std::vector<FormatSection>& sections, Kind kind) {
  return sections.size() == 1 && sections[0].size() == 1 && sections[0][0].kind == kind;
}

std::string whyNotPredicted(std::string_view code) {
  NumberFormatClass kind = classifyNumberFormat(code).kind;
  if (kind == NumberFormatClass::kInteger || kind == NumberFormatClass::kDecimal ||
      kind == NumberFormatClass::kThousands || kind == NumberFormatClass::kPercent) {
    return "of the numbers, only 0, 0.00, #,##0, #,##0.00, 0% and 0.00%, alone or with a "
           "negative section of the same with a - or brackets, are predicted";
  }
  return std::string(numberFormatClassName(kind)) + " texts are not predicted";
}

R formattedText(double value, const CellNumberFormat& format, bool date1904) {
  std::string stored = storedValueText(value);
  if (isBlank(format.code)) return R::success(stored);  // excelize finds no section to apply
  Result<std::vector<FormatSection>> lexed = lexNumberFormat(format.code);
  if (!lexed.ok()) return R::failure(describe(format) + ": " + lexed.error());
  const std::vector<FormatSection>& sections = lexed.value();
  if (isLone(sections, Kind::kGeneral)) return R::success(generalText(stored));
  if (isLone(sections, Kind::kAt)) return R::success(stored);  // no section for numbers
  // Unformatted, General and @ show the stored value at any magnitude; the other codes only
  // within these.
  const double magnitude = std::fabs(value);
  if (magnitude != 0 && (magnitude < kSmallestPredicted || magnitude > kLargestPredicted)) {
    return R::failure("value " + goSignificant(value, 15) +
                      " is outside the magnitudes predicted (1E-30 to 1E+30)");
  }
  if (isDateSection(sections[0])) {
    R text = dateTimeText(value, stored, format.code, sections, date1904);
    return text.ok() ? std::move(text) : R::failure(describe(format) + ": " + text.error());
  }
  std::optional<SectionedPlain> plain = sectionedPlain(sections);
  if (!plain) return R::failure(describe(format) + ": " + whyNotPredicted(format.code));
  if (plain->positive.decimals > kMaxPredictedDecimals ||
      (plain->negative && plain->negative->plain.decimals > kMaxPredictedDecimals)) {
    return R::failure(describe(format) + ": more than 15 decimals are not predicted");
  }
  return R::success(sectionedText(stored, *plain));
}

}  // namespace

bool isLoneGeneral(std::string_view code) {
  Result<std::vector<FormatSection>> lexed = lexNumberFormat(code);
  return lexed.ok() && isLone(lexed.value(), Kind::kGeneral);
}

Result<std::string> predictShownText(double value, const CellNumberFormat& format, bool date1904) {
  if (!std::isfinite(value)) return R::failure("the value is not a finite number");
  if (!format.applied) return R::success(storedValueText(value));
  return formattedText(value, format, date1904);
}

}  // namespace sheetgen::numfmt
