#include "check/shown_text.h"

#include "check/go_text.h"

#include <charconv>
#include <cstdlib>

namespace sheetgen::check {
namespace {

using xlsx::StoredType;

ShownText known(std::string text) {
  ShownText shown;
  shown.known = true;
  shown.text = std::move(text);
  return shown;
}

ShownText notKnown(std::string reason) {
  ShownText shown;
  shown.reason = "not checked: " + std::move(reason);
  return shown;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number as spreadsheet programs store one: optional sign, digits with at most one point,
// optional exponent.
bool isPlainNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i == start) return false;
  }
  return i == s.size();
}

// Texts that excelize reads as numbers although no spreadsheet program stores them so
// (infinities, hexadecimal): their shown text is not predicted.
bool mayReadAsOddNumber(std::string_view s) {
  for (char c : s) {
    if (c == 'x' || c == 'X' || c == 'i' || c == 'I' || c == 'n' || c == 'N' || c == 'p' ||
        c == 'P' || c == 'b' || c == 'B' || c == 'o' || c == 'O') {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<bool> date1904Of(const std::optional<std::string>& attribute) {
  return attribute ? goParseBool(*attribute) : std::optional<bool>(false);
}

const StyleShowing& WorkbookShowing::style(std::uint32_t index) const {
  const std::size_t count = formats_ != nullptr ? formats_->size() : 0;
  if (index >= count) {
    if (!beyond_) beyond_ = resolve(index);
    return *beyond_;
  }
  if (styles_.size() < count) styles_.resize(count);
  if (!styles_[index]) styles_[index] = resolve(index);
  return *styles_[index];
}

// Excelize's rule: no styles, or an index past the cell formats, shows the value unformatted;
// a styles part it cannot read fails every formatted cell.
StyleShowing WorkbookShowing::resolve(std::uint32_t index) const {
  StyleShowing showing;
  if (formats_ == nullptr) return showing;
  if (!formats_->fault().empty()) {
    showing.problem = formats_->fault();
    return showing;
  }
  if (!formats_->present() || index >= formats_->size()) return showing;
  const std::int64_t id = formats_->numFmtId(index).value_or(0);
  if (id < 0 || id > UINT32_MAX) {
    showing.problem = "number format " + std::to_string(id);
    return showing;
  }
  const std::optional<std::string> custom = formats_->customCode(id);
  showing.formatId = static_cast<std::uint32_t>(id);
  showing.builtinFormat = !custom;
  showing.format = numfmt::resolveNumberFormat(showing.formatId, custom ? &*custom : nullptr);
  if (!showing.format.applied) {
    const numfmt::BuiltinNumberFormat* builtin = numfmt::findBuiltinNumberFormat(showing.formatId);
    showing.localeDate = !custom && builtin != nullptr &&
                         builtin->kind == numfmt::NumberFormatClass::kDateTime;
    return showing;
  }
  showing.info = numfmt::classifyNumberFormat(showing.format.code);
  const numfmt::NumberFormatInfo& info = showing.info;
  bool textSection = info.kind == numfmt::NumberFormatClass::kUnknown || info.sections.size() >= 4;
  for (const numfmt::NumberFormatSection& section : info.sections) textSection |= section.text;
  showing.textAsStored = numfmt::isTextFormat(showing.format.code) || !textSection;
  showing.foreignLanguage = numfmt::hasForeignLanguageTag(showing.format.code);
  showing.numberAsStoredUpTo = numfmt::isLoneGeneral(showing.format.code) ? 11 : 0;
  return showing;
}

namespace {

// A text value under a format: shown as it is unless the format has a text section (@, or a
// fourth section), which excelize applies to text.
ShownText textUnder(std::string text, const StyleShowing& style) {
  if (style.textAsStored) return known(std::move(text));
  return notKnown("text under number format " + std::to_string(style.format.id));
}

}  // namespace

// Shared and inline strings go through excelize's unescaping of _xHHHH_ (four hex digits).
bool hasEscape(std::string_view text) {
  const auto hex = [](char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  };
  for (std::size_t at = text.find("_x"); at != std::string_view::npos; at = text.find("_x", at + 1)) {
    if (at + 7 > text.size() || text[at + 6] != '_') continue;
    if (hex(text[at + 2]) && hex(text[at + 3]) && hex(text[at + 4]) && hex(text[at + 5])) return true;
  }
  return false;
}

// A decimal that the library shows unformatted exactly as it is stored: no sign but "-", no
// leading zeros, no exponent, no trailing zeros after the point, and at most 15 characters
// besides the point (the library's own measure: its sign and a leading 0 count). Its double's
// shortest form is the same text.
bool numberShowsAsStored(std::string_view s) {
  std::size_t i = s.starts_with('-') ? 1 : 0;
  if (i >= s.size() || !isDigit(s[i])) return false;  // "5", not ".5" or "-.5"
  if (s[i] == '0' && i + 1 < s.size() && s[i + 1] != '.') return false;
  const std::size_t dot = s.find('.');
  if (dot != std::string_view::npos && (dot + 1 == s.size() || s.back() == '0')) return false;
  if (s.size() - (dot == std::string_view::npos ? 0 : 1) > 15) return false;
  for (; i < s.size(); ++i) {
    if (!isDigit(s[i]) && i != dot) return false;
  }
  return s != "-0";
}

namespace {

ShownText numberCell(const xlsx::CellRecord& cell, const StyleShowing& style, bool date1904) {
  const std::string_view stored = cell.text;
  if (stored.empty()) return textUnder(std::string(stored), style);
  if (!isPlainNumber(stored)) {
    if (mayReadAsOddNumber(stored)) return notKnown("the stored value " + std::string(stored));
    return textUnder(std::string(stored), style);
  }
  double value = 0;
  const std::string_view digits = stored.starts_with('+') ? stored.substr(1) : stored;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Past the largest double the library shows +Inf or -Inf; below the smallest, zero with the
  // stored digits' sign: neither is predicted.
  if (parsed.ec != std::errc()) return notKnown("the stored value " + std::string(stored));
  if (!style.format.applied && numberShowsAsStored(stored)) {
    ShownText shown = known(std::string(stored));
    shown.number = value;
    return shown;
  }
  Result<std::string> text = numfmt::predictShownText(value, style.format, date1904);
  ShownText shown = text ? known(text.value()) : notKnown(text.error());
  shown.number = value;
  return shown;
}

// A date stored as text (t="d") that the library cannot read as a date and so shows as a text:
// with a "-" and no final "Z" its layout (2006-01-02 15:04:05Z) never matches, and a ":" or "T"
// keeps it from reading as a number.
bool dateStaysText(std::string_view stored) {
  return stored.find('-') != std::string_view::npos && !stored.ends_with('Z') &&
         stored.find_first_of(":T") != std::string_view::npos;
}

}  // namespace

ShownText predictShownText(const xlsx::CellRecord& cell, const WorkbookShowing& showing) {
  // An inline string is shown as stored, white space and runs included (CellRecord::stored).
  if (cell.facts.spaced && cell.facts.type != StoredType::kInlineString) {
    return notKnown("the stored value has white space around it");
  }
  if (cell.facts.styleInvalid) return notKnown("the cell's style attribute is not a number");
  const StyleShowing& style =
      cell.facts.style == 0 ? ShownText::unformatted() : showing.style(cell.facts.style);
  if (style.problem) return notKnown(*style.problem);
  ShownText shown;
  switch (cell.facts.type) {
    case StoredType::kBoolean:
      if (cell.text == "1") return known("TRUE");
      if (cell.text == "0") return known("FALSE");
      shown = textUnder(std::string(cell.text), style);
      break;
    case StoredType::kDate:
      if (!dateStaysText(cell.text)) {
        return notKnown("a date stored as text (t=\"d\") in a form the library reads as a date");
      }
      shown = textUnder(std::string(cell.text), style);
      break;
    case StoredType::kFormulaString:
      shown = known(std::string(cell.text));
      break;
    case StoredType::kSharedString:
      if (hasEscape(cell.text)) return notKnown("an _xHHHH_ escape in the text");
      shown = textUnder(std::string(cell.text), style);
      break;
    case StoredType::kInlineString:
      if (hasEscape(cell.stored)) return notKnown("an _xHHHH_ escape in the text");
      shown = textUnder(std::string(cell.stored), style);
      break;
    case StoredType::kError:
      shown = textUnder(std::string(cell.text), style);
      break;
    case StoredType::kNumber:
      shown = numberCell(cell, style, showing.date1904());
      break;
  }
  shown.storedText = cell.stored;
  shown.style = &style;
  if (style.format.applied) shown.formatClass = style.info.kind;
  return shown;
}

}  // namespace sheetgen::check
