#include "check/quick_judge.h"

#include <cstdint>

#include "check/runtime_rules.h"

namespace sheetgen::check {
namespace {

using xlsx::StoredType;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An integer the runtime parses for the kind: digits, a "-" for a signed kind, in range.
bool integerLoads(GoKind kind, std::string_view s) {
  const bool negative = s.starts_with('-');
  if (negative && !isSignedKind(kind)) return false;
  if (negative) s.remove_prefix(1);
  if (s.empty() || s.size() > 18) return false;  // 18 digits cannot overflow the arithmetic
  std::uint64_t value = 0;
  for (const char c : s) {
    if (!isDigit(c)) return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value <= integerLimit(kind, negative);
}

// A decimal that no float kind finds out of range: "-", digits and at most one point.
bool floatLoads(std::string_view s) {
  if (s.starts_with('-')) s.remove_prefix(1);
  if (s.size() > 30) return false;  // below 1e30: neither float32 nor float64 overflows
  bool digit = false, point = false;
  for (const char c : s) {
    if (c == '.' && !point) {
      point = true;
    } else if (isDigit(c)) {
      digit = true;
    } else {
      return false;
    }
  }
  return digit;
}

// Whether `first` occurs followed by `second` (or alone, when second is 0).
bool holds(std::string_view s, char first, char second) {
  for (std::size_t at = s.find(first); at != std::string_view::npos; at = s.find(first, at + 1)) {
    if (second == '\0' || (at + 1 < s.size() && s[at + 1] == second)) return true;
  }
  return false;
}

// A text that no string rule looks at twice: no "#" (formula errors), no "E+" (the exponent
// form of a long number) and no "_x" (the library's escapes).
bool plainText(std::string_view s) {
  return !holds(s, '#', '\0') && !holds(s, 'E', '+') && !holds(s, '_', 'x');
}

// One text of a scalar kind that the runtime loads as it is: numbers by their digits, and a
// string whole (its element texts are parts of a plain text).
bool valueLoads(GoKind kind, std::string_view s) {
  if (isIntegerKind(kind)) return integerLoads(kind, s);
  if (kind == GoKind::Float32 || kind == GoKind::Float64) return floatLoads(s);
  return kind == GoKind::String;
}

bool listLoads(GoKind element, std::string_view s) {
  while (true) {
    const std::size_t comma = s.find(',');
    if (!valueLoads(element, s.substr(0, comma))) return false;
    if (comma == std::string_view::npos) return true;
    s.remove_prefix(comma + 1);
  }
}

// The shown text of a stored cell when the library shows it as stored.
std::optional<std::string_view> shownAsStored(const xlsx::CellRecord& cell,
                                              const WorkbookShowing& showing) {
  const xlsx::CellFacts& facts = cell.facts;
  if (facts.spaced || facts.runsDropped || facts.storedApart || facts.styleInvalid || facts.formula) {
    return std::nullopt;
  }
  const StyleShowing& style =
      facts.style == 0 ? ShownText::unformatted() : showing.style(facts.style);
  if (style.problem) return std::nullopt;
  switch (facts.type) {
    case StoredType::kNumber:
      if (cell.text.size() > style.numberAsStoredUpTo || !numberShowsAsStored(cell.text)) {
        return std::nullopt;
      }
      return cell.text;
    case StoredType::kSharedString:
    case StoredType::kInlineString:
      // An escape in the text is ruled out with the string kinds' look at it (plainText): the
      // number kinds take digits alone.
      if (!style.textAsStored) return std::nullopt;
      return cell.text;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::string_view> quickLoads(const FieldKind& kind, const xlsx::CellRecord* cell,
                                           const WorkbookShowing& showing) {
  const bool list = kind.shape == Shape::List && !kind.element.unmarshalsText;
  if (kind.shape != Shape::Scalar && !list) return std::nullopt;
  if (cell == nullptr) return std::string_view();  // the zero value, or an empty list
  const std::optional<std::string_view> text = shownAsStored(*cell, showing);
  if (!text || text->empty()) return std::nullopt;
  const GoKind valueKind = list ? kind.element.kind : kind.kind;
  if (valueKind == GoKind::String && !plainText(*text)) return std::nullopt;
  if (list) return listLoads(kind.element.kind, *text) ? text : std::nullopt;
  return valueLoads(kind.kind, *text) ? text : std::nullopt;
}

}  // namespace sheetgen::check
