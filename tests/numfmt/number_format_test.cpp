// Number formats: the lexer's tokens, the class of real format codes, the built-in formats, and
// the text excelize's GetRows shows for numeric cells. Every predicted text below was printed by
// excelize v2.9.0 itself (GetRows on a workbook it saved with the value stored as written in the
// row and the cell's style naming the format).
#include "numfmt/number_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "numfmt/number_format_lexer.h"

namespace sheetgen::numfmt {
namespace {

// One letter per token, sections joined by ';': quoted text and escapes are L, placeholders 0 # ?,
// dates y g M(onth) m(inute) d h s a(m/pm), brackets C(olor) K(condition) $ E(lapsed) B(racket).
char tokenLetter(FormatTokenKind kind) {
  using K = FormatTokenKind;
  switch (kind) {
    case K::kLiteral: return 'L';
    case K::kSpace: return '_';
    case K::kFill: return '*';
    case K::kColor: return 'C';
    case K::kCondition: return 'K';
    case K::kLocale: return '$';
    case K::kElapsed: return 'E';
    case K::kBracket: return 'B';
    case K::kZero: return '0';
    case K::kHash: return '#';
    case K::kQuestion: return '?';
    case K::kDecimalPoint: return '.';
    case K::kComma: return ',';
    case K::kPercent: return '%';
    case K::kExponent: return 'e';
    case K::kSlash: return '/';
    case K::kAt: return '@';
    case K::kGeneral: return 'G';
    case K::kYear: return 'y';
    case K::kEra: return 'g';
    case K::kMonth: return 'M';
    case K::kMinute: return 'm';
    case K::kDay: return 'd';
    case K::kHour: return 'h';
    case K::kSecond: return 's';
    case K::kAmPm: return 'a';
  }
  return '!';
}

std::string tokenLetters(std::string_view code) {
  Result<std::vector<FormatSection>> lexed = lexNumberFormat(code);
  if (!lexed.ok()) return "error: " + lexed.error();
  std::string out;
  for (const FormatSection& section : lexed.value()) {
    if (&section != &lexed.value().front()) out += ';';
    for (const FormatToken& token : section) out += tokenLetter(token.kind);
  }
  return out;
}

TEST(NumberFormatLexer, TokensOfRealCodes) {
  struct Case {
    std::string_view code, letters;
  } cases[] = {
      {"#,##0.00", "#,##0.00"},
      {"0.00E+00", "0.00e00"},
      {"# ?/?", "#L?/?"},
      // m after hours or before seconds is minutes, a month otherwise (Excel's ids 22, 45, 46).
      {"m/d/yy hh:mm", "M/d/yLhLm"},
      {"mm:ss.0", "mLs.0"},
      {"[h]:mm:ss", "ELmLs"},
      {"mmm-yy", "MLy"},
      {"h:mm AM/PM", "hLmLa"},
      // An escape, a space and a fill take the one character after them, even `;` or `"`.
      {"_(* #,##0_)", "_*#,##0_"},
      {"0\\;0", "0L0"},
      {"\"a;b\"0", "L0"},
      {"[Red][<=100]0;[Blue][>100]0", "CK0;CK0"},
      {"#,##0.00 [$€-407]", "#,##0.00L$"},
      {"[$-F800]dddd\\, mmmm dd\\, yyyy", "$dLLMLdLLy"},
      {"[Color10]General;@", "CG;@"},
      {"0;-0;;@", "0;L0;;@"},
      {"", ""},
      // Invalid UTF-8 is kept as literal bytes, one token per ill-formed unit.
      {"\xFF\xC3" "0", "LL0"},
      {"\\\xE2\x82", "L"},
      // Faults.
      {"\"unclosed", "error: number format code has quoted text that is not closed"},
      {"[Red0", "error: number format code has a bracket that is not closed"},
      {"0\\", "error: number format code ends in a backslash"},
      {"0_", "error: number format code ends in an underscore"},
      {"0*", "error: number format code ends in an asterisk"},
      {"0;0;0;0;0", "error: number format code has more than four sections"},
  };
  for (const Case& c : cases) EXPECT_EQ(tokenLetters(c.code), c.letters) << c.code;
}

// A section as "class", then " 2d" for its decimals and the flags it has.
std::string sectionText(const NumberFormatSection& s) {
  std::string out(numberFormatClassName(s.kind));
  if (s.decimals > 0) out += " " + std::to_string(s.decimals) + "d";
  if (s.thousands) out += " thousands";
  if (s.color) out += " color";
  if (s.condition) out += " condition";
  if (s.locale) out += " locale";
  if (s.text) out += " @";
  if (s.decorated) out += " decorated";
  if (s.empty) out += " empty";
  return out;
}

std::string sectionsText(const NumberFormatInfo& info) {
  std::string out;
  for (const NumberFormatSection& section : info.sections) {
    if (!out.empty()) out += " | ";
    out += sectionText(section);
  }
  return out.empty() ? info.problem : out;
}

TEST(NumberFormatClassifier, ClassOfRealCodes) {
  using C = NumberFormatClass;
  const std::string huge(5000, '0');
  std::string manySections;
  for (int i = 0; i < 3000; ++i) manySections += "0;";
  struct Case {
    std::string code;
    C kind;
    std::string sections;
  } cases[] = {
      // Excel's built-in formats, as excelize spells them.
      {"general", C::kGeneral, "general"},
      {"0", C::kInteger, "integer"},
      {"0.00", C::kDecimal, "decimal 2d"},
      {"#,##0", C::kThousands, "thousands thousands"},
      {"#,##0.00", C::kThousands, "thousands 2d thousands"},
      {"0%", C::kPercent, "percent"},
      {"0.00%", C::kPercent, "percent 2d"},
      {"0.00E+00", C::kScientific, "scientific 2d"},
      {"##0.0E+0", C::kScientific, "scientific 1d"},
      {"# ?/?", C::kFraction, "fraction decorated"},
      {"# ?\?/??", C::kFraction, "fraction decorated"},
      {"mm-dd-yy", C::kDateTime, "date and time decorated"},
      {"h:mm:ss AM/PM", C::kDateTime, "date and time decorated"},
      {"mm:ss.0", C::kDateTime, "date and time 1d decorated"},
      {"[h]:mm:ss", C::kElapsedTime, "elapsed time decorated"},
      {"@", C::kText, "text @"},
      {"#,##0 ;[red](#,##0)", C::kThousands,
       "thousands thousands decorated | thousands thousands color decorated"},
      {"_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)", C::kCurrency,
       "currency 2d thousands decorated | currency 2d thousands decorated | "
       "currency decorated | text @ decorated"},
      // LibreOffice's usual codes.
      {"#,##0.00 [$€-407];[RED]-#,##0.00 [$€-407]", C::kCurrency,
       "currency 2d thousands locale decorated | currency 2d thousands color locale decorated"},
      {"[$-F800]dddd\\, mmmm dd\\, yyyy", C::kDateTime, "date and time locale decorated"},
      {"YYYY-MM-DD", C::kDateTime, "date and time decorated"},
      {"\"TRUE\";\"TRUE\";\"FALSE\"", C::kBoolean,
       "boolean decorated | boolean decorated | boolean decorated"},
      {"0;-0;;@", C::kInteger, "integer | integer decorated | exotic empty | text @"},
      {"[Red][<=100]0;[Blue][>100]0", C::kInteger,
       "integer color condition | integer color condition"},
      {"[$-409]#,##0", C::kThousands, "thousands thousands locale"},
      {"[$$-409]#,##0.00", C::kCurrency, "currency 2d thousands locale"},
      {"\"€\"#,##0", C::kCurrency, "currency thousands decorated"},
      // Readable, but shows the number in no way the other classes name.
      {"#,##0,", C::kExotic, "exotic thousands"},  // scaled by 1000
      {"\"TRUE\"", C::kExotic, "boolean decorated"},  // one literal section is just text
      {"\"kg\"", C::kExotic, "exotic decorated"},
      {"0 @", C::kExotic, "exotic @ decorated"},
      {";;;", C::kExotic, "exotic empty | exotic empty | exotic empty | exotic empty"},
      {"", C::kExotic, "exotic empty"},
      // Hostile codes: refused, never a crash.
      {"\"0.00", C::kUnknown, "number format code has quoted text that is not closed"},
      {"[Red0.00", C::kUnknown, "number format code has a bracket that is not closed"},
      {"0.00\\", C::kUnknown, "number format code ends in a backslash"},
      {huge, C::kUnknown, "number format code of 5000 bytes is longer than 1024"},
      {manySections.substr(0, 1000), C::kUnknown,
       "number format code has more than four sections"},
      {"\xFF\xFE" "0.0", C::kDecimal, "decimal 1d decorated"},
  };
  for (const Case& c : cases) {
    NumberFormatInfo info = classifyNumberFormat(c.code);
    EXPECT_EQ(info.kind, c.kind) << c.code;
    EXPECT_EQ(sectionsText(info), c.sections) << c.code;
  }
}

TEST(NumberFormatBuiltins, EachCodeClassifiesAsItsEntrySays) {
  for (std::uint32_t id = 0; id < 200; ++id) {
    const BuiltinNumberFormat* builtin = findBuiltinNumberFormat(id);
    if (builtin == nullptr || builtin->code.empty()) continue;
    EXPECT_EQ(builtin->id, id);
    EXPECT_EQ(classifyNumberFormat(builtin->code).kind, builtin->kind) << builtin->code;
  }
}

TEST(NumberFormatBuiltins, ResolvingAStyleFormat) {
  const std::string custom = "0.000";
  struct Case {
    std::uint32_t id;
    const std::string* customCode;
    bool applied;
    std::string code;
  } cases[] = {
      {14, nullptr, true, "mm-dd-yy"},
      {49, nullptr, true, "@"},
      {2, &custom, true, "0.000"},    // a declared code wins over the built-in one
      {164, &custom, true, "0.000"},
      {30, nullptr, false, ""},       // locale-dependent: excelize shows the value unformatted
      {5, nullptr, false, ""},
      {23, nullptr, false, ""},       // no built-in at all
      {164, nullptr, false, ""},
  };
  for (const Case& c : cases) {
    CellNumberFormat format = resolveNumberFormat(c.id, c.customCode);
    EXPECT_EQ(format.applied, c.applied) << c.id;
    if (c.applied) {
      EXPECT_EQ(format.code, c.code) << c.id;
    }
  }
}

CellNumberFormat unformatted() { return {}; }
CellNumberFormat builtin(std::uint32_t id) { return resolveNumberFormat(id, nullptr); }
CellNumberFormat custom(const std::string& code) {
  return resolveNumberFormat(164, &code);
}

TEST(NumberFormatPrediction, TextsExcelizeShows) {
  struct Case {
    const char* stored;  // the value as the cell stores it
    CellNumberFormat format;
    std::string shown;
  } cases[] = {
      // Unformatted (style index 0): the shortest form, 15 significant digits past 15 digits.
      {"45000.75", unformatted(), "45000.75"},
      {"0.30000000000000004", unformatted(), "0.3"},
      {"1e-7", unformatted(), "0.0000001"},
      {"123456789012345", unformatted(), "123456789012345"},
      {"-123456789012345", unformatted(), "-123456789012345"},
      {"1234567890123456", unformatted(), "1.23456789012346E+15"},
      {"33.333333333333336", unformatted(), "33.3333333333333"},
      {"999999999999999.9", unformatted(), "1E+15"},
      {"1e20", unformatted(), "1E+20"},
      {"1.5e-20", unformatted(), "1.5E-20"},
      {"-0", unformatted(), "-0"},
      {"45000", builtin(30), "45000"},  // a locale id: excelize knows no code for it
      {"12", builtin(5), "12"},
      // General through a style: 10 significant digits once there are more than 11 digits,
      // a minus sign and the 0 before a decimal point counted among them.
      {"12345678901", builtin(0), "12345678901"},
      {"123456789012", builtin(0), "1.23456789E+11"},
      {"-12345678901", builtin(0), "-1.23456789E+10"},
      {"0.1234567891", builtin(0), "0.1234567891"},
      {"0.00001", builtin(0), "0.00001"},
      {"0.000012345678", builtin(0), "1.2345678E-05"},
      {"1234567890123456", builtin(0), "1.23456789E+15"},
      {"123456789012", custom("General"), "1.23456789E+11"},
      // @ has no section for numbers: the value as kept.
      {"1234567890123456", builtin(49), "1.23456789012346E+15"},
      {"0.5", builtin(49), "0.5"},
      // 0 and 0.00: half away from zero on the binary value times the power of ten.
      {"2.675", builtin(1), "3"},
      {"0.125", builtin(2), "0.13"},
      {"1.005", builtin(2), "1.00"},
      {"2.675", builtin(2), "2.68"},
      {"0.005", builtin(2), "0.01"},
      {"0.015", builtin(2), "0.02"},
      {"1e-7", builtin(2), "0.00"},
      {"-0.001", builtin(2), "-0.00"},  // the minus sign stays on a value that rounds to zero
      {"-0.004", builtin(1), "-0"},
      {"-0", builtin(2), "0.00"},
      {"45000.75", custom("0.000"), "45000.750"},
      {"0.1", custom("0.000000000000000"), "0.100000000000000"},
      // Past 15 digits: the 15-digit value, padded with zeros, its decimals cut.
      {"1234567890123456", builtin(1), "1234567890123460"},
      {"-1234567890123456", builtin(2), "-1234567890123460.00"},
      {"999999999999999.9", builtin(2), "1000000000000000.00"},
      {"1e21", builtin(1), "1000000000000000000000"},
      // #,##0 and #,##0.00.
      {"1234567.891", builtin(3), "1,234,568"},
      {"-1234567.891", builtin(4), "-1,234,567.89"},
      {"999.995", builtin(4), "1,000.00"},
      {"-1234567890123456", builtin(4), "-1,234,567,890,123,460.00"},
      {"12345.678", custom("#,##0.0"), "12,345.7"},
      // 0% and 0.00%.
      {"0.125", builtin(9), "13%"},
      {"-0.001", builtin(9), "-0%"},
      {"0.125", builtin(10), "12.50%"},
      {"1234567890123456", builtin(9), "123456789012346000%"},
      {"0.005", custom("0.0%"), "0.5%"},
      // A negative section (LibreOffice's red negatives): a negative value without its minus
      // sign, with the section's own literals; 0 and -0 take the first section; colours show
      // nothing. excelize v2.9.0 printed these.
      {"-5", custom("0.00;[Red]-0.00"), "-5.00"},
      {"-1234.5678", custom("#,##0.00;[Red]-#,##0.00"), "-1,234.57"},
      {"-0.125", custom("#,##0;[RED]-#,##0"), "-0"},
      {"-1234.5678", custom("#,##0;(#,##0)"), "(1,235)"},
      {"-5", custom("0.00;[Red]0.00"), "5.00"},
      {"1234.5678", custom("[Red]0.00;[Blue]-0.00"), "1234.57"},
      {"-0.125", custom("0%;-0%"), "-13%"},
      {"-1e16", custom("#,##0;(#,##0)"), "(10,000,000,000,000,000)"},
      {"-0", custom("0.00;[Red]-0.00"), "0.00"},
      {"-2.5", custom("[BLUE]0.00;[RED]\\-0.00"), "-2.50"},
      // Any magnitude for unformatted cells, General and @.
      {"2.5E-10", unformatted(), "0.00000000025"},
      {"1.7976931348623157E+308", unformatted(), "1.79769313486232E+308"},
      {"1e-300", builtin(0), "1E-300"},
  };
  for (const Case& c : cases) {
    Result<std::string> shown = predictShownText(std::strtod(c.stored, nullptr), c.format, false);
    ASSERT_TRUE(shown.ok()) << c.stored << " " << c.format.code << ": " << shown.error();
    EXPECT_EQ(shown.value(), c.shown) << c.stored << " " << c.format.code;
  }
}

// Texts excelize printed for these cells (tests/data/agreement/dates.xlsx holds thousands more).
TEST(NumberFormatPrediction, DatesAndTimesExcelizeShows) {
  struct Case {
    const char* stored;
    CellNumberFormat format;
    std::string shown;
    bool date1904 = false;
  } cases[] = {
      // Days count from 1899-12-30 in the Gregorian calendar: no 1900-02-29 at serial 60.
      {"0", builtin(14), "12-30-99"},
      {"59", custom("yyyy-mm-dd"), "1900-02-27"},
      {"60", builtin(15), "28-Feb-00"},
      {"61", custom("yyyy-mm-dd"), "1900-03-01"},
      {"2958465.5", custom("yyyy-mm-dd"), "9999-12-31"},
      // ... and from 1904-01-01 in a 1904 workbook, where 1904-02-29 exists.
      {"0", custom("yyyy-mm-dd"), "1904-01-01", true},
      {"59", builtin(14), "02-29-04", true},
      {"45356.5", builtin(22), "3/6/28 12:00", true},
      // Names and widths of years, months and days.
      {"45356", custom("dddd"), "Tuesday"},
      {"45356", custom("ddd dd mmm"), "Tue 05 Mar"},
      {"45356", custom("mmmm d, yyyy"), "March 5, 2024"},
      {"45356", custom("mmmmm"), "M"},
      {"45356", custom("yyy"), "2024"},
      {"45356", custom("y"), "24"},
      {"6348.05751590278", custom("yyyy\"年\"m\"月\"d\"日\""), "1917年5月18日"},
      // Hours, minutes (m after hours or before seconds) and AM/PM in the code's case.
      {"45356.5732638889", builtin(22), "3/5/24 13:45"},
      {"45356.5732638889", builtin(19), "1:45:30 PM"},
      {"0.573263888888889", custom("hh:mm:ss am/pm"), "01:45:30 pm"},
      {"0.75", custom("h:mm A/P"), "6:00 P"},
      {"0.573263888888889", custom("h\" \"mm"), "13 45"},
      {"0.573263888888889", custom("dd \"days\" hh:mm"), "30 days 13:45"},
      // Times round to the nearest second, into the next day at midnight.
      {"0.99999", builtin(21), "23:59:59"},
      {"0.9999999", builtin(14), "12-31-99"},
      {"45356.9999999884", custom("yyyy-mm-dd hh:mm:ss"), "2024-03-06 00:00:00"},
      {"1000.123456", builtin(47), "57:47.0"},
      {"1000.123456", custom("hh:mm:ss.000"), "02:57:47.000"},
      // Elapsed time counts from 1899-12-30 in both date systems.
      {"1.5", builtin(46), "36:00:00"},
      {"1.5", builtin(46), "35124:00:00", true},
      {"0", custom("[hh]:mm"), "0:00"},
      {"0.25", custom("[mm]:ss"), "360:00"},
      {"1000.123456", custom("[ss]"), "86410667"},
      // Decorations that show nothing; a negative value shows as stored.
      {"45356", custom("[Red]yyyy-mm-dd"), "2024-03-05"},
      {"45356", custom("[$-409]yyyy-mm-dd"), "2024-03-05"},
      {"45356", custom("yyyy-mm-dd*x"), "2024-03-05"},
      {"-0.25", builtin(14), "-0.25"},
      {"-45356.5", custom("yyyy-mm-dd;@"), "-45356.5"},
      {"-1234567.123456789", builtin(21), "-1234567.12345679"},
  };
  for (const Case& c : cases) {
    Result<std::string> shown =
        predictShownText(std::strtod(c.stored, nullptr), c.format, c.date1904);
    ASSERT_TRUE(shown.ok()) << c.stored << " " << c.format.code << ": " << shown.error();
    EXPECT_EQ(shown.value(), c.shown) << c.stored << " " << c.format.code;
  }
}

TEST(NumberFormatPrediction, RefusesWhatIsNotCertain) {
  const std::string longCode(2000, '#');
  struct Case {
    double value;
    CellNumberFormat format;
    std::string reason;
    bool date1904 = false;
  } cases[] = {
      // Real formats excelize renders in ways not predicted (it shows "1.23E+03", "1 1/2",
      // "-5.00" and "1,234 " for these).
      {1234, builtin(11), "number format 11 \"0.00E+00\": scientific texts are not predicted"},
      {1.5, builtin(12), "number format 12 \"# ?/?\": fraction texts are not predicted"},
      {1234, builtin(37),
       "number format 37 \"#,##0 ;(#,##0)\": of the numbers, only 0, 0.00, #,##0, #,##0.00, "
       "0% and 0.00%, alone or with a negative section of the same with a - or brackets, are "
       "predicted"},
      {-5, custom("#,##0.00;[Red]-#,##0.00 \"kg\""),
       "number format 164 \"#,##0.00;[Red]-#,##0.00 \"kg\"\": of the numbers, only 0, 0.00, "
       "#,##0, #,##0.00, 0% and 0.00%, alone or with a negative section of the same with a - or "
       "brackets, are predicted"},
      {1, custom("\"TRUE\";\"TRUE\";\"FALSE\""),
       "number format 164 \"\"TRUE\";\"TRUE\";\"FALSE\"\": boolean texts are not predicted"},
      {1, custom("0.0000000000000000"),
       "number format 164 \"0.0000000000000000\": more than 15 decimals are not predicted"},
      // Hostile codes.
      {1, custom("\"0.00"),
       "number format 164 \"\"0.00\": number format code has quoted text that is not closed"},
      {1, custom("0\\"), "number format 164 \"0\\\": number format code ends in a backslash"},
      {1, custom(longCode), "number format 164 \"" + longCode +
                                "\": number format code of 2000 bytes is longer than 1024"},
      // Values outside the magnitudes whose parse is known to match excelize's, under a code
      // other than General and @ (which show the stored value at any magnitude).
      {1e300, builtin(1), "value 1E+300 is outside the magnitudes predicted (1E-30 to 1E+30)"},
      {5e-324, builtin(2),
       "value 4.94065645841247E-324 is outside the magnitudes predicted (1E-30 to 1E+30)"},
      {std::strtod("nan", nullptr), builtin(0), "the value is not a finite number"},
      // Dates and times whose text is not certain (excelize shows "00:00.4", "12:00:00",
      // "01-01-000", "01-01-004", "AM", "00 00", "Dienstag", "202403", "Tuesday, mmmm",
      // "2024-03-05T00", "neg", "2562047:00:00" and "2024").
      {0.000005, builtin(47),
       "number format 47 \"mm:ss.0\": fractions of a second are not predicted below serial 62"},
      {45356 + 43200.5 / 86400, builtin(21),
       "number format 21 \"hh:mm:ss\": the time is too close to half a second to tell how it "
       "rounds"},
      {2958466, builtin(14),
       "number format 14 \"mm-dd-yy\": dates are predicted for serials from 0 up to 2958466 "
       "(year 10000)"},
      {2958465, builtin(14),
       "number format 14 \"mm-dd-yy\": dates after the year 9999 are not predicted", true},
      {45356, custom("AM/PM"),
       "number format 164 \"AM/PM\": AM/PM other than after one hour in a date or time is not "
       "predicted"},
      {0.5, custom("ss mm"),
       "number format 164 \"ss mm\": m or mm after seconds or AM/PM in a date or time is not "
       "predicted"},
      {45356, custom("[$-407]dddd"),
       "number format 164 \"[$-407]dddd\": a locale tag other than [$-409], [$-F800], [$-F400] "
       "in a date or time is not predicted"},
      {45356, custom("yyyy_)mm"),
       "number format 164 \"yyyy_)mm\": a space (_x) in a date or time is not predicted"},
      {45356, custom("dddd, \"\"mmmm"),
       "number format 164 \"dddd, \"\"mmmm\": empty quoted text in a date or time is not "
       "predicted"},
      {45356, custom("yyyy-mm-ddThh"),
       "number format 164 \"yyyy-mm-ddThh\": a bare letter or sign in a date or time is not "
       "predicted"},
      {-1, custom("hh:mm;\"neg\""),
       "number format 164 \"hh:mm;\"neg\"\": a negative value under a section that is not a "
       "date is not predicted"},
      {1e6, builtin(46),
       "number format 46 \"[h]:mm:ss\": elapsed time of 100000 days or more is not predicted"},
      {45356, custom("yyyy;yyyy;yyyy"),
       "number format 164 \"yyyy;yyyy;yyyy\": date codes of more than two sections are not "
       "predicted"},
      // Codes whose pieces excelize drops or reads otherwise (it shows "A", "6:00 PM", "24",
      // "13:301:30 PM", ":5", "March-", ".2024", "3.300:00:03.29" and "45356.25").
      {45356.25, custom("hA/P"),
       "number format 164 \"hA/P\": AM/PM other than after a letter and a space in a date or "
       "time is not predicted"},
      {0.75, custom("[$-409]h:mm a/p"),
       "number format 164 \"[$-409]h:mm a/p\": a/p or am/pm with a locale tag in a date or "
       "time is not predicted"},
      {45356.25, custom("yy\\ "),
       "number format 164 \"yy\\ \": date codes that start or end with white space are not "
       "predicted"},
      {0.5625, custom("h:mmh:mm AM/PM"),
       "number format 164 \"h:mmh:mm AM/PM\": AM/PM other than after one hour in a date or "
       "time is not predicted"},
      {45356.25, custom(":,d"),
       "number format 164 \":,d\": a comma not between a letter and a space or a letter in a "
       "date or time is not predicted"},
      {45356.25, custom("mmmm--"),
       "number format 164 \"mmmm--\": a bare separator written twice in a date or time is not "
       "predicted"},
      {45356.25, custom("(:.yyyy"),
       "number format 164 \"(:.yyyy\": a point after no date letter in a date or time is not "
       "predicted"},
      {0.000038194, custom("s.shh:mm:ss.00"),
       "number format 164 \"s.shh:mm:ss.00\": a point after seconds without a fraction in a "
       "date or time is not predicted"},
      {45356.25, custom("ss.0d"),
       "number format 164 \"ss.0d\": a date or time after a fraction of a second in a date or "
       "time is not predicted"},
  };
  for (const Case& c : cases) {
    Result<std::string> shown = predictShownText(c.value, c.format, c.date1904);
    ASSERT_FALSE(shown.ok()) << c.format.code << " gave " << shown.value();
    EXPECT_EQ(shown.error(), c.reason);
  }
}

}  // namespace
}  // namespace sheetgen::numfmt

namespace sheetgen::numfmt {
namespace {

// Language tags as LibreOffice and Excel write them.
TEST(NumberFormatLanguageTags, ForeignLanguagesAndTheTextFormat) {
  struct Case {
    const char* code;
    bool foreign, text;
  } cases[] = {
      {"@", false, true},
      {"[$-409]@", false, true},          // LibreOffice, format language English (USA)
      {"[$€-407]@", true, false},         // a currency symbol is no Text format
      {"[$-407]dd/mm/yyyy", true, false}, // LibreOffice, German
      {"[$-0409]dd\\.mm\\.yyyy", false, false},
      {"[$-F800]dddd, mmmm dd, yyyy", false, false},
      {"#,##0.00 [$€-407]", true, false},
      {"[$$-409]#,##0.00", false, false},
      {"@;@", false, false},
      {"\"@", false, false},              // not readable
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hasForeignLanguageTag(c.code), c.foreign) << c.code;
    EXPECT_EQ(isTextFormat(c.code), c.text) << c.code;
  }
}

}  // namespace
}  // namespace sheetgen::numfmt
