// Dates and times as excelize shows them: the sections it applies and how each token reads the
// moment of the serial (numfmt/serial_moment.h); which sections are predicted is
// numfmt/date_section_check.h's to say.
#include "numfmt/shown_date_text.h"

#include <array>
#include <cstdint>

#include "numfmt/date_section_check.h"
#include "numfmt/serial_moment.h"

namespace sheetgen::numfmt {
namespace {

using Kind = FormatTokenKind;
using R = Result<std::string>;

// Indexed by month - 1, for months 1 to 12.
constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// Indexed by calendarDate's weekday, where 0 is Sunday. Day 0 of the Unix count gives (0 + 11) % 7
// = 4, which is Thursday.
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
// The days from the 1900 system's day 0 (1899-12-30) to 1904-01-01. Adding them counts elapsed
// time from the 1900 day 0 in both systems.
constexpr std::int64_t kDaysFrom1900To1904 = 1462;
// excelize counts elapsed time in a Go duration, which overflows past 106751 days.
constexpr std::int64_t kLargestElapsedDays = 100000;

// Matches a space and the bytes 9 to 13: tab, newline, vertical tab, form feed and carriage
// return.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Zero-pads up to the width but never cuts: padded(5, 2) is "05" and padded(2024, 2) stays "2024".
std::string padded(std::int64_t number, std::size_t width) {
  std::string digits = std::to_string(number);
  return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

class Renderer {
 public:
  Renderer(const FormatSection& section, const DateSectionPlan& plan, SerialMoment moment,
           bool date1904)
      : section_(section),
        plan_(plan),
        moment_(moment),
        date_(calendarDate(moment.days, date1904)),
        elapsedDays_(moment.days + (date1904 ? kDaysFrom1900To1904 : 0)) {}

  // at_ is a member, not a loop local, so seconds() can consume the fraction tokens that follow
  // it.
  std::string run() {
    for (at_ = 0; at_ < section_.size(); ++at_) add(section_[at_]);
    return out_;
  }

 private:
  void add(const FormatToken& token) {
    const std::size_t n = token.text.size();
    const std::int64_t hour = moment_.seconds / 3600;
    switch (token.kind) {
      case Kind::kYear:
        // For two letters or fewer the result is year % 100, padded to two digits: 2005 gives
        // "05". Three letters or more give the full year.
        out_ += n <= 2 ? padded(date_.year % 100, 2) : std::to_string(date_.year);
        return;
      case Kind::kMonth:
        return month(n);
      case Kind::kDay:
        return day(n);
      case Kind::kHour:
        // The twelve-hour form maps 0 to 12, 13 to 1 and 12 to 12. The width is the run length, so
        // at hour 9 "h" gives "9" and "hh" gives "09".
        out_ += padded(plan_.twelveHours ? (hour + 11) % 12 + 1 : hour, n);
        return;
      case Kind::kMinute:
        out_ += padded(moment_.seconds / 60 % 60, n);
        return;
      case Kind::kSecond:
        return seconds(n);
      case Kind::kAmPm:
        // Times before 12:00 count as morning.
        return amPm(token.text, hour < 12);
      case Kind::kElapsed:
        return elapsed();
      case Kind::kLiteral:
      case Kind::kSlash:
      case Kind::kComma:
      case Kind::kDecimalPoint:
        out_ += token.text;
        return;
      default:
        return;  // fills, colours and locale tags show nothing
    }
  }

  void month(std::size_t n) {
    std::string_view name = kMonths[static_cast<std::size_t>(date_.month - 1)];
    // m and mm give the number, mmm the abbreviation, mmmm the full name and mmmmm the initial.
    // Six or more letters add nothing.
    if (n <= 2) out_ += padded(date_.month, n);
    if (n == 3) out_ += name.substr(0, 3);
    if (n == 4) out_ += name;
    if (n == 5) out_ += name.substr(0, 1);
  }

  void day(std::size_t n) {
    std::string_view name = kWeekdays[static_cast<std::size_t>(date_.weekday)];
    if (n <= 2) out_ += padded(date_.day, n);
    if (n == 3) out_ += name.substr(0, 3);
    // dddd and longer runs all give the full weekday name.
    if (n >= 4) out_ += name;
  }

  void seconds(std::size_t n) {
    out_ += padded(moment_.seconds % 60, n);
    if (plan_.fractionDigits == 0 || at_ + 1 >= section_.size() ||
        section_[at_ + 1].kind != Kind::kDecimalPoint) {
      return;
    }
    // Only zeros are written, because the moment holds whole seconds. For example "ss.00" gives
    // "07.00".
    out_ += '.' + std::string(plan_.fractionDigits, '0');
    // Skips the decimal point and the fractionDigits tokens after it; run's own ++at_ then moves
    // past the last of them.
    at_ += 1 + plan_.fractionDigits;
  }

  void amPm(std::string_view text, bool morning) {
    if (text.size() == 5) {
      // The letters are copied from the code, so their case is kept: "am/pm" in the afternoon
      // gives "pm". "A/P" takes character 0 or 2.
      out_ += morning ? text.substr(0, 2) : text.substr(3, 2);
    } else {
      out_ += morning ? text.substr(0, 1) : text.substr(2, 1);
    }
  }

  void elapsed() {
    // The seconds since the 1900 day 0. For example 1.5 days is 129600 s, which gives 36 under
    // [h].
    const std::int64_t seconds = elapsedDays_ * 86400 + moment_.seconds;
    // The unit comes from the plan's letter rather than from the token: 3600 for h, 60 for m, 1
    // otherwise.
    const std::int64_t unit = *plan_.elapsed == 'h' ? 3600 : *plan_.elapsed == 'm' ? 60 : 1;
    out_ += std::to_string(seconds / unit);
  }

  const FormatSection& section_;
  const DateSectionPlan& plan_;
  SerialMoment moment_;
  CalendarDate date_;
  std::int64_t elapsedDays_;
  std::size_t at_ = 0;
  std::string out_;
};

bool isLoneAt(const FormatSection& section) {
  return section.size() == 1 && section[0].kind == Kind::kAt;
}

// A negative value shows as stored when every section is a date or time that is predicted (or @
// alone); under other codes excelize may apply General or show letters.
R negativeText(std::string_view storedText, const std::vector<FormatSection>& sections) {
  // Every section is checked, not only the first. Success returns the stored text unchanged.
  for (const FormatSection& section : sections) {
    if (isLoneAt(section)) continue;
    if (!isDateSection(section)) {
      return R::failure("a negative value under a section that is not a date is not predicted");
    }
    Result<DateSectionPlan> plan = checkDateSection(section);
    if (!plan.ok()) return R::failure(plan.error());
  }
  return R::success(std::string(storedText));
}

}  // namespace

Result<std::string> dateTimeText(double value, std::string_view storedText, std::string_view code,
                                 const std::vector<FormatSection>& sections, bool date1904) {
  if (sections.size() > 2) {
    return R::failure("date codes of more than two sections are not predicted");
  }
  if (isSpace(code.front()) || isSpace(code.back())) {
    // excelize trims the code: `yy\ ` shows "99", the escape left without its space.
    return R::failure("date codes that start or end with white space are not predicted");
  }
  // Negative values are handled before the first section's plan is checked.
  if (value < 0) return negativeText(storedText, sections);
  Result<DateSectionPlan> plan = checkDateSection(sections[0]);
  if (!plan.ok()) return R::failure(plan.error());
  // Asking for fractions makes serialMoment refuse times below serial 62.
  Result<SerialMoment> moment = serialMoment(value, plan.value().fractionDigits > 0);
  if (!moment.ok()) return R::failure(moment.error());
  if (calendarDate(moment.value().days, date1904).year > 9999) {
    return R::failure("dates after the year 9999 are not predicted");
  }
  // Days are counted from the 1900 day 0, as in Renderer. For example, 1904-system day 98538 +
  // 1462 = 100000 is rejected.
  if (plan.value().elapsed &&
      moment.value().days + (date1904 ? kDaysFrom1900To1904 : 0) >= kLargestElapsedDays) {
    return R::failure("elapsed time of 100000 days or more is not predicted");
  }
  // Only the first section is rendered, since negative values returned earlier.
  return R::success(Renderer(sections[0], plan.value(), moment.value(), date1904).run());
}

}  // namespace sheetgen::numfmt
