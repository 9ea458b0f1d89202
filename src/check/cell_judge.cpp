#include "check/cell_judge.h"

#include <cmath>
#include <cstdlib>

#include "check/runtime_rules.h"

namespace sheetgen::check {
namespace {

using numfmt::NumberFormatClass;

bool isFloatKind(GoKind k) { return k == GoKind::Float32 || k == GoKind::Float64; }

// The significant digits of an integer text ("-000123" gives "123"); empty when the text is not
// a plain integer.
std::string integerDigits(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return "";
  const std::size_t first = text.find_first_not_of('0');
  return first == std::string_view::npos ? "0" : std::string(text.substr(first));
}

// A date format that spreadsheet programs show in the reader's locale: a built-in id, or a code
// with a locale tag.
bool isBuiltinDate(const ShownText& shown) {
  return shown.formatClass == NumberFormatClass::kDateTime &&
         (shown.style->format.id < 164 || shown.style->format.code.find("[$-") != std::string::npos);
}

CellJudgement differs(CellJudgement j, FindingClass kind, std::string reason) {
  j.verdict = CellVerdict::kDiffers;
  j.differs = kind;
  j.reason = std::move(reason);
  return j;
}

// A number of 16 or more digits whose digits the loaded value does not keep.
bool losesLongDigits(const ShownText& shown, std::string_view loaded) {
  const std::string held = integerDigits(shown.storedText);
  return held.size() > 15 && integerDigits(loaded) != held;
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
  const bool stringField = kind.shape == Shape::Scalar && kind.kind == GoKind::String;
  const std::string unquoted = stringField ? shown.text
                               : j.value.size() >= 2 && j.value.front() == '"'
                                   ? j.value.substr(1, j.value.size() - 2)
                                   : j.value;
  if (kind.shape == Shape::Scalar && (isIntegerKind(kind.kind) || kind.kind == GoKind::String) &&
      losesLongDigits(shown, unquoted)) {
    return differs(std::move(j), FindingClass::kLongNumber,
                   "a number cell keeps 15 significant digits");
  }
  if (kind.shape == Shape::Scalar && kind.kind == GoKind::String && isBuiltinDate(shown)) {
    return differs(std::move(j), FindingClass::kDateAsString,
                   "a built-in date format, which spreadsheet programs show in the reader's locale");
  }
  const bool numeric = kind.shape == Shape::Scalar && (isIntegerKind(kind.kind) || isFloatKind(kind.kind));
  if (numeric && format != NumberFormatClass::kGeneral && shown.number) {
    const double loaded = std::strtod(unquoted.c_str(), nullptr);
    const double held = kind.kind == GoKind::Float32 ? static_cast<float>(*shown.number) : *shown.number;
    if (loaded != held) {
      const bool dated =
          format == NumberFormatClass::kDateTime || format == NumberFormatClass::kElapsedTime;
      return differs(std::move(j), FindingClass::kRounded,
                     dated ? "the date or time format shows another number than the cell holds"
                           : "the number format rounds the value the cell holds");
    }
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
  if (cell.facts.formula && cell.text.empty()) {
    return differs(std::move(j), FindingClass::kFormulaWithoutValue,
                   "a formula without a cached value loads as the zero value");
  }
  if (j.shown.number) return judgeNumber(kind, std::move(j));
  return j;
}

}  // namespace sheetgen::check
