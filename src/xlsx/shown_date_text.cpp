// Dates and times as excelize shows them: the sections it applies, the tokens it knows and how
// each one reads the moment of the serial (xlsx/serial_moment.h).
#include "xlsx/shown_date_text.h"

#include <array>
#include <cstdint>
#include <optional>

#include "xlsx/serial_moment.h"
#include "xlsx/text_scan.h"

namespace sheetgen::xlsx {
namespace {

using Kind = FormatTokenKind;
using R = Result<std::string>;

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::int64_t kDaysFrom1900To1904 = 1462;
// excelize counts elapsed time in a Go duration, which overflows past 106751 days.
constexpr std::int64_t kLargestElapsedDays = 100000;
constexpr std::size_t kMaxFractionDigits = 3;

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A token's letters repeat one letter: "yyyy", "YY"; `most` the longest run predicted.
bool runOf(const FormatToken& token, char letter, std::size_t most) {
  if (token.text.empty() || token.text.size() > most) return false;
  for (char c : token.text) {
    if (lower(c) != letter) return false;
  }
  return true;
}

std::string padded(std::int64_t number, std::size_t width) {
  std::string digits = std::to_string(number);
  return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

// What a date section holds, once its tokens are found predictable.
struct SectionPlan {
  std::size_t fractionDigits = 0;  // zeros after the seconds' decimal point
  bool twelveHours = false;        // AM/PM or A/P after the hours
  std::optional<char> elapsed;     // the unit of [h], [m] or [s]
};

// The zeros of a fraction of a second starting at `at` (a decimal point right after seconds).
std::size_t fractionZeros(const FormatSection& section, std::size_t at) {
  std::size_t zeros = 0;
  while (at + 1 + zeros < section.size() && section[at + 1 + zeros].kind == Kind::kZero) ++zeros;
  return zeros;
}

bool isBareSeparator(std::string_view text) {
  return text == " " || text == "-" || text == ":" || text == "(" || text == ")";
}

bool isBare(const FormatToken& token, std::string_view text) {
  return token.kind == Kind::kLiteral && !token.quoted && token.text == text;
}

bool isAmPm(std::string_view text) {
  return text == "AM/PM" || text == "am/pm" || text == "A/P" || text == "a/p";
}

bool isEnglishLocale(std::string_view tag) {
  return sameTextIgnoringCase(tag, "-409") || sameTextIgnoringCase(tag, "-F800") ||
         sameTextIgnoringCase(tag, "-F400");
}

class SectionChecker {
 public:
  explicit SectionChecker(const FormatSection& section) : section_(section) {}

  Result<SectionPlan> run() {
    for (at_ = 0; at_ < section_.size() && problem_.empty(); ++at_) check(section_[at_]);
    if (problem_.empty() && elapsedMixed()) problem_ = "elapsed time with a date or AM/PM";
    if (!problem_.empty()) return Result<SectionPlan>::failure(problem_);
    return Result<SectionPlan>::success(plan_);
  }

 private:
  // The first fault found is the one reported.
  void refuse(std::string_view what) {
    if (problem_.empty()) problem_ = std::string(what) + " in a date or time is not predicted";
  }

  void check(const FormatToken& token) {
    switch (token.kind) {
      case Kind::kYear:
        return note(runOf(token, 'y', 5), "a year other than y to yyyyy");
      case Kind::kMonth:
        note(runOf(token, 'm', 5), "more than five m");
        return note(token.text.size() > 2 || monthAfterDate(), "m or mm after seconds or AM/PM");
      case Kind::kDay:
        return note(runOf(token, 'd', 5), "more than five d");
      case Kind::kHour:
        ++hourTokens_;
        return note(token.text.size() <= 2, "more than two h");
      case Kind::kMinute:
        return note(token.text.size() <= 2, "more than two m");
      case Kind::kSecond:
        return seconds(token);
      case Kind::kAmPm:
        return amPm(token);
      case Kind::kElapsed:
        return elapsed(token);
      case Kind::kLiteral:
        return literal(token);
      case Kind::kLocale:
        return note(isEnglishLocale(token.text),
                    "a locale tag other than [$-409], [$-F800], [$-F400]");
      case Kind::kSpace:  // excelize shows `yyyy_)` as "2024 " but `yyyy_)mm` as "202403"
        return refuse("a space (_x)");
      case Kind::kDecimalPoint:
        // excelize drops the separators before a point that follows no letter: `(:.yyyy` ".1900".
        note(at_ > 0 && isDateOrTimeToken(section_[at_ - 1].kind), "a point after no date letter");
        return note(fractionZeros(section_, at_) == 0,
                    "a decimal point before digits, not after seconds,");
      case Kind::kComma:
        return note(commaShown(), "a comma not between a letter and a space or a letter");
      case Kind::kSlash:
      case Kind::kFill:
      case Kind::kColor:
        return;
      default:
        return refuse("\"" + std::string(token.text) + "\"");
    }
  }

  void note(bool fine, std::string_view what) {
    if (!fine) refuse(what);
  }

  void literal(const FormatToken& token) {
    if (token.quoted) return note(!token.text.empty(), "empty quoted text");
    note(isBareSeparator(token.text), "a bare letter or sign");
    // excelize shows `--` as "-".
    note(at_ == 0 || !isBare(section_[at_ - 1], token.text), "a bare separator written twice");
    // excelize drops a bare space that starts or ends the code.
    const bool atEnd = at_ == 0 || at_ + 1 == section_.size();
    note(!(atEnd && token.text == " "), "a bare space at the start or end of a section");
  }

  // excelize keeps a comma between a date letter and a space or another letter (`mmmm d, yyyy`,
  // `yyyy,mm`), but drops one at the end, after a separator (`:,d` shows ":3") or a comma.
  bool commaShown() const {
    if (at_ == 0 || !isDateOrTimeToken(section_[at_ - 1].kind)) return false;
    if (at_ + 1 == section_.size()) return false;
    const FormatToken& next = section_[at_ + 1];
    return isDateOrTimeToken(next.kind) || isBare(next, " ");
  }

  void amPm(const FormatToken& token) {
    plan_.twelveHours = true;
    note(isAmPm(token.text), "AM/PM in mixed case");
    note(hourTokens_ == 1 && !hoursAfter(), "AM/PM other than after one hour");
    // With a locale tag excelize shows A/P as AM/PM.
    note(token.text == "AM/PM" || !hasLocale(), "a/p or am/pm with a locale tag");
    note(afterLetterAndSpace(), "AM/PM other than after a letter and a space");
    note(lastShown(), "AM/PM before other tokens");
  }

  // excelize drops what comes right before AM/PM (`hA/P` shows "A", `h:A/P` "4A", `h" "A/P` "4A")
  // but a space after a date or time letter, and drops a space after AM/PM.
  bool afterLetterAndSpace() const {
    return at_ > 1 && isBare(section_[at_ - 1], " ") && isDateOrTimeToken(section_[at_ - 2].kind);
  }

  bool hasLocale() const {
    for (const FormatToken& token : section_) {
      if (token.kind == Kind::kLocale) return true;
    }
    return false;
  }

  bool hoursAfter() const {
    for (std::size_t i = at_ + 1; i < section_.size(); ++i) {
      if (section_[i].kind == Kind::kHour) return true;
    }
    return false;
  }

  bool lastShown() const {
    for (std::size_t i = at_ + 1; i < section_.size(); ++i) {
      Kind kind = section_[i].kind;
      if (kind != Kind::kColor && kind != Kind::kLocale && kind != Kind::kFill) return false;
    }
    return true;
  }

  void seconds(const FormatToken& token) {
    if (token.text.size() > 2) return refuse("more than two s");
    if (at_ + 1 >= section_.size() || section_[at_ + 1].kind != Kind::kDecimalPoint) return;
    std::size_t zeros = fractionZeros(section_, at_ + 1);
    // excelize shows `s.s` of 3.3 seconds as "3.3".
    if (zeros == 0) return refuse("a point after seconds without a fraction");
    if (zeros > kMaxFractionDigits || plan_.fractionDigits > 0) {
      return refuse("more than one fraction of a second, or more than three digits,");
    }
    plan_.fractionDigits = zeros;
    at_ += 1 + zeros;
    // After a fraction of a second excelize shows no more date or time: `ss.0d` shows the value.
    for (std::size_t i = at_ + 1; i < section_.size(); ++i) {
      if (isDateOrTimeToken(section_[i].kind))
        return refuse("a date or time after a fraction of a second");
    }
  }

  void elapsed(const FormatToken& token) {
    if (plan_.elapsed || timeTokensBefore()) return refuse("elapsed time after another time unit");
    plan_.elapsed = lower(token.text[0]);
  }

  // One or two m read as months only after a year, month or day, or first: after seconds excelize
  // reads them as minutes.
  bool monthAfterDate() const {
    for (std::size_t i = at_; i-- > 0;) {
      Kind kind = section_[i].kind;
      if (!isDateOrTimeToken(kind)) continue;
      return kind == Kind::kYear || kind == Kind::kMonth || kind == Kind::kDay;
    }
    return true;
  }

  bool timeTokensBefore() const {
    for (std::size_t i = 0; i < at_; ++i) {
      if (isDateOrTimeToken(section_[i].kind)) return true;
    }
    return false;
  }

  // Elapsed hours go with minutes and seconds alone, elapsed minutes with seconds alone.
  bool elapsedMixed() const {
    if (!plan_.elapsed) return false;
    for (const FormatToken& token : section_) {
      Kind kind = token.kind;
      if (kind == Kind::kElapsed || kind == Kind::kSecond) continue;
      if (kind == Kind::kMinute && *plan_.elapsed == 'h') continue;
      if (isDateOrTimeToken(kind)) return true;
    }
    return false;
  }

  const FormatSection& section_;
  std::size_t at_ = 0;
  int hourTokens_ = 0;  // hours seen so far
  SectionPlan plan_;
  std::string problem_;
};

class Renderer {
 public:
  Renderer(const FormatSection& section, const SectionPlan& plan, SerialMoment moment,
           bool date1904)
      : section_(section),
        plan_(plan),
        moment_(moment),
        date_(calendarDate(moment.days, date1904)),
        elapsedDays_(moment.days + (date1904 ? kDaysFrom1900To1904 : 0)) {}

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
        out_ += n <= 2 ? padded(date_.year % 100, 2) : std::to_string(date_.year);
        return;
      case Kind::kMonth:
        return month(n);
      case Kind::kDay:
        return day(n);
      case Kind::kHour:
        out_ += padded(plan_.twelveHours ? (hour + 11) % 12 + 1 : hour, n);
        return;
      case Kind::kMinute:
        out_ += padded(moment_.seconds / 60 % 60, n);
        return;
      case Kind::kSecond:
        return seconds(n);
      case Kind::kAmPm:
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
    if (n <= 2) out_ += padded(date_.month, n);
    if (n == 3) out_ += name.substr(0, 3);
    if (n == 4) out_ += name;
    if (n == 5) out_ += name.substr(0, 1);
  }

  void day(std::size_t n) {
    std::string_view name = kWeekdays[static_cast<std::size_t>(date_.weekday)];
    if (n <= 2) out_ += padded(date_.day, n);
    if (n == 3) out_ += name.substr(0, 3);
    if (n >= 4) out_ += name;
  }

  void seconds(std::size_t n) {
    out_ += padded(moment_.seconds % 60, n);
    if (plan_.fractionDigits == 0 || at_ + 1 >= section_.size() ||
        section_[at_ + 1].kind != Kind::kDecimalPoint) {
      return;
    }
    out_ += '.' + std::string(plan_.fractionDigits, '0');
    at_ += 1 + plan_.fractionDigits;
  }

  void amPm(std::string_view text, bool morning) {
    if (text.size() == 5) {
      out_ += morning ? text.substr(0, 2) : text.substr(3, 2);
    } else {
      out_ += morning ? text.substr(0, 1) : text.substr(2, 1);
    }
  }

  void elapsed() {
    const std::int64_t seconds = elapsedDays_ * 86400 + moment_.seconds;
    const std::int64_t unit = *plan_.elapsed == 'h' ? 3600 : *plan_.elapsed == 'm' ? 60 : 1;
    out_ += std::to_string(seconds / unit);
  }

  const FormatSection& section_;
  const SectionPlan& plan_;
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
  for (const FormatSection& section : sections) {
    if (isLoneAt(section)) continue;
    if (!isDateSection(section)) {
      return R::failure("a negative value under a section that is not a date is not predicted");
    }
    Result<SectionPlan> plan = SectionChecker(section).run();
    if (!plan.ok()) return R::failure(plan.error());
  }
  return R::success(std::string(storedText));
}

}  // namespace

bool isDateSection(const FormatSection& section) {
  for (const FormatToken& token : section) {
    if (isDateOrTimeToken(token.kind)) return true;
  }
  return false;
}

Result<std::string> dateTimeText(double value, std::string_view storedText, std::string_view code,
                                 const std::vector<FormatSection>& sections, bool date1904) {
  if (sections.size() > 2) {
    return R::failure("date codes of more than two sections are not predicted");
  }
  if (isSpace(code.front()) || isSpace(code.back())) {
    // excelize trims the code: `yy\ ` shows "99", the escape left without its space.
    return R::failure("date codes that start or end with white space are not predicted");
  }
  if (value < 0) return negativeText(storedText, sections);
  Result<SectionPlan> plan = SectionChecker(sections[0]).run();
  if (!plan.ok()) return R::failure(plan.error());
  Result<SerialMoment> moment = serialMoment(value, plan.value().fractionDigits > 0);
  if (!moment.ok()) return R::failure(moment.error());
  if (calendarDate(moment.value().days, date1904).year > 9999) {
    return R::failure("dates after the year 9999 are not predicted");
  }
  if (plan.value().elapsed &&
      moment.value().days + (date1904 ? kDaysFrom1900To1904 : 0) >= kLargestElapsedDays) {
    return R::failure("elapsed time of 100000 days or more is not predicted");
  }
  return R::success(Renderer(sections[0], plan.value(), moment.value(), date1904).run());
}

}  // namespace sheetgen::xlsx
