// The lexical layer of number-format codes: a code split into its sections (at `;` outside quoted
// text, brackets and escapes) and each section into tokens. It says what each piece of the code is,
// not what the format shows: that is the classifier's work (numfmt/number_format.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace sheetgen::numfmt {

enum class FormatTokenKind : std::uint8_t {
  kLiteral,       // quoted text, a `\x` escape or a character shown as it is; text: the characters
  kSpace,         // `_x`: a space as wide as x; text: x
  kFill,          // `*x`: x repeated to fill the cell; text: x
  kColor,         // [Red], [Color10]; text: the name inside the brackets
  kCondition,     // [>=100]; text: the condition inside the brackets
  kLocale,        // [$€-407], [$-409]: currency symbol and/or locale id; text: after the `$`
  kElapsed,       // [h], [mm], [ss]: elapsed hours, minutes or seconds; text: the letters
  kBracket,       // any other bracket, such as [DBNum1]; text: inside the brackets
  kZero,          // `0` digit placeholder
  kHash,          // `#` digit placeholder
  kQuestion,      // `?` digit placeholder
  kDecimalPoint,  // `.`
  kComma,         // `,`: a thousands separator, or a scaling by 1000 after the digits
  kPercent,       // `%`
  kExponent,      // `E+`, `E-`, `e+`, `e-`
  kSlash,         // `/`: a fraction bar between digits, a date separator otherwise
  kAt,            // `@`: the cell's text
  kGeneral,       // `General`, any case
  kYear,          // a run of y (or e, b: era and Buddhist years)
  kEra,           // a run of g
  kMonth,         // a run of m that means months (three or more, or not next to hours or seconds)
  kMinute,        // a run of one or two m after hours or before seconds
  kDay,           // a run of d
  kHour,          // a run of h
  kSecond,        // a run of s
  kAmPm,          // AM/PM or A/P, any case
};

// Dates and times: years, eras, months, minutes, days, hours, seconds, AM/PM and elapsed time.
bool isDateOrTimeToken(FormatTokenKind kind);

struct FormatToken {
  FormatTokenKind kind;
  std::string_view text;  // a view into the code given to lexNumberFormat
  bool quoted = false;    // a kLiteral written in quotes or after a backslash, not bare
  bool escaped = false;   // a kLiteral written after a backslash
};

using FormatSection = std::vector<FormatToken>;

// Longer codes are refused: a workbook's codes are at most 255 characters.
constexpr std::size_t kMaxNumberFormatCodeBytes = 1024;

// Splits `code` into its sections (one to four) of tokens. An empty code gives one empty section.
// The tokens' texts view `code`, which must outlive them. Fails, with the fault's text, on quoted
// text or a bracket left open, an escape, space or fill with no character after it, more than
// four sections, or a code longer than kMaxNumberFormatCodeBytes.
Result<std::vector<FormatSection>> lexNumberFormat(std::string_view code);

}  // namespace sheetgen::numfmt
