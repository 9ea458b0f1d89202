#include "check/shown_text.h"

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

// The number format excelize applies to the cell, or the reason it cannot be told.
std::optional<std::string> resolveFormat(const xlsx::CellRecord& cell,
                                         const WorkbookShowing& showing,
                                         xlsx::CellNumberFormat& out) {
  if (cell.facts.styleInvalid) return "the cell's style attribute is not a number";
  if (cell.facts.style == 0 || showing.formats == nullptr) return std::nullopt;
  const xlsx::CellFormats& formats = *showing.formats;
  if (!formats.fault().empty()) return formats.fault();
  if (!formats.present() || cell.facts.style >= formats.size()) return std::nullopt;
  const std::optional<std::int64_t> id = formats.numFmtId(cell.facts.style);
  const std::int64_t numFmtId = id.value_or(0);
  if (numFmtId < 0 || numFmtId > UINT32_MAX) return "number format " + std::to_string(numFmtId);
  const std::optional<std::string> custom = formats.customCode(numFmtId);
  out = xlsx::resolveNumberFormat(static_cast<std::uint32_t>(numFmtId),
                                  custom ? &*custom : nullptr);
  return std::nullopt;
}

// A text value under a format: shown as it is unless the format has a text section (@, or a
// fourth section), which excelize applies to text.
ShownText textUnder(std::string text, const xlsx::CellNumberFormat& format) {
  if (!format.applied) return known(std::move(text));
  if (format.code == "@") return known(std::move(text));
  const xlsx::NumberFormatInfo info = xlsx::classifyNumberFormat(format.code);
  bool textSection = info.kind == xlsx::NumberFormatClass::kUnknown || info.sections.size() >= 4;
  for (const xlsx::NumberFormatSection& section : info.sections) textSection |= section.text;
  if (textSection) return notKnown("text under number format " + std::to_string(format.id));
  return known(std::move(text));
}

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

ShownText numberCell(const xlsx::CellRecord& cell, const xlsx::CellNumberFormat& format,
                     bool date1904) {
  const std::string stored(cell.text);
  if (stored.empty()) return textUnder(stored, format);
  if (!isPlainNumber(stored)) {
    if (mayReadAsOddNumber(stored)) return notKnown("the stored value " + stored);
    return textUnder(stored, format);
  }
  const double value = std::strtod(stored.c_str(), nullptr);
  Result<std::string> text = xlsx::predictShownText(value, format, date1904);
  ShownText shown = text ? known(text.value()) : notKnown(text.error());
  shown.number = value;
  return shown;
}

}  // namespace

ShownText predictShownText(const xlsx::CellRecord& cell, const WorkbookShowing& showing) {
  if (cell.facts.spaced) return notKnown("the stored value has white space around it");
  if (cell.facts.runsDropped) return notKnown("an inline string with both a plain text and runs");
  xlsx::CellNumberFormat format;
  if (std::optional<std::string> problem = resolveFormat(cell, showing, format)) {
    return notKnown(*problem);
  }
  ShownText shown;
  switch (cell.facts.type) {
    case StoredType::kBoolean:
      if (cell.text == "1") return known("TRUE");
      if (cell.text == "0") return known("FALSE");
      shown = textUnder(std::string(cell.text), format);
      break;
    case StoredType::kDate:
      return notKnown("a date stored as text (t=\"d\")");
    case StoredType::kFormulaString:
      shown = known(std::string(cell.text));
      break;
    case StoredType::kSharedString:
    case StoredType::kInlineString:
      if (hasEscape(cell.text)) return notKnown("an _xHHHH_ escape in the text");
      shown = textUnder(std::string(cell.text), format);
      break;
    case StoredType::kError:
      shown = textUnder(std::string(cell.text), format);
      break;
    case StoredType::kNumber:
      shown = numberCell(cell, format, showing.date1904);
      break;
  }
  shown.storedText = std::string(cell.text);
  shown.format = format;
  return shown;
}

}  // namespace sheetgen::check
