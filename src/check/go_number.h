// Go's reading and printing of the numbers the runtime's conversions handle: strconv.ParseFloat
// of a decimal text, fmt's %v of a float32, strconv.FormatFloat(f, 'G', 15, 64).
#pragma once

#include <string>
#include <string_view>

namespace sheetgen::check {

// strconv.ParseFloat of a decimal: digits `whole`, `.` and digits `frac` (either may be empty,
// not both), and `exponent` (optional sign and digits, or empty for none); correctly rounded to
// float64, or to float32 when `float32`. A value beyond the type's range is out of range (Go's
// ±Inf with ErrRange); one too small for it is a zero of its sign.
struct GoFloat {
  double value = 0;
  bool outOfRange = false;
};
GoFloat parseGoFloat(bool negative, std::string_view whole, std::string_view frac,
                     std::string_view exponent, bool float32);

// A float64 as the shortest text that reads back to it (std::to_chars): "0.125", "1e+21".
std::string formatFloat64(double value);

// A float32 as fmt's %v prints it: its shortest digits, in exponent form ("1.5e+06", "1e-05")
// when the exponent is below -4 or 6 and more, else plainly ("123456", "0.0001").
std::string formatFloat32(float value);

// Whether text is exactly strconv.FormatFloat(f, 'G', 15, 64) of the float64 f it reads as, with
// an exponent "E+": how a number cell of 16 or more digits shows in General format.
bool isGeneralFormOfLongNumber(std::string_view text);

}  // namespace sheetgen::check
