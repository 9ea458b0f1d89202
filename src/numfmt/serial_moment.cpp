// Date serials as excelize reads them: days from day 0 and the rounded second of the day.
#include "numfmt/serial_moment.h"

#include <cmath>

namespace sheetgen::numfmt {
namespace {

using R = Result<SerialMoment>;

constexpr long double kSecondsPerDay = 86400;
// Times whose part of a second falls between these two may round either way: excelize rounds
// half a second up below serial 62 and rounds up only from about 0.5007 to 0.501 s above it.
constexpr long double kUncertainRoundingFrom = 0.4985L;
constexpr long double kUncertainRoundingTo = 0.5025L;
// Below this serial excelize reaches the time through another computation, whose fractions of a
// second are not exact.
constexpr double kFirstExactFractionSerial = 62;

// Days from 1970-01-01 to a Gregorian date (y, m, d).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

Result<SerialMoment> serialMoment(double serial, bool showsFraction) {
  if (!(serial >= 0) || serial >= kLargestDateSerial) {
    return R::failure("dates are predicted for serials from 0 up to 2958466 (year 10000)");
  }
  const double whole = std::floor(serial);
  const long double seconds = (static_cast<long double>(serial) - whole) * kSecondsPerDay;
  const long double wholeSeconds = std::floor(seconds);
  const long double part = seconds - wholeSeconds;
  SerialMoment moment{static_cast<std::int64_t>(whole), static_cast<std::int64_t>(wholeSeconds)};
  if (part == 0) return R::success(moment);
  if (showsFraction && serial < kFirstExactFractionSerial) {
    return R::failure("fractions of a second are not predicted below serial 62");
  }
  if (part > kUncertainRoundingFrom && part < kUncertainRoundingTo) {
    return R::failure("the time is too close to half a second to tell how it rounds");
  }
  if (part >= kUncertainRoundingTo && ++moment.seconds == 86400) {
    ++moment.days;
    moment.seconds = 0;
  }
  return R::success(moment);
}

CalendarDate calendarDate(std::int64_t days, bool date1904) {
  const std::int64_t z =
      days + (date1904 ? daysFromCivil(1904, 1, 1) : daysFromCivil(1899, 12, 30)) + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  CalendarDate date;
  date.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
  const std::int64_t unixDays = z - 719468;  // 1970-01-01 was a Thursday
  date.weekday = static_cast<int>(((unixDays % 7) + 11) % 7);
  return date;
}

}  // namespace sheetgen::numfmt
