/*
 * Reproduces Go's number-to-text and text-to-number conversions with std::to_chars and
 * std::from_chars. shortestDigits takes the shortest round-trip scientific form and splits it into
 * a sign, bare digits and a decimal position, which goShortestFixed lays out positionally.
 * goSignificant and goFixed pass their precision straight to to_chars and only change letter case
 * or padding. excelizeDigitCount chains bigFloatParse and goShortestFixed.
 */
#include "numfmt/go_number_text.h"

#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <system_error>

namespace sheetgen::numfmt {
namespace {

// The digits and decimal exponent of a double's shortest form: v = 0.digits * 10^point.
struct ShortestDigits {
  bool negative = false;
  std::string digits;
  int point = 0;
};

ShortestDigits shortestDigits(double v) {
  char buffer[64];
  // Scientific format with no precision gives the fewest digits that read back as v, e.g. 1234.5
  // as "1.2345e+03".
  std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  ShortestDigits out;
  out.negative = !text.empty() && text[0] == '-';
  if (out.negative) text.remove_prefix(1);
  std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') out.digits += c;
  }
  int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  // point counts the digits before the decimal point: exponent 3 gives point 4, so digits "12345"
  // mean 1234.5, while 0.05 ("5e-02") gives point -1.
  out.point = exponent + 1;
  return out;
}

char upper(char c) { return c == 'e' ? 'E' : c; }

}  // namespace

std::string goShortestFixed(double v) {
  ShortestDigits d = shortestDigits(v);
  std::string out = d.negative ? "-" : "";
  if (d.point <= 0) {
    // With point -1 and digits "5", one zero goes between "0." and the digits, giving "0.05".
    out += "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
  } else if (static_cast<std::size_t>(d.point) >= d.digits.size()) {
    // Whole numbers are padded with zeros: 1e20 has digits "1" and point 21, so twenty zeros
    // follow.
    out += d.digits + std::string(static_cast<std::size_t>(d.point) - d.digits.size(), '0');
  } else {
    std::size_t point = static_cast<std::size_t>(d.point);
    out += d.digits.substr(0, point) + "." + d.digits.substr(point);
  }
  return out;
}

std::string goSignificant(double v, int digits) {
  char buffer[64];
  std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, digits);
  std::string out(buffer, written.ptr);
  // Only the exponent letter changes, since general format already drops trailing zeros.
  for (char& c : out) c = upper(c);
  return out;
}

std::string goFixed(double v, int decimals, int width) {
  char buffer[512];
  std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  std::string out(buffer, written.ptr);
  if (out.size() < static_cast<std::size_t>(width)) {
    // Zeros go after a minus sign, so -3.5 with one decimal and width 6 becomes "-003.5".
    std::size_t at = out[0] == '-' ? 1 : 0;
    out.insert(at, static_cast<std::size_t>(width) - out.size(), '0');
  }
  return out;
}

double goParseFloat(std::string_view text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

double bigFloatParse(std::string_view text) {
  if constexpr (LDBL_MANT_DIG == 64) {
    long double wide = 0;
    // With a 64-bit long double mantissa, the text is rounded once to that mantissa and again to a
    // double by the cast.
    std::from_chars(text.data(), text.data() + text.size(), wide);
    return static_cast<double>(wide);
  } else {
    return goParseFloat(text);  // no 64-bit mantissa here: the nearest double stands for it
  }
}

int excelizeDigitCount(std::string_view text) {
  std::string shown = goShortestFixed(bigFloatParse(text));
  int count = 0;
  // Every character except the point counts, the sign included: "-12.5" counts 4.
  for (char c : shown) count += c != '.';
  return count;
}

}  // namespace sheetgen::numfmt
