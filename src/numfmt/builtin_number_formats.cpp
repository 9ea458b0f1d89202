// The built-in number formats: ids a workbook's styles may name without declaring a code, and the
// format a cell's style resolves to.
#include <algorithm>
#include <iterator>

#include "numfmt/number_format.h"

namespace sheetgen::numfmt {
namespace {

using C = NumberFormatClass;

// Codes as excelize v2.9.0 holds them (its builtInNumFmt). The locale-dependent ids follow with
// no code: Excel fills them from the locale, excelize with default options does not know them.
constexpr BuiltinNumberFormat kBuiltins[] = {
    {0, "general", C::kGeneral, true},
    {1, "0", C::kInteger, true},
    {2, "0.00", C::kDecimal, true},
    {3, "#,##0", C::kThousands, true},
    {4, "#,##0.00", C::kThousands, true},
    {5, "", C::kCurrency, false},
    {6, "", C::kCurrency, false},
    {7, "", C::kCurrency, false},
    {8, "", C::kCurrency, false},
    {9, "0%", C::kPercent, true},
    {10, "0.00%", C::kPercent, true},
    {11, "0.00E+00", C::kScientific, true},
    {12, "# ?/?", C::kFraction, true},
    {13, "# ?\?/??", C::kFraction, true},
    {14, "mm-dd-yy", C::kDateTime, true},
    {15, "d-mmm-yy", C::kDateTime, true},
    {16, "d-mmm", C::kDateTime, true},
    {17, "mmm-yy", C::kDateTime, true},
    {18, "h:mm AM/PM", C::kDateTime, true},
    {19, "h:mm:ss AM/PM", C::kDateTime, true},
    {20, "hh:mm", C::kDateTime, true},
    {21, "hh:mm:ss", C::kDateTime, true},
    {22, "m/d/yy hh:mm", C::kDateTime, true},
    {27, "", C::kDateTime, false},
    {28, "", C::kDateTime, false},
    {29, "", C::kDateTime, false},
    {30, "", C::kDateTime, false},
    {31, "", C::kDateTime, false},
    {32, "", C::kDateTime, false},
    {33, "", C::kDateTime, false},
    {34, "", C::kDateTime, false},
    {35, "", C::kDateTime, false},
    {36, "", C::kDateTime, false},
    {37, "#,##0 ;(#,##0)", C::kThousands, true},
    {38, "#,##0 ;[red](#,##0)", C::kThousands, true},
    {39, "#,##0.00 ;(#,##0.00)", C::kThousands, true},
    {40, "#,##0.00 ;[red](#,##0.00)", C::kThousands, true},
    {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", C::kThousands, true},
    {42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)", C::kCurrency, true},
    {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", C::kThousands, true},
    {44, "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)", C::kCurrency,
     true},
    {45, "mm:ss", C::kDateTime, true},
    {46, "[h]:mm:ss", C::kElapsedTime, true},
    {47, "mm:ss.0", C::kDateTime, true},
    {48, "##0.0E+0", C::kScientific, true},
    {49, "@", C::kText, true},
    {50, "", C::kDateTime, false},
    {51, "", C::kDateTime, false},
    {52, "", C::kDateTime, false},
    {53, "", C::kDateTime, false},
    {54, "", C::kDateTime, false},
    {55, "", C::kDateTime, false},
    {56, "", C::kDateTime, false},
    {57, "", C::kDateTime, false},
    {58, "", C::kDateTime, false},
    {59, "", C::kInteger, false},
    {60, "", C::kDecimal, false},
    {61, "", C::kThousands, false},
    {62, "", C::kThousands, false},
    {67, "", C::kPercent, false},
    {68, "", C::kPercent, false},
    {69, "", C::kFraction, false},
    {70, "", C::kFraction, false},
    {71, "", C::kDateTime, false},
    {72, "", C::kDateTime, false},
    {73, "", C::kDateTime, false},
    {74, "", C::kDateTime, false},
    {75, "", C::kDateTime, false},
    {76, "", C::kDateTime, false},
    {77, "", C::kDateTime, false},
    {78, "", C::kDateTime, false},
    {79, "", C::kElapsedTime, false},
    {80, "", C::kDateTime, false},
    {81, "", C::kDateTime, false},
};

}  // namespace

// The binary search relies on kBuiltins staying ascending by id. An id in a gap, such as 23, lands
// on 27 and is refused by the id test, giving nullptr. An id past 81 ends at the table's end,
// which also gives nullptr.
const BuiltinNumberFormat* findBuiltinNumberFormat(std::uint32_t id) {
  auto found = std::lower_bound(
      std::begin(kBuiltins), std::end(kBuiltins), id,
      [](const BuiltinNumberFormat& entry, std::uint32_t wanted) { return entry.id < wanted; });
  return found != std::end(kBuiltins) && found->id == id ? found : nullptr;
}

// A custom code, when given, wins even over a built-in id and is returned as it stands. Without
// one, an id missing from the table, such as 100, yields a default-constructed CellNumberFormat.
// So does an id whose entry has no code for excelize, such as 5 or 27. For example, id 14 yields
// true, 14 and "mm-dd-yy", while id 0 yields "general".
CellNumberFormat resolveNumberFormat(std::uint32_t id, const std::string* customCode) {
  if (customCode != nullptr) return {true, id, *customCode};
  const BuiltinNumberFormat* builtin = findBuiltinNumberFormat(id);
  // A default-constructed result stands for a format excelize does not apply. Callers may tell it
  // apart by its first member, which the other returns set to true.
  if (builtin == nullptr || !builtin->appliedByExcelize) return {};
  return {true, id, std::string(builtin->code)};
}

}  // namespace sheetgen::numfmt
