/*
 * Interprets a cell's type, style and shared-string attributes: which types are read as values or
 * as string references, the stored type, the style index, and the shared-string index checked
 * against the table, with a message for each way it can fail.
 */
#include "xlsx/cell_type.h"

#include "xlsx/text_scan.h"

namespace sheetgen::xlsx {

std::optional<CellType> parseCellType(std::optional<std::string_view> attribute) {
  std::string_view t = attribute.value_or(std::string_view());
  // A missing or empty type counts as a value; any type not known here gives nullopt.
  if (t.empty() || t == "n" || t == "b" || t == "d" || t == "e" || t == "str") {
    return CellType::kValue;
  }
  if (t == "s") return CellType::kSharedString;
  if (t == "inlineStr") return CellType::kInlineString;
  return std::nullopt;
}

StoredType storedTypeOf(std::optional<std::string_view> attribute) {
  std::string_view t = attribute.value_or(std::string_view());
  if (t == "s") return StoredType::kSharedString;
  if (t == "inlineStr") return StoredType::kInlineString;
  if (t == "str") return StoredType::kFormulaString;
  if (t == "b") return StoredType::kBoolean;
  if (t == "d") return StoredType::kDate;
  if (t == "e") return StoredType::kError;
  // Any type not listed, including a missing one, is stored as a number.
  return StoredType::kNumber;
}

std::optional<std::uint32_t> parseStyleIndex(std::string_view attribute) {
  std::string_view digits = trimXmlSpace(attribute);
  // Surrounding XML space and one leading plus sign are allowed, so " +7 " gives 7; values above
  // UINT32_MAX are refused.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::optional<std::uint64_t> index = parseDigits(digits);
  if (!index || *index > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(*index);
}

Result<std::uint32_t> sharedStringItem(std::string_view value, const SharedStrings* table) {
  using R = Result<std::uint32_t>;
  std::optional<std::uint64_t> index = parseDigits(value);
  // The common case, an index within the table, returns before any message text is built.
  if (index && table != nullptr && *index < table->size()) {
    return R::success(static_cast<std::uint32_t>(*index));
  }
  std::string shown(value);
  // Text holding a non-digit is an invalid index; digits too many to count fall through to the
  // out-of-range message instead.
  if (!index && value.find_first_not_of("0123456789") != std::string_view::npos) {
    return R::failure("invalid shared string index " + quoted(value));
  }
  if (table == nullptr) {
    return R::failure("shared string index " + shown +
                      " but the workbook has no shared-string table");
  }
  if (!index || *index >= table->size()) {  // no index here: too many digits to count
    return R::failure("shared string index " + shown + " out of range (table has " +
                      std::to_string(table->size()) + " items)");
  }
  return R::success(static_cast<std::uint32_t>(*index));
}

std::string_view inlineStringText(std::string_view plain, std::string_view runs) {
  // Plain text, trimmed, is used whenever it is not empty; otherwise the run text is used.
  return plain.empty() ? runs : trimXmlSpace(plain);
}

}  // namespace sheetgen::xlsx
