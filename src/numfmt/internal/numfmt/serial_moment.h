// The moment excelize (v2.9.0) reads a date serial as, for the values where it is certain: a
// whole day counted from the date system's day 0 and a whole second of that day, rounded as
// excelize rounds it.
#pragma once

#include <cstdint>

#include "common/result.h"

namespace sheetgen::numfmt {

struct SerialMoment {
  std::int64_t days = 0;     // whole days after day 0 (1899-12-30, or 1904-01-01 in 1904 workbooks)
  std::int64_t seconds = 0;  // whole seconds into that day: 0 to 86399
};

// The moment of a serial from 0 up to (not including) kLargestDateSerial. `showsFraction`: the
// format shows fractions of a second, which keeps the time unrounded; the fraction shown is then
// always zero, and a serial below 62 whose time is not a whole second is refused. Without
// fractions, the time rounds to the nearest second (the next day at midnight). A time whose part
// of a second lies from 0.4985 to 0.5025, where excelize's rounding is not certain, is refused.
Result<SerialMoment> serialMoment(double serial, bool showsFraction);

constexpr double kLargestDateSerial = 2958466;  // 10000-01-01 in the 1900 date system

struct CalendarDate {
  std::int64_t year = 0;
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
  int weekday = 0;  // 0 Sunday to 6 Saturday
};

// The date `days` after day 0 of the 1900 or 1904 date system, in the Gregorian calendar all
// along: excelize shows serial 60 as 1900-02-28 and 61 as 1900-03-01, with no 1900-02-29.
CalendarDate calendarDate(std::int64_t days, bool date1904);

}  // namespace sheetgen::numfmt
