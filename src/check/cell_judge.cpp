#include "check/cell_judge.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "check/runtime_rules.h"

namespace sheetgen::check {
namespace {

using numfmt::NumberFormatClass;

bool isFloatKind(GoKind k) { return k == GoKind::Float32 || k == GoKind::Float64; }

// A date format that spreadsheet programs show in the reader's locale or another language: one
// the styles part does not declare (a built-in id, whatever the id), including the locale's own
// ids, which the library shows as the stored number; or one tagged with a language other than
// English (USA).
bool isBuiltinDate(const ShownText& shown) {
  const StyleShowing& style = *shown.style;
  return (shown.formatClass == NumberFormatClass::kDateTime &&
          (style.builtinFormat || style.foreignLanguage)) ||
         style.localeDate;
}

std::string builtinDateReason(const ShownText& shown) {
  if (shown.style->localeDate) {
    return "a date in a locale's built-in format (number format " +
           std::to_string(shown.style->formatId) + "), which the library shows as the stored number";
  }
  return "a built-in date format, which spreadsheet programs show in the reader's locale";
}

CellJudgement differs(CellJudgement j, FindingClass kind, std::string reason) {
  j.verdict = CellVerdict::kDiffers;
  j.differs = kind;
  j.reason = std::move(reason);
  return j;
}

// The one value a number cell gives its field: a scalar's, or a list's single element (a number
// cell shown without a comma is one element). Nothing for a list of another count or of a custom
// element type.
struct OneValue {
  GoKind kind;
  std::string loaded;  // the loaded value's text, unquoted
};

std::string unquote(std::string_view json) {
  if (json.size() >= 2 && json.front() == '"' && json.back() == '"') json = json.substr(1, json.size() - 2);
  return std::string(json);
}

std::optional<OneValue> oneValueOf(const FieldKind& kind, const CellJudgement& j) {
  if (kind.shape == Shape::Scalar) {
    return OneValue{kind.kind, kind.kind == GoKind::String ? j.shown.text : unquote(j.value)};
  }
  if (kind.shape != Shape::List || kind.element.unmarshalsText || j.shown.text.empty() ||
      j.shown.text.find(',') != std::string::npos || j.value.size() < 2) {
    return std::nullopt;
  }
  const std::string_view inside = std::string_view(j.value).substr(1, j.value.size() - 2);
  return OneValue{kind.element.kind, kind.element.kind == GoKind::String ? j.shown.text : unquote(inside)};
}

// Whether a number field's loaded value is the stored one, as that field's type holds it.
bool loadsAsStored(GoKind kind, const std::string& loaded, double stored) {
  const double value = std::strtod(loaded.c_str(), nullptr);
  if (kind == GoKind::Float32) return static_cast<float>(value) == static_cast<float>(stored);
  return value == stored;
}

CellJudgement judgeNumber(const FieldKind& kind, CellJudgement j) {
  const ShownText& shown = j.shown;
  const NumberFormatClass format = shown.formatClass;
  if (format == NumberFormatClass::kBoolean) {
    return differs(std::move(j), FindingClass::kBooleanFormat, "a number shown as TRUE or FALSE");
  }
  if (kind.shape == Shape::List && shown.text.find(',') != std::string::npos &&
      (format == NumberFormatClass::kThousands || format == NumberFormatClass::kCurrency)) {
    return differs(std::move(j), FindingClass::kThousandsInList,
                   "the number shows with thousands separators, which a list reads as elements");
  }
  if (kind.shape == Shape::List && kind.element.kind == GoKind::String && isBuiltinDate(shown)) {
    return differs(std::move(j), FindingClass::kDateAsString, builtinDateReason(shown));
  }
  const std::optional<OneValue> one = oneValueOf(kind, j);
  if (!one) return j;
  // The stored digits of a number of 16 or more digits cannot tell what was typed.
  if ((isIntegerKind(one->kind) || one->kind == GoKind::String) && std::fabs(*shown.number) >= 1e15) {
    return differs(std::move(j), FindingClass::kLongNumber,
                   "a number cell keeps 15 significant digits");
  }
  if (one->kind == GoKind::String && isBuiltinDate(shown)) {
    return differs(std::move(j), FindingClass::kDateAsString, builtinDateReason(shown));
  }
  const bool numeric = isIntegerKind(one->kind) || isFloatKind(one->kind);
  if (numeric && format != NumberFormatClass::kGeneral && !loadsAsStored(one->kind, one->loaded, *shown.number)) {
    const bool dated =
        format == NumberFormatClass::kDateTime || format == NumberFormatClass::kElapsedTime;
    return differs(std::move(j), FindingClass::kRounded,
                   dated ? "the date or time format shows another number than the cell holds"
                         : "the number format rounds the value the cell holds");
  }
  return j;
}

// A cell whose text is not predicted may still be a known trap.
void adviseUnpredicted(const FieldKind& kind, CellJudgement& j) {
  if (!j.shown.number || !j.shown.style->format.applied) return;
  if (j.shown.formatClass == NumberFormatClass::kBoolean) {
    j.advisory = FindingClass::kBooleanFormat;
    j.reason = "a number shown as TRUE or FALSE by number format " +
               std::to_string(j.shown.style->format.id) + " loads as that text, whatever the number";
  } else if (kind.shape == Shape::Scalar && kind.kind == GoKind::String && isBuiltinDate(j.shown)) {
    j.advisory = FindingClass::kDateAsString;
    j.reason = "a date in number format " + std::to_string(j.shown.style->format.id) +
               " loads as the library formats it, not as the spreadsheet shows it in your locale";
  }
}

}  // namespace

CellJudgement judgeCell(const FieldKind& kind, const xlsx::CellRecord& cell,
                        const WorkbookShowing& showing, bool valueText) {
  CellJudgement j;
  j.shown = predictShownText(cell, showing);
  if (!j.shown.known) {
    j.reason = j.shown.reason;
    adviseUnpredicted(kind, j);
    return j;
  }
  CellResult result = convertCell(kind, j.shown.text, valueText);
  switch (result.verdict) {
    case Verdict::Unchecked:
      j.reason = result.reason;
      return j;
    case Verdict::Refused:
      j.verdict = CellVerdict::kRefused;
      j.message = result.message;
      j.reason = result.reason;
      return j;
    case Verdict::Loads:
      j.verdict = CellVerdict::kLoads;
      j.value = std::move(result.value);
      break;
  }
  if (cell.facts.formula && cell.stored.empty()) {
    return differs(std::move(j), FindingClass::kFormulaWithoutValue,
                   "a formula without a cached value loads as the zero value");
  }
  const GoKind valueKind = kind.shape == Shape::List ? kind.element.kind : kind.kind;
  if (cell.facts.type == xlsx::StoredType::kDate && valueKind == GoKind::String &&
      !j.shown.text.empty()) {
    return differs(std::move(j), FindingClass::kDateAsString,
                   "a date stored as text (t=\"d\"), which the library shows as stored, not in "
                   "the cell's format");
  }
  if (j.shown.number) return judgeNumber(kind, std::move(j));
  return j;
}

}  // namespace sheetgen::check
