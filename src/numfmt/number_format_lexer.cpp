/*
 * Splits a number format code into sections at each semicolon, and each section into typed tokens,
 * scanning left to right. Lexer keeps the position, the sections built so far and the first
 * problem found. step looks at the current character and passes it to one handler, which either
 * appends a token and advances or records a problem, and a problem ends the loop. Only once the
 * whole code is read does settleMinutes relabel short m runs, because that choice depends on
 * tokens on both sides.
 */
#include "numfmt/number_format_lexer.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "common/utf8_decode.h"
#include "common/text_compare.h"

namespace sheetgen::numfmt {
namespace {

using Kind = FormatTokenKind;

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && sameTextIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The bytes of the character at the start of a non-empty text: a well-formed UTF-8 sequence, or
// the ill-formed bytes one replacement character would stand for.
std::size_t characterSize(std::string_view text) {
  Rune rune = decodeRune(text);
  return rune.size != 0 ? rune.size : rune.illFormed;
}

bool isColorName(std::string_view name) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "black", "blue", "cyan", "green", "magenta", "red", "white", "yellow"};
  for (std::string_view known : kNames) {
    if (sameTextIgnoringCase(name, known)) return true;
  }
  // Accepts "color" followed by one or two digits: a size of 5 is the bare word and a size over 7
  // has three or more digits. For example "Color10" passes, while "color" and "color123" fail.
  if (!startsWithIgnoringCase(name, "color") || name.size() == 5 || name.size() > 7) return false;
  return name.substr(5).find_first_not_of("0123456789") == std::string_view::npos;
}

// [h], [hh], [mm], [ss]: one letter of h, m or s, repeated.
bool isElapsed(std::string_view inside) {
  // An empty bracket, "[]", is not elapsed time and ends up as kBracket.
  if (inside.empty()) return false;
  char first = lower(inside[0]);
  if (first != 'h' && first != 'm' && first != 's') return false;
  for (char c : inside) {
    if (lower(c) != first) return false;
  }
  return true;
}

Kind bracketKind(std::string_view inside) {
  // The first character picks a locale or a condition before the letter checks run, so "[$-409]"
  // is never read as a colour.
  if (!inside.empty() && inside[0] == '$') return Kind::kLocale;
  if (!inside.empty() && (inside[0] == '<' || inside[0] == '>' || inside[0] == '=')) {
    return Kind::kCondition;
  }
  if (isElapsed(inside)) return Kind::kElapsed;
  if (isColorName(inside)) return Kind::kColor;
  return Kind::kBracket;
}

std::optional<Kind> dateLetterKind(char c) {
  switch (lower(c)) {
    case 'y':
    // A lone e reaches here only when no + or - follows it, because step takes "e+" and "e-" as an
    // exponent first.
    case 'e':
    case 'b':
      return Kind::kYear;
    case 'g':
      return Kind::kEra;
    case 'm':
      return Kind::kMonth;  // months or minutes: settled once the section is read
    case 'd':
      return Kind::kDay;
    case 'h':
      return Kind::kHour;
    case 's':
      return Kind::kSecond;
    default:
      return std::nullopt;
  }
}

std::optional<Kind> singleCharKind(char c) {
  switch (c) {
    case '0':
      return Kind::kZero;
    case '#':
      return Kind::kHash;
    case '?':
      return Kind::kQuestion;
    case '.':
      return Kind::kDecimalPoint;
    case ',':
      return Kind::kComma;
    case '%':
      return Kind::kPercent;
    case '/':
      return Kind::kSlash;
    case '@':
      return Kind::kAt;
    default:
      return std::nullopt;
  }
}

// Elapsed tokens always have non-empty text, since isElapsed rejects an empty bracket.
bool isHours(const FormatToken& token) {
  return token.kind == Kind::kHour ||
         (token.kind == Kind::kElapsed && lower(token.text[0]) == 'h');
}

bool isSeconds(const FormatToken& token) {
  return token.kind == Kind::kSecond ||
         (token.kind == Kind::kElapsed && lower(token.text[0]) == 's');
}

// The nearest date or time token before position i, if any.
const FormatToken* dateTokenBefore(const FormatSection& section, std::size_t i) {
  // Decrements before indexing, so position i itself is skipped and the nearest earlier token is
  // found first.
  while (i > 0) {
    if (isDateOrTimeToken(section[--i].kind)) return &section[i];
  }
  return nullptr;
}

// The nearest date or time token after position i, if any.
const FormatToken* dateTokenAfter(const FormatSection& section, std::size_t i) {
  while (++i < section.size()) {
    if (isDateOrTimeToken(section[i].kind)) return &section[i];
  }
  return nullptr;
}

// A run of one or two m means minutes after hours or before seconds, months otherwise.
void settleMinutes(FormatSection& section) {
  for (std::size_t i = 0; i < section.size(); ++i) {
    // Runs of three or more m, such as mmm and mmmm, are month names and are never minutes.
    if (section[i].kind != Kind::kMonth || section[i].text.size() > 2) continue;
    const FormatToken* before = dateTokenBefore(section, i);
    const FormatToken* after = dateTokenAfter(section, i);
    // Only the nearest date or time neighbour on each side counts. In "h:mm" the hour before makes
    // minutes, and in "mm:ss" the seconds after do. In "yyyy-mm-dd" the neighbours are a year and
    // a day, so it stays a month.
    if ((before != nullptr && isHours(*before)) || (after != nullptr && isSeconds(*after))) {
      section[i].kind = Kind::kMinute;
    }
  }
}

class Lexer {
 public:
  explicit Lexer(std::string_view code) : code_(code) {}

