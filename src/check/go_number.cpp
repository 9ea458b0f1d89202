/*
 * Imitates how Go reads and prints floats, so the checker can predict the texts the runtime
 * produces. parseGoFloat rebuilds an unsigned decimal text from its parts and parses it with
 * std::from_chars at float or double precision. from_chars reports overflow and underflow alike,
 * so leadingDigitPlace decides which one happened. formatFloat32 builds fmt's %v layout from the
 * shortest scientific digits that to_chars gives; formatFloat64 returns to_chars's shortest form
 * unchanged. isGeneralFormOfLongNumber checks a text by parsing it and formatting it again with 15
 * significant digits.
 */
#include "check/go_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace sheetgen::check {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal exponent of the leading digit of whole.frac times 10^exponent, plus one, saturated
// far beyond any float's range: above 0 for a value of at least 1, else at most 0. The mantissa
// has a non-zero digit.
std::int64_t leadingDigitPlace(std::string_view whole, std::string_view frac,
                               std::string_view exponent) {
  // For whole "00123", firstWhole is 2 and place is 3. For whole "0" and frac "0045", place is -2:
  // 0.0045 is 4.5e-3, and -3 plus one gives -2.
  std::int64_t place = 0;
  const std::size_t firstWhole = whole.find_first_not_of('0');
  if (firstWhole != std::string_view::npos) {
    place = static_cast<std::int64_t>(whole.size() - firstWhole);
  } else {
    place = -static_cast<std::int64_t>(frac.find_first_not_of('0'));
  }
  bool negativeExponent = false;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    negativeExponent = exponent[0] == '-';
    exponent.remove_prefix(1);
  }
  std::int64_t e = 0;
  for (const char c : exponent) {
    // Digits stop adding once e passes a billion, so a long exponent cannot overflow int64; the
    // sum stays far beyond any float's range, so its sign still decides the case.
    if (e < 1'000'000'000) e = e * 10 + (c - '0');
  }
  // For whole "1" and exponent "400" the result is 401, so the value is too large; for whole "0",
  // frac "001" and exponent "-400" it is -402, so the value is too small.
  return place + (negativeExponent ? -e : e);
}

template <class Float>
GoFloat parseAs(const std::string& text, bool negative, std::string_view whole,
                std::string_view frac, std::string_view exponent) {
  Float f = 0;
  const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), f);
  GoFloat out;
  // With result_out_of_range the value is too large or too small. Only a positive place, meaning a
  // value of at least 1, counts as out of range; a tiny value such as 1e-400 stays a zero.
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars reports both ends; Go's ParseFloat fails on overflow only.
    out.outOfRange = leadingDigitPlace(whole, frac, exponent) > 0;
    f = 0;
  }
  // The parsed text has no sign, so the sign is applied here. A negative value too small for the
  // type therefore comes out as -0.0.
  out.value = negative ? -static_cast<double>(f) : static_cast<double>(f);
  return out;
}

}  // namespace

GoFloat parseGoFloat(bool negative, std::string_view whole, std::string_view frac,
                     std::string_view exponent, bool float32) {
  // The text always gets a digit before any point, so parts "" and "5" become "0.5". The header
  // requires that whole and frac are not both empty.
  std::string text(whole.empty() ? "0" : whole);
  if (!frac.empty()) {
    text += '.';
    text += frac;
  }
  // The exponent keeps its own sign, so "-5" becomes "e-5", which from_chars accepts.
  if (!exponent.empty()) {
    text += 'e';
    text += exponent;
  }
  // A float32 is parsed straight into a float, so it is rounded once, not first to double and then
  // to float.
  if (float32) return parseAs<float>(text, negative, whole, frac, exponent);
  return parseAs<double>(text, negative, whole, frac, exponent);
}

// With no format given, to_chars writes the shortest text that reads back to the same double. 64
// bytes is more than any such text needs.
std::string formatFloat64(double value) {
  char buffer[64];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

std::string formatFloat32(float value) {
  std::string out;
  // A negative value and -0.0 both get the '-' here and are then made positive, so the digit
  // handling below never sees a sign.
  if (value < 0 || (value == 0 && std::signbit(value))) {
    out += '-';
    value = -value;
  }
  // Zero is printed as "0" or "-0" with no exponent.
  if (value == 0) return out + "0";
  // The shortest digits, from "d.ddde±xx".
  char buffer[64];
  // For example, 1500000.0f gives "1.5e+06", from which digits is "15" and exponent is 6.
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view scientific(buffer, static_cast<std::size_t>(r.ptr - buffer));
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (const char c : scientific.substr(0, e)) {
    if (isDigit(c)) digits += c;
  }
  int exponent = 0;
  std::string_view exponentText = scientific.substr(e + 1);
  // The scientific form from to_chars always signs its exponent, so the first character is the
  // sign and the rest are digits.
  const bool negativeExponent = exponentText[0] == '-';
  for (const char c : exponentText.substr(1)) exponent = exponent * 10 + (c - '0');
  if (negativeExponent) exponent = -exponent;

  const int count = static_cast<int>(digits.size());
  // Exponent 6 with digits "15" gives "1.5e+06", and exponent -5 with digits "1" gives "1e-05";
  // the exponent is padded to two digits.
  if (exponent < -4 || exponent >= 6) {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
  }
  const int point = exponent + 1;  // digits before the decimal point
  // For 0.0001, digits is "1" and exponent is -4, so point is -3 and the result is "0." followed
  // by "000" and "1".
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
    return out;
  }
  // For 100000, digits is "1" and point is 6, so five zeros follow the digit; for 123456, point
  // equals count and no zeros are added.
  if (point >= count) {
    out += digits;
    out.append(static_cast<std::size_t>(point - count), '0');
    return out;
  }
  // For 12.5, digits is "125" and point is 2, which gives "12.5".
  out += digits.substr(0, static_cast<std::size_t>(point));
  out += '.';
  out += digits.substr(static_cast<std::size_t>(point));
  return out;
}

bool isGeneralFormOfLongNumber(std::string_view text) {
  // FormatFloat's exponent form: an optional minus, one digit, an optional fraction, "E+" and
  // digits. Only such a text can equal it.
  std::size_t i = text.starts_with('-') ? 1 : 0;
  // First the text is checked against the exponent shape; only then is it parsed, formatted again
  // with 15 significant digits, changed to an upper-case 'E' and compared.
  if (i >= text.size() || !isDigit(text[i])) return false;
  ++i;
  if (i < text.size() && text[i] == '.') {
    const std::size_t start = ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    // A point must be followed by at least one digit.
    if (i == start) return false;
  }
  if (text.substr(i, 2) != "E+") return false;
  i += 2;
  // "E+" must be followed by at least one digit.
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) return false;
  }
  double value = 0;
  const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse, with nothing left over.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  char buffer[64];
  const std::to_chars_result w =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string formatted(buffer, w.ptr);
  for (char& c : formatted) {
    if (c == 'e') c = 'E';
  }
  return formatted == text;
}

}  // namespace sheetgen::check
