// Which date and time sections excelize shows in a way that is certain: the tokens it knows, and
// the pieces it drops or reads otherwise where they meet, found by running excelize.
#include "numfmt/date_section_check.h"

#include "common/text_compare.h"

namespace sheetgen::numfmt {
namespace {

using Kind = FormatTokenKind;

constexpr std::size_t kMaxFractionDigits = 3;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A token's letters repeat one letter: "yyyy", "YY"; `most` the longest run predicted.
bool runOf(const FormatToken& token, char letter, std::size_t most) {
  if (token.text.empty() || token.text.size() > most) return false;
  for (char c : token.text) {
    if (lower(c) != letter) return false;
  }
  return true;
}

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

  Result<DateSectionPlan> run() {
    for (at_ = 0; at_ < section_.size() && problem_.empty(); ++at_) check(section_[at_]);
    if (problem_.empty() && elapsedMixed()) problem_ = "elapsed time with a date or AM/PM";
    if (!problem_.empty()) return Result<DateSectionPlan>::failure(problem_);
    return Result<DateSectionPlan>::success(plan_);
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
  // but a space after a date or time letter, bare or escaped (`hh:mm\ AM/PM`, as LibreOffice
  // writes it, is read as `hh:mm AM/PM`), and drops a space after AM/PM.
  bool afterLetterAndSpace() const {
    if (at_ < 2 || !isDateOrTimeToken(section_[at_ - 2].kind)) return false;
    const FormatToken& space = section_[at_ - 1];
    return isBare(space, " ") || (space.kind == Kind::kLiteral && space.escaped && space.text == " ");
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
  DateSectionPlan plan_;
  std::string problem_;
};

}  // namespace

bool isDateSection(const FormatSection& section) {
  for (const FormatToken& token : section) {
    if (isDateOrTimeToken(token.kind)) return true;
  }
  return false;
}

Result<DateSectionPlan> checkDateSection(const FormatSection& section) {
  return SectionChecker(section).run();
}

}  // namespace sheetgen::numfmt
