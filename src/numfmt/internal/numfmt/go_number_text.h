// Numbers written and read back as excelize does it, in Go: strconv's FormatFloat and ParseFloat,
// fmt's "%0N.Mf", and the math/big parse excelize uses to count a number's digits.
#pragma once

#include <string>
#include <string_view>

namespace sheetgen::numfmt {

// FormatFloat(v, 'f', -1, 64): the fewest digits that read back as v, in positional notation
// ("1e+20" is "100000000000000000000"). REQUIRES: v is finite.
std::string goShortestFixed(double v);

// FormatFloat(v, 'G', digits, 64): rounded to `digits` significant digits, trailing zeros
// dropped, in E notation ("1.5E+20", "1E-05") when the exponent is below -4 or not below
// `digits`. REQUIRES: v is finite, 1 <= digits <= 17.
std::string goSignificant(double v, int digits);

// Sprintf("%0*.*f", width, decimals, v): `decimals` digits after the point, correctly rounded,
// zero-padded on the left to `width` characters. REQUIRES: v is finite, 0 <= decimals <= 30.
std::string goFixed(double v, int decimals, int width);

// strconv.ParseFloat(text, 64): the double nearest the decimal text. REQUIRES: text is one of
// the functions above wrote.
double goParseFloat(std::string_view text);

// The double math/big's Float.SetString (64-bit mantissa, rounded to nearest even) then
// Float64() gives for the text: the nearest 64-bit value, rounded again to a double. It can
// differ from goParseFloat in the last place. REQUIRES: as goParseFloat.
double bigFloatParse(std::string_view text);

// excelize's count of a numeric text's digits (its isNumeric): the length of
// goShortestFixed(bigFloatParse(text)) without its decimal point; a minus sign counts.
int excelizeDigitCount(std::string_view text);

}  // namespace sheetgen::numfmt