  Result<std::vector<FormatSection>> run() {
    using R = Result<std::vector<FormatSection>>;
    // The length limit is checked before any scanning.
    if (code_.size() > kMaxNumberFormatCodeBytes) {
      return R::failure("number format code of " + std::to_string(code_.size()) +
                        " bytes is longer than " + std::to_string(kMaxNumberFormatCodeBytes));
    }
    // Scanning starts with one empty section, so an empty code gives one empty section and a
    // trailing ';' gives an empty last section.
    sections_.emplace_back();
    while (at_ < code_.size() && problem_.empty()) step();
    if (!problem_.empty()) return R::failure(problem_);
    // Settling runs per section, so an h in one section never turns an m in another into minutes.
    for (FormatSection& section : sections_) settleMinutes(section);
    return R::success(std::move(sections_));
  }

 private:
  std::string_view rest() const { return code_.substr(at_); }

  void add(Kind kind, std::size_t size) {
    sections_.back().push_back({kind, code_.substr(at_, size)});
    at_ += size;
  }

  void step() {
    char c = code_[at_];
    // The order matters. Quotes, brackets and prefixes come first; exponents come before "general"
    // and the date letters, so "E+" is not a year; "general" comes before the letter g would
    // become an era.
    if (c == ';') return nextSection();
    if (c == '"') return quotedText();
    if (c == '[') return bracket();
    if (c == '\\') return prefixed(Kind::kLiteral, "a backslash");
    if (c == '_') return prefixed(Kind::kSpace, "an underscore");
    if (c == '*') return prefixed(Kind::kFill, "an asterisk");
    if (std::optional<Kind> kind = singleCharKind(c)) return add(*kind, 1);
    if (lower(c) == 'e' && at_ + 1 < code_.size() && (code_[at_ + 1] == '+' || code_[at_ + 1] == '-')) {
      return add(Kind::kExponent, 2);
    }
    // The match ignores case, so "GENERAL" and "General" are both one token of seven bytes.
    if (startsWithIgnoringCase(rest(), "general")) return add(Kind::kGeneral, 7);
    if (startsWithIgnoringCase(rest(), "am/pm")) return add(Kind::kAmPm, 5);
    if (startsWithIgnoringCase(rest(), "a/p")) return add(Kind::kAmPm, 3);
    if (std::optional<Kind> kind = dateLetterKind(c)) return letterRun(*kind);
    // Any other character becomes a literal of one whole UTF-8 character, so multi-byte characters
    // are never split.
    add(Kind::kLiteral, characterSize(rest()));
  }

  void nextSection() {
    // Three semicolons give four sections; a fourth semicolon is an error.
    if (sections_.size() == 4) {
      problem_ = "number format code has more than four sections";
      return;
    }
    sections_.emplace_back();
    ++at_;
  }

  void quotedText() {
    // Nothing is escaped inside quotes: the next '"' always closes. An empty pair "" gives an
    // empty literal.
    std::size_t close = code_.find('"', at_ + 1);
    if (close == std::string_view::npos) {
      problem_ = "number format code has quoted text that is not closed";
      return;
    }
    // The token's text leaves out both quote marks, and the third field marks it as quoted.
    sections_.back().push_back({Kind::kLiteral, code_.substr(at_ + 1, close - at_ - 1), true});
    at_ = close + 1;
  }

  void bracket() {
    // The first ']' closes the bracket, so brackets cannot nest.
    std::size_t close = code_.find(']', at_ + 1);
    if (close == std::string_view::npos) {
      problem_ = "number format code has a bracket that is not closed";
      return;
    }
    std::string_view inside = code_.substr(at_ + 1, close - at_ - 1);
    Kind kind = bracketKind(inside);
    // For a locale only the text after '$' is kept, so "[$-409]" gives "-409". Other kinds keep
    // the whole inside.
    sections_.back().push_back({kind, kind == Kind::kLocale ? inside.substr(1) : inside});
    at_ = close + 1;
  }

  // `\x`, `_x`, `*x`: the token is the one character after the prefix.
  void prefixed(Kind kind, const char* prefix) {
    // A prefix as the last byte has no character to take.
    if (at_ + 1 == code_.size()) {
      problem_ = std::string("number format code ends in ") + prefix;
      return;
    }
    ++at_;
    add(kind, characterSize(rest()));
    // Only backslash escapes are marked quoted and escaped; '_' spaces and '*' fills are not.
    sections_.back().back().quoted = kind == Kind::kLiteral;
    sections_.back().back().escaped = kind == Kind::kLiteral;
  }

  // A run of one date letter (any case): yyyy, mm, ss, ...
  void letterRun(Kind kind) {
    char letter = lower(code_[at_]);
    std::size_t end = at_;
    while (end < code_.size() && lower(code_[end]) == letter) ++end;
    add(kind, end - at_);
  }

  std::string_view code_;
  std::size_t at_ = 0;
  std::vector<FormatSection> sections_;
  std::string problem_;
};

}  // namespace

// AM/PM and elapsed brackets count as date or time tokens, and this is what settleMinutes uses to
// find neighbours.
bool isDateOrTimeToken(FormatTokenKind kind) {
  return kind == Kind::kYear || kind == Kind::kEra || kind == Kind::kMonth ||
         kind == Kind::kMinute || kind == Kind::kDay || kind == Kind::kHour ||
         kind == Kind::kSecond || kind == Kind::kAmPm || kind == Kind::kElapsed;
}

Result<std::vector<FormatSection>> lexNumberFormat(std::string_view code) {
  return Lexer(code).run();
}

}  // namespace sheetgen::numfmt
