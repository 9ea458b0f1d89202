/*
 * Checks that convertCell predicts how the Go runtime turns a cell's text into a field value: the
 * same verdict, plus either the loaded value's exact text or the exact refusal message.
 * fieldKindOf builds the FieldKind that convertCell takes from a type expression, and
 * namedFieldKind builds it from a declared type's facts. sliceKindOf wraps a kind as a list
 * element. The kind's shape (Scalar, List, Text, Json, Unsupported, Unknown) decides which rule
 * convertCell applies. Unchecked is the verdict where the outcome rests on code it does not run,
 * such as an UnmarshalText method.
 */
#include "check/runtime_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "check/field_kind.h"

namespace sheetgen::check {
namespace {

// The named types of the Go runtime's own tests (go/qmvExcel/cell_convert_test.go), described as
// their declarations there say; any other type is a type expression of predeclared types.
FieldKind kindFor(std::string_view type) {
  // level, clock and reward are built once because the list kinds below are made from them with
  // sliceKindOf; the other named kinds are built afresh on each call.
  static const FieldKind level = namedFieldKind("qmvExcel.level", {.underlying = "int8"});
  // A struct with UnmarshalText: its cells come out Unchecked, except an empty text, which loads
  // as null without reaching the method.
  static const FieldKind clock =
      namedFieldKind("qmvExcel.clock", {.underlying = "struct", .unmarshalsText = true});
  // A plain struct with no unmarshal method, read as JSON: syntax is checked, and a top-level
  // string or array is refused.
  static const FieldKind reward = namedFieldKind("qmvExcel.reward", {.underlying = "struct"});
  if (type == "qmvExcel.level") return level;
  if (type == "qmvExcel.clock") return clock;
  if (type == "qmvExcel.reward") return reward;
  // The two slice kinds differ. []qmvExcel.clock is a list whose elements go to UnmarshalText, so
  // an empty cell loads [] but a blank one is Unchecked; []qmvExcel.reward is one JSON array.
  if (type == "[]qmvExcel.clock") return sliceKindOf(clock);
  if (type == "[]qmvExcel.reward") return sliceKindOf(reward);
  if (type == "qmvExcel.label") return namedFieldKind(type, {.underlying = "string"});
  if (type == "qmvExcel.intSlice") return namedFieldKind(type, {.underlying = "[]int"});
  // UnmarshalText takes precedence over the string underlying, so even " 1,234 " comes out
  // Unchecked rather than loaded as text.
  if (type == "qmvExcel.shown") {
    return namedFieldKind(type, {.underlying = "string", .unmarshalsText = true});
  }
  // Any other text is parsed as a type expression; names it cannot resolve, such as cfg.Thing,
  // give an Unknown kind that converts to Unchecked.
  return fieldKindOf(type);
}

// Unchecked has no text to compare, so its helper leaves the text empty and the loop checks only
// the verdict.
struct Expected {
  Verdict verdict;
  std::string text;  // Loads: the value; Refused: the message
};
Expected Loads(std::string value) { return {Verdict::Loads, std::move(value)}; }
Expected Refused(std::string message) { return {Verdict::Refused, std::move(message)}; }
Expected Unchecked() { return {Verdict::Unchecked, ""}; }

// One row of the table: a Go type as written in a field declaration, the cell's text, and the
// expected outcome.
struct CellCase {
  std::string type;
  std::string text;
  Expected want;
};

// Refusal reasons reused across cases, always after the prefix "cannot convert to <type>: ".
// Integer fields refuse every exponent form with this reason whatever the digit count: 1e0, 2e3,
// 1,234e5 and 1E+15 all get it, while 1e5.5 is plain invalid syntax.
const std::string kExponent =
    "exponent form, digits may be lost; store the number as a text cell, "
    "or give the cell the number format 0 when it has at most 15 digits";
// Only the comma-grouped form is refused for its length. 1,234,567,890,123,456 has 16 digits and
// is refused, while 123,456,789,012,345 has 15 and loads. Leading zeros do not count, so
// 000,123,456,789,012,345 also loads, and ungrouped 1234567890123456789 loads as written.
const std::string kGrouped =
    "16 or more digits in a number cell, digits may be lost; store the number as a text cell";
// Integer fields refuse a percentage with this reason, including 50 % with a space. Float fields
// load it divided by 100, so 12.50% gives 0.125 and 1,250% gives 12.5, but 25%% and 1.5E+01% are
// invalid syntax.
const std::string kPercent =
    "a percentage is a fraction; use a float field, or give the cell a number format without %";
// Given when a currency sign comes before the number, with or without spaces around it; a trailing
// code such as 100 USD is only invalid syntax.
const std::string kCurrency =
    "a currency amount; give the cell a number format without currency symbol";
// Only an error value written exactly, in upper case, with surrounding spaces allowed, gets this
// reason: #N/A and " #N/A " do, while #n/a and "a #N/A" load as strings. Inside a list the element
// rules apply instead, so []string keeps #N/A and []int calls it invalid syntax.
const std::string kFormula = "a formula error value; fix the formula";
// String fields refuse only the exact E+ form a number cell shows for a magnitude of at least
// 1E+15 within float64's range. 1E+16 and -1.23456789012346E+15 are refused, while 1.0E+15,
// 1E+015, +1E+15, lowercase e, a leading space, E-05 and 1E+309 load unchanged. String list
// elements follow the same rule.
const std::string kLongExponent =
    "the exponent form of a number of 16 or more digits, digits may be lost; store the number "
    "as a text cell";

// Table-driven: every case must match both the verdict and the text exactly, so any change to a
// message's wording shows up as a failing case.
TEST(ConvertCell, PredictsTheGoRuntime) {
  // A blank cell means the zero value for its shape: int and float load 0, bool loads false,
  // string keeps the text, lists give [] and JSON-shaped kinds give null. Integers take a leading
  // +, grouping commas in threes and a zero fraction, so 1,234.00 loads 1234 while 1,23, 12,3456
  // and 1.5 are refused. Trimming covers the Unicode spaces the cases mark, but not the zero-width
  // one.
  const CellCase cases[] = {
      // The Go runtime's own rows (cell_convert_test.go): values of the field type...
      {"int", "42", Loads("42")},
      {"int8", " -128 ", Loads("-128")},
      {"int64", "9223372036854775807", Loads("9223372036854775807")},
      {"int64", "1234567890123456", Loads("1234567890123456")},
      {"int32", "007", Loads("7")},
      {"int", "+5", Loads("5")},
      {"int", "1,234", Loads("1234")},
      {"int64", "-1,234,567", Loads("-1234567")},
      {"int", "12.00", Loads("12")},
      {"int", "1,234.00", Loads("1234")},
      {"uint16", "65535", Loads("65535")},
      {"uint", "1,000", Loads("1000")},
      {"int", "", Loads("0")},
      {"int", " ", Loads("0")},
      {"float32", "1.5", Loads("\"1.5\"")},
      {"float64", "2e3", Loads("2000")},
      {"float64", "1.23456789012346E+15", Loads("1234567890123460")},
      {"float64", "1.23456789012345E-05", Loads("1.23456789012345e-05")},
      {"float64", ".5", Loads("0.5")},
      {"float64", "5.", Loads("5")},
      {"float32", "-.25", Loads("\"-0.25\"")},
      {"float64", "+2", Loads("2")},
      {"float64", "1,234.50", Loads("1234.5")},
      {"float64", "25%", Loads("0.25")},
      {"float64", "12.50%", Loads("0.125")},
      {"float64", "1.1%", Loads("0.011")},
      {"float64", "-7%", Loads("-0.07")},
      {"float64", "25% ", Loads("0.25")},
      {"float64", "25 %", Loads("0.25")},
      {"float64", "1,250%", Loads("12.5")},
      {"float32", "12.5%", Loads("\"0.125\"")},
      {"float64", " ", Loads("0")},
      {"bool", "TRUE", Loads("true")},
      {"bool", "FALSE", Loads("false")},
      {"bool", " true ", Loads("true")},
      {"bool", "0", Loads("false")},
      {"bool", "", Loads("false")},
      {"bool", " ", Loads("false")},
      {"string", " a b ", Loads("\" a b \"")},
      {"string", " ", Loads("\" \"")},
      {"string", "", Loads("\"\"")},
      {"string", "1,234", Loads("\"1,234\"")},
      {"string", "25%", Loads("\"25%\"")},
      {"string", "03-05-24", Loads("\"03-05-24\"")},
      {"string", "1e15", Loads("\"1e15\"")},
      {"string", "1.23E+03", Loads("\"1.23E+03\"")},
      {"string", "1.23456789012346E-05", Loads("\"1.23456789012346E-05\"")},
      {"qmvExcel.intSlice", "1,2, 3", Loads("[1,2,3]")},
      {"[]int", "", Loads("[]")},
      {"[]int", " ", Loads("[]")},
      {"[]int", "1,234", Loads("[1,234]")},
      {"[]string", "a,,b ", Loads("[\"a\",\"\",\"b \"]")},
      {"[]string", " ", Loads("[\" \"]")},
      {"[]float64", "1.5,-2", Loads("[1.5,-2]")},
      {"[]float64", "10%,20%", Loads("[0.1,0.2]")},
      {"[]bool", "TRUE,0", Loads("[true,false]")},
      {"qmvExcel.level", "3", Loads("3")},
      {"qmvExcel.label", "x", Loads("\"x\"")},
      {"qmvExcel.clock", "01:02:03", Unchecked()},
      {"qmvExcel.clock", "", Loads("null")},
      {"[]qmvExcel.clock", "01:00:00,02:30:00", Unchecked()},
      {"qmvExcel.shown", " 1,234 ", Unchecked()},
      {"qmvExcel.shown", "1.23456789012346E+15", Unchecked()},
      {"qmvExcel.reward", R"({"id":7,"items":["a","b"]})", Unchecked()},
      {"[]qmvExcel.reward", R"([{"id":1},{"id":2}])", Unchecked()},
      {"map[string]int", R"({"a":1,"b":2})", Unchecked()},
      {"map[string]int", "", Loads("null")},
      {"qmvExcel.reward", " ", Loads("null")},
      {"[][]int", "[[1],[2,3]]", Unchecked()},
      // ...and the texts it refuses.
      {"int", "abc", Refused("cannot convert to int: invalid syntax")},
      {"int", "1.5", Refused("cannot convert to int: not a whole number")},
      {"int", "1,234.50", Refused("cannot convert to int: not a whole number")},
      {"int", "1,23", Refused("cannot convert to int: invalid syntax")},
      {"int", "12,3456", Refused("cannot convert to int: invalid syntax")},
      {"int", "(1,234)", Refused("cannot convert to int: invalid syntax")},
      {"int", "03-05-24", Refused("cannot convert to int: invalid syntax")},
      {"int", "25%", Refused("cannot convert to int: " + kPercent)},
      {"int64", "1.23456789012346E+15", Refused("cannot convert to int64: " + kExponent)},
      {"int64", "1E+15", Refused("cannot convert to int64: " + kExponent)},
      {"int", "2e3", Refused("cannot convert to int: " + kExponent)},
      {"int64", "1,234,567,890,123,460", Refused("cannot convert to int64: " + kGrouped)},
      {"int", "$1,234", Refused("cannot convert to int: " + kCurrency)},
      {"int8", "128", Refused("cannot convert to int8: value out of range")},
      {"int8", "1,000", Refused("cannot convert to int8: value out of range")},
      {"uint", "-1", Refused("cannot convert to uint: invalid syntax")},
      {"uint", "5%", Refused("cannot convert to uint: " + kPercent)},
      {"int", "#DIV/0!", Refused("cannot convert to int: " + kFormula)},
      {"float64", "x", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "inf", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "1.5E+01%", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "1e400", Refused("cannot convert to float64: value out of range")},
      {"float64", " $1,234.50 ", Refused("cannot convert to float64: " + kCurrency)},
      {"float32", "€ 1,234.50", Refused("cannot convert to float32: " + kCurrency)},
      {"float64", "#N/A", Refused("cannot convert to float64: " + kFormula)},
      {"bool", "yes", Refused("cannot convert to bool: invalid syntax")},
      {"bool", "#VALUE!", Refused("cannot convert to bool: " + kFormula)},
      {"string", "1.23456789012346E+15", Refused("cannot convert to string: " + kLongExponent)},
      {"string", "-1.23456789012346E+15", Refused("cannot convert to string: " + kLongExponent)},
      {"qmvExcel.label", "1E+15", Refused("cannot convert to qmvExcel.label: " + kLongExponent)},
      {"string", "#REF!", Refused("cannot convert to string: " + kFormula)},
      {"qmvExcel.intSlice", "1,x", Refused(R"(element 2 "x": cannot convert to int: invalid syntax)")},
      {"[]int", "1,", Refused(R"(element 2 "": cannot convert to int: invalid syntax)")},
      {"[]int64", "1.23456789012346E+15",
       Refused(R"(element 1 "1.23456789012346E+15": cannot convert to int64: )" + kExponent)},
      {"[]string", "1.23456789012346E+15",
       Refused(R"(element 1 "1.23456789012346E+15": cannot convert to string: )" + kLongExponent)},
      {"[]int", "#N/A", Refused("cannot convert to []int: " + kFormula)},
      {"qmvExcel.clock", "#NAME?", Refused("cannot convert to qmvExcel.clock: " + kFormula)},
      {"qmvExcel.reward", "{",
       Refused("cannot convert to qmvExcel.reward: unexpected end of JSON input")},
      {"qmvExcel.reward", "#NULL!", Refused("cannot convert to qmvExcel.reward: " + kFormula)},

      // Integers: strconv's signs and ranges, readNumber's forms.
      {"uint", "+5", Refused("cannot convert to uint: invalid syntax")},  // ParseUint: no sign
      {"uint", "-0", Refused("cannot convert to uint: invalid syntax")},
      {"uint", "+1,000", Refused("cannot convert to uint: invalid syntax")},
      {"int", "-.0", Loads("0")},
      {"int", ".5", Refused("cannot convert to int: not a whole number")},
      {"int", ".", Refused("cannot convert to int: invalid syntax")},
      {"int", "1e0", Refused("cannot convert to int: " + kExponent)},
      {"int", "1,234e5", Refused("cannot convert to int: " + kExponent)},
      {"int", "1e5.5", Refused("cannot convert to int: invalid syntax")},
      {"int", "25%%", Refused("cannot convert to int: invalid syntax")},
      {"int", "50 %", Refused("cannot convert to int: " + kPercent)},
      {"int64", "1,234,567,890,123,456", Refused("cannot convert to int64: " + kGrouped)},
      {"int64", "0,001,234,567,890,123,45", Refused("cannot convert to int64: invalid syntax")},
      {"int64", "123,456,789,012,345", Loads("123456789012345")},
      {"int64", "000,123,456,789,012,345", Loads("123456789012345")},  // leading zeros: 15
      {"int64", "1234567890123456789", Loads("1234567890123456789")},
      {"int8", "-128", Loads("-128")},
      {"int8", "-129", Refused("cannot convert to int8: value out of range")},
      {"int16", "32768", Refused("cannot convert to int16: value out of range")},
      {"int32", "-2147483648", Loads("-2147483648")},
      {"uint8", "256", Refused("cannot convert to uint8: value out of range")},
      {"uint32", "4294967295", Loads("4294967295")},
      {"int64", "-9223372036854775808", Loads("-9223372036854775808")},
      {"int64", "-9223372036854775809", Refused("cannot convert to int64: value out of range")},
      {"uint64", "18446744073709551615", Loads("18446744073709551615")},
      {"uint64", "18446744073709551616", Refused("cannot convert to uint64: value out of range")},
      {"uintptr", "18446744073709551615", Loads("18446744073709551615")},
      {"int", std::string(100000, '9'), Refused("cannot convert to int: value out of range")},
      {"int", "1 000", Refused("cannot convert to int: invalid syntax")},
      {"int", "+-1", Refused("cannot convert to int: invalid syntax")},
      {"int", "\xD9\xA3", Refused("cannot convert to int: invalid syntax")},      // Arabic 3
      {"int", "\xC2\xA0" "5\xE3\x80\x80", Loads("5")},  // no-break and ideographic spaces
      {"int", "\xE2\x80\x8B" "5", Refused("cannot convert to int: invalid syntax")},  // ZW space
      {"int", "5\xC2", Refused("cannot convert to int: invalid syntax")},
      {"int", std::string("5\0", 2), Refused("cannot convert to int: invalid syntax")},
      {"int", "\xC2\xA5" "100", Refused("cannot convert to int: " + kCurrency)},  // ¥
      {"int", "\xE2\x82\xBF" "1", Refused("cannot convert to int: " + kCurrency)},  // ₿
      {"int", "100 USD", Refused("cannot convert to int: invalid syntax")},
      {"int", "\xC2\xA0", Loads("0")},
      {"int", "\t\n", Loads("0")},

      // Floats: ParseFloat's rounding and range, readNumber's forms.
      {"float64", "1e-400", Loads("0")},
      {"float64", "-1e-400", Loads("-0")},
      {"float64", "-0", Loads("-0")},
      {"float64", "1.7976931348623158e308", Loads("1.7976931348623157e+308")},
      {"float64", "1.7976931348623159e308", Refused("cannot convert to float64: value out of range")},
      {"float64", "4.9406564584124654e-324", Loads("5e-324")},
      {"float64", "1" + std::string(400, '0'), Refused("cannot convert to float64: value out of range")},
      {"float64", "0." + std::string(400, '0') + "1", Loads("0")},
      {"float64", "1e99999999999999999999", Refused("cannot convert to float64: value out of range")},
      {"float64", "0e99999999999999999999", Loads("0")},
      {"float64", "1e0000000000000000000005", Loads("1e+05")},
      {"float64", "1,234e5", Loads("123400000")},
      {"float64", "1,234.5e-2%", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "-.5e-3", Loads("-5e-04")},
      {"float64", "1.e5", Loads("1e+05")},
      {"float64", ".e5", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "1e+-5", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "1e", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "0x10", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "0x1p3", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "1_000", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "NaN", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "Infinity", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "%", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "5 %%", Refused("cannot convert to float64: invalid syntax")},
      {"float64", "0.1", Loads("0.1")},
      {"float32", "0.1", Loads("\"0.1\"")},
      {"float32", "3.4028235e38", Loads("\"3.4028235e+38\"")},
      {"float32", "3.40282357e38", Refused("cannot convert to float32: value out of range")},
      {"float32", "1e-46", Loads("\"0\"")},
      {"float32", "-1e-46", Loads("\"-0\"")},
      {"float32", "1e-45", Loads("\"1e-45\"")},
      {"float32", "16777217", Loads("\"1.6777216e+07\"")},
      {"float32", "123456", Loads("\"123456\"")},
      {"float32", "1234567", Loads("\"1.234567e+06\"")},
      {"float32", "0.0001", Loads("\"0.0001\"")},
      {"float32", "0.00001", Loads("\"1e-05\"")},
      {"float32", "1.23456789012346E+15", Loads("\"1.234568e+15\"")},
      {"float32", "33%", Loads("\"0.33\"")},

      // Booleans: strconv.ParseBool's words only.
      {"bool", "t", Loads("true")},
      {"bool", "T", Loads("true")},
      {"bool", "True", Loads("true")},
      {"bool", "1", Loads("true")},
      {"bool", "f", Loads("false")},
      {"bool", "False", Loads("false")},
      {"bool", "tRUE", Refused("cannot convert to bool: invalid syntax")},
      {"bool", "2", Refused("cannot convert to bool: invalid syntax")},
      {"bool", "\xC2\xA0TRUE", Loads("true")},

      // Strings: the text as it is, escaped as encoding/json writes it.
      {"string", "1E+16", Refused("cannot convert to string: " + kLongExponent)},
      {"string", "9.99999999999999E+307", Refused("cannot convert to string: " + kLongExponent)},
      {"string", "1.79769313486232E+308", Loads("\"1.79769313486232E+308\"")},  // beyond float64
      {"string", "1.23456789012345E+100", Refused("cannot convert to string: " + kLongExponent)},
      {"string", "1.0E+15", Loads("\"1.0E+15\"")},  // not how Go prints 1e15
      {"string", "1E+015", Loads("\"1E+015\"")},
      {"string", "1E+309", Loads("\"1E+309\"")},  // beyond float64
      {"string", "1.23456789012346e+15", Loads("\"1.23456789012346e+15\"")},
      {"string", " 1.23456789012346E+15", Loads("\" 1.23456789012346E+15\"")},
      {"string", "+1E+15", Loads("\"+1E+15\"")},
      {"string", "#N/A ", Refused("cannot convert to string: " + kFormula)},
      {"string", "#n/a", Loads("\"#n/a\"")},
      {"string", "a #N/A", Loads("\"a #N/A\"")},
      {"string", "<a & b>", Loads(R"("\u003ca \u0026 b\u003e")")},
      {"string", "\t\n\r\b\f\"\\", Loads(R"("\t\n\r\u0008\u000c\"\\")")},
      {"string", std::string("a\0b", 3), Loads(R"("a\u0000b")")},
      {"string", "\xFF|\xE4\xB8|\xED\xA0\x80", Loads(R"("\ufffd|\ufffd\ufffd|\ufffd\ufffd\ufffd")")},
      {"string", "\xE2\x80\xA8\xE2\x80\xA9", Loads(R"("\u2028\u2029")")},
      {"string", "caf\xC3\xA9 \xF0\x9F\x98\x80", Loads("\"caf\xC3\xA9 \xF0\x9F\x98\x80\"")},
      {"string", "\xC2\xA0", Loads("\"\xC2\xA0\"")},

      // Lists: each element read as its kind reads a cell, without the cell's own rules.
      {"[]string", "a,#N/A", Loads(R"(["a","#N/A"])")},
      {"[]int", "1,#N/A", Refused(R"(element 2 "#N/A": cannot convert to int: invalid syntax)")},
      {"[]int32", "1,\t2\n", Loads("[1,2]")},
      {"[]int32", "1,\xFF", Refused(R"(element 2 "\xff": cannot convert to int32: invalid syntax)")},
      {"[]int32", "1, x\xC2\xA0",
       Refused(R"(element 2 " x\u00a0": cannot convert to int32: invalid syntax)")},
      {"[]int32", "\xC3\xA9", Refused("element 1 \"\xC3\xA9\": cannot convert to int32: invalid syntax")},
      {"[]int32", "1,2147483648",
       Refused(R"(element 2 "2147483648": cannot convert to int32: value out of range)")},
      {"[]int32", "\xC2\xA0", Loads("[]")},
      {"[]string", "1E+15,a", Refused(R"(element 1 "1E+15": cannot convert to string: )" + kLongExponent)},
      {"[]string", "", Loads("[]")},
      {"[]string", "<,>", Loads(R"(["\u003c","\u003e"])")},
      {"[]float64", "1,5%", Loads("[1,0.05]")},
      {"[]float64", "1,234.5", Loads("[1,234.5]")},
      {"[]float64", "1e400", Refused(R"(element 1 "1e400": cannot convert to float64: value out of range)")},
      {"[]float32", "0.1,1e6", Loads(R"(["0.1","1e+06"])")},
      {"[]bool", " , ", Refused(R"(element 1 " ": cannot convert to bool: invalid syntax)")},
      {"[]uint8", "255,256", Refused(R"(element 2 "256": cannot convert to uint8: value out of range)")},
      {"[]qmvExcel.clock", "", Loads("[]")},
      {"[]qmvExcel.clock", " ", Unchecked()},  // a blank element for UnmarshalText

      // JSON: encoding/json's syntax errors, and whether the top-level value suits the type.
      {"qmvExcel.reward", "{}", Loads("{}")},
      {"qmvExcel.reward", " null ", Loads("null")},
      {"[][]int", "[ ]", Loads("[]")},
      {"[2]int", "[]", Loads("[]")},
      {"map[string]int", "{ }", Loads("{}")},
      {"qmvExcel.reward", "\xC2\xA0", Loads("null")},
      {"qmvExcel.reward", " #N/A ", Refused("cannot convert to qmvExcel.reward: " + kFormula)},
      {"qmvExcel.reward", R"("x")", Refused("cannot convert to qmvExcel.reward: json: cannot unmarshal string into Go value of type qmvExcel.reward")},
      {"qmvExcel.reward", "[1]", Refused("cannot convert to qmvExcel.reward: json: cannot unmarshal array into Go value of type qmvExcel.reward")},
      {"map[string]int", "7", Refused("cannot convert to map[string]int: json: cannot unmarshal number into Go value of type map[string]int")},
      {"map[string]int", "true", Refused("cannot convert to map[string]int: json: cannot unmarshal bool into Go value of type map[string]int")},
      {"[2]int", R"({"a":1})", Refused("cannot convert to [2]int: json: cannot unmarshal object into Go value of type [2]int")},
      {"[][]int", "{}", Refused("cannot convert to [][]int: json: cannot unmarshal object into Go value of type [][]int")},
      {"map[float64]int", "{}", Refused("cannot convert to map[float64]int: json: cannot unmarshal object into Go value of type map[float64]int")},
      {"map[string]int", "{}x", Refused("cannot convert to map[string]int: invalid character 'x' after top-level value")},
      {"qmvExcel.reward", "x", Refused("cannot convert to qmvExcel.reward: invalid character 'x' looking for beginning of value")},
      {"qmvExcel.reward", R"({"a" 1})", Refused("cannot convert to qmvExcel.reward: invalid character '1' after object key")},
      {"qmvExcel.reward", R"({"a":1 "b"})", Refused("cannot convert to qmvExcel.reward: invalid character '\"' after object key:value pair")},
      {"qmvExcel.reward", "{1:2}", Refused("cannot convert to qmvExcel.reward: invalid character '1' looking for beginning of object key string")},
      {"[][]int", "[1,]", Refused("cannot convert to [][]int: invalid character ']' looking for beginning of value")},
      {"[][]int", "[1 2]", Refused("cannot convert to [][]int: invalid character '2' after array element")},
      {"qmvExcel.reward", "\"\\", Refused("cannot convert to qmvExcel.reward: invalid character ' ' in string escape code")},
      {"qmvExcel.reward", "\"\\x\"", Refused("cannot convert to qmvExcel.reward: invalid character 'x' in string escape code")},
      {"qmvExcel.reward", "\"\\u12", Refused("cannot convert to qmvExcel.reward: invalid character ' ' in \\u hexadecimal character escape")},
      {"qmvExcel.reward", "\"a\nb\"", Refused("cannot convert to qmvExcel.reward: invalid character '\\n' in string literal")},
      {"qmvExcel.reward", "tru", Refused("cannot convert to qmvExcel.reward: invalid character ' ' in literal true (expecting 'e')")},
      {"qmvExcel.reward", "nul", Refused("cannot convert to qmvExcel.reward: invalid character ' ' in literal null (expecting 'l')")},
      {"qmvExcel.reward", "fals", Refused("cannot convert to qmvExcel.reward: invalid character ' ' in literal false (expecting 'e')")},
      {"qmvExcel.reward", "1.", Refused("cannot convert to qmvExcel.reward: invalid character ' ' after decimal point in numeric literal")},
      {"qmvExcel.reward", "1e", Refused("cannot convert to qmvExcel.reward: invalid character ' ' in exponent of numeric literal")},
      {"qmvExcel.reward", "-x", Refused("cannot convert to qmvExcel.reward: invalid character 'x' in numeric literal")},
      {"qmvExcel.reward", "01", Refused("cannot convert to qmvExcel.reward: invalid character '1' after top-level value")},
      {"qmvExcel.reward", "'a'", Refused("cannot convert to qmvExcel.reward: invalid character '\\'' looking for beginning of value")},
      {"qmvExcel.reward", "\xE9", Refused("cannot convert to qmvExcel.reward: invalid character '\xC3\xA9' looking for beginning of value")},
      {"qmvExcel.reward", "\xC2\xA0{}", Refused("cannot convert to qmvExcel.reward: invalid character '\xC3\x82' looking for beginning of value")},
      {"qmvExcel.reward", "\xC2\x80", Refused("cannot convert to qmvExcel.reward: invalid character '\xC3\x82' looking for beginning of value")},
      {"qmvExcel.reward", "\x80", Refused("cannot convert to qmvExcel.reward: invalid character '\\u0080' looking for beginning of value")},
      {"qmvExcel.reward", std::string("\0", 1), Refused("cannot convert to qmvExcel.reward: invalid character '\\x00' looking for beginning of value")},
      {"[][]int", std::string(10001, '['), Refused("cannot convert to [][]int: invalid character '[' exceeded max depth")},
      {"[][]int", std::string(10000, '[') + std::string(10000, ']'), Unchecked()},
      {"qmvExcel.reward", R"({"id":"x"})", Unchecked()},  // the field's type decides

      // Types the runtime takes no cell of, and types not described.
      {"*int", "1", Refused(R"(type:"*int" is not supported)")},
      {"interface{}", "", Refused(R"(type:"interface {}" is not supported)")},
      {"cfg.Thing", "1", Unchecked()},
  };
  // Deep JSON is bounded: 10001 opening brackets are refused for exceeding the maximum depth,
  // while 10000 matched pairs pass the syntax check and stay Unchecked. 100000 nines as an int are
  // simply out of range.
  for (const CellCase& c : cases) {
    const CellResult got = convertCell(kindFor(c.type), c.text);
    // Only the first 80 bytes of the text go into the label, which keeps the long generated inputs
    // readable when a case fails.
    const std::string shown = c.type + " \"" + c.text.substr(0, 80) + "\"";
    // Both message and value are printed, so a wrong verdict shows whatever the conversion
    // produced.
    EXPECT_EQ(got.verdict, c.want.verdict) << shown << ": " << got.message << got.value;
    // Values compare as text, exactly as the table writes them. float32 results come quoted and
    // rounded to float32, so 16777217 gives 1.6777216e+07 and 1e-46 gives 0. float64 keeps the
    // sign of -0, and 1e-400 underflows to 0 rather than being refused. Integers lose leading
    // zeros and commas, so 007 gives 7.
    if (c.want.verdict == Verdict::Loads) {
      EXPECT_EQ(got.value, c.want.text) << shown;
    } else if (c.want.verdict == Verdict::Refused) {
      EXPECT_EQ(got.message, c.want.text) << shown;
    }
  }
}

// Besides the joined message, a refused list conversion also exposes its parts separately.
TEST(ConvertCell, NamesTheRefusedElementAndTheReason) {
  const CellResult r = convertCell(fieldKindOf("[]int8"), "1, 300");
  ASSERT_EQ(r.verdict, Verdict::Refused);
  // Elements count from 1: in "1, 300" the refused one is the second.
  EXPECT_EQ(r.element, 2u);
  // elementText keeps the element as split at the comma, leading space included. The space is
  // trimmed before parsing, which is why the reason is range and not syntax.
  EXPECT_EQ(r.elementText, " 300");
  // The reason is bare, without the type prefix that message adds.
  EXPECT_EQ(r.reason, "value out of range");
  EXPECT_EQ(r.message, R"(element 2 " 300": cannot convert to int8: value out of range)");
}

struct KindCase {
  std::string type;
  Shape shape;
  std::string name;  // as Go prints the type
};

// Names are normalised to Go's printing: byte becomes uint8, rune becomes int32 and any becomes
// interface {}. Spaces inside the expression are dropped, and an array length loses its leading
// zeros, so [03]int becomes [3]int.
TEST(FieldKindOf, ReadsPredeclaredTypeExpressions) {
  // Slices of scalar types are List. Arrays, maps, nested slices, slices of any, of pointers or of
  // complex64, and struct{} are Json. A pointer, interface, error, complex128 or channel field is
  // Unsupported. Unresolved names, func types and malformed expressions are Unknown with their
  // name left as written, and 5000 open brackets still return Unknown.
  const KindCase cases[] = {
      {"int", Shape::Scalar, "int"},
      {"byte", Shape::Scalar, "uint8"},
      {"rune", Shape::Scalar, "int32"},
      {"uintptr", Shape::Scalar, "uintptr"},
      {"[]byte", Shape::List, "[]uint8"},
      {"[] string", Shape::List, "[]string"},
      {"[]float64", Shape::List, "[]float64"},
      {"[03]int", Shape::Json, "[3]int"},
      {"[0]bool", Shape::Json, "[0]bool"},
      {"map[string] any", Shape::Json, "map[string]interface {}"},
      {"map[string]Level", Shape::Json, "map[string]Level"},
      {"[][]int", Shape::Json, "[][]int"},
      {"[]any", Shape::Json, "[]interface {}"},
      {"[]*int", Shape::Json, "[]*int"},
      {"[]complex64", Shape::Json, "[]complex64"},
      {"struct{}", Shape::Json, "struct {}"},
      {"*int", Shape::Unsupported, "*int"},
      {"**string", Shape::Unsupported, "**string"},
      {"interface{}", Shape::Unsupported, "interface {}"},
      {"error", Shape::Unsupported, "error"},
      {"complex128", Shape::Unsupported, "complex128"},
      {"chan int", Shape::Unsupported, "chan int"},
      {"Level", Shape::Unknown, "Level"},
      {"cfg.Level", Shape::Unknown, "cfg.Level"},
      {"[]Level", Shape::Unknown, "[]Level"},
      {"func()", Shape::Unknown, "func()"},
      {"[]", Shape::Unknown, "[]"},
      {"map[int]", Shape::Unknown, "map[int]"},
      {"[x]int", Shape::Unknown, "[x]int"},
      {"int int", Shape::Unknown, "int int"},
      {"", Shape::Unknown, ""},
      {std::string(5000, '[') + "]int", Shape::Unknown, std::string(5000, '[') + "]int"},
  };
  for (const KindCase& c : cases) {
    const FieldKind k = fieldKindOf(c.type);
    EXPECT_EQ(k.shape, c.shape) << c.type;
    // The name is compared even for Unknown kinds, where it is the input exactly as given.
    EXPECT_EQ(k.name, c.name) << c.type;
  }
}

// mapKey follows encoding/json's key rule: string and integer keys decode, float and array keys
// are refused, and an unresolved name such as Key is Unknown. A refused key makes convertCell
// reject even {} for map[float64]int.
TEST(FieldKindOf, TellsMapKeysEncodingJsonTakes) {
  EXPECT_EQ(fieldKindOf("map[string]int").mapKey, MapKey::Decodes);
  EXPECT_EQ(fieldKindOf("map[uint16]bool").mapKey, MapKey::Decodes);
  EXPECT_EQ(fieldKindOf("map[float64]int").mapKey, MapKey::Refused);
  EXPECT_EQ(fieldKindOf("map[[2]int]int").mapKey, MapKey::Refused);
  EXPECT_EQ(fieldKindOf("map[Key]int").mapKey, MapKey::Unknown);
}

TEST(NamedFieldKind, FollowsTheDeclaration) {
  // The Go kind and the shape come from the underlying int8, while the declared name is kept:
  // cells are read as int8, but the kind is named cfg.Level.
  const FieldKind level = namedFieldKind("cfg.Level", {.underlying = "int8"});
  EXPECT_EQ(level.shape, Shape::Scalar);
  EXPECT_EQ(level.kind, GoKind::Int8);

  // A list's element keeps its own name: the runtime's element errors print it.
  const FieldKind levels = namedFieldKind("cfg.Levels", {.underlying = "[]Level", .element = &level});
  EXPECT_EQ(levels.shape, Shape::List);
  EXPECT_EQ(levels.name, "cfg.Levels");
  EXPECT_EQ(levels.element.name, "cfg.Level");
  // The element error names the element's declared type, rather than int8 or the list's own name.
  EXPECT_EQ(convertCell(levels, "1,x").message,
            R"(element 2 "x": cannot convert to cfg.Level: invalid syntax)");

  // unmarshalsText turns an int64 underlying into Text, so convertCell does not parse the cell as
  // an integer.
  const FieldKind clock = namedFieldKind("cfg.Clock", {.underlying = "int64", .unmarshalsText = true});
  EXPECT_EQ(clock.shape, Shape::Text);
  // sliceKindOf of a Text kind gives a List whose element keeps unmarshalsText, as
  // []qmvExcel.clock does above: an empty cell loads [] and the other texts tried come out
  // Unchecked.
  const FieldKind clocks = sliceKindOf(clock);
  EXPECT_EQ(clocks.shape, Shape::List);
  EXPECT_TRUE(clocks.element.unmarshalsText);

  const FieldKind reward = namedFieldKind("cfg.Reward", {.underlying = "struct"});
  // A slice of a plain struct is Json, read as a JSON array.
  EXPECT_EQ(sliceKindOf(reward).shape, Shape::Json);
  const FieldKind custom =
      namedFieldKind("cfg.Custom", {.underlying = "struct{ A int }", .unmarshalsJson = true});
  // With UnmarshalJSON declared, the top-level kind is no longer checked: a JSON string, which
  // qmvExcel.reward refuses, comes out Unchecked here.
  EXPECT_EQ(convertCell(custom, "\"x\"").verdict, Verdict::Unchecked);
  EXPECT_EQ(convertCell(custom, "{").verdict, Verdict::Refused);  // syntax comes first

  // A declared type gets Unsupported from a pointer underlying, just as *int itself does.
  EXPECT_EQ(namedFieldKind("cfg.Ptr", {.underlying = "*int"}).shape, Shape::Unsupported);
  // An underlying that names an unresolved type leaves the named kind Unknown.
  EXPECT_EQ(namedFieldKind("cfg.Odd", {.underlying = "[]Thing"}).shape, Shape::Unknown);
}

}  // namespace
}  // namespace sheetgen::check
