// How a cell's stored type (its t attribute) turns the stored value into the cell's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "xlsx/cell_facts.h"
#include "xlsx/shared_strings.h"

namespace sheetgen::xlsx {

enum class CellType : std::uint8_t {
  kValue,         // none, "n", "b", "d", "e", "str": the stored value, trimmed
  kSharedString,  // "s": the stored value is a shared-string item number
  kInlineString,  // "inlineStr": the text of the inline-string element
};

// The type named by a t attribute (nullptr when absent); nothing for an unknown type.
std::optional<CellType> parseCellType(std::optional<std::string_view> attribute);

// How a cell is stored, by its t attribute; REQUIRES: parseCellType accepted the attribute.
StoredType storedTypeOf(std::optional<std::string_view> attribute);

// The s attribute as a cell format index, or nothing when it is not a whole number that fits
// 32 bits (surrounding white space allowed, as spreadsheet libraries read it).
std::optional<std::uint32_t> parseStyleIndex(std::string_view attribute);

// The shared-string item that a non-empty, trimmed stored value names, or the fault's text.
Result<std::uint32_t> sharedStringItem(std::string_view value, const SharedStrings* table);

// An inline string's text: its plain text trimmed when that is not empty, else its runs joined.
std::string_view inlineStringText(std::string_view plain, std::string_view runs);

}  // namespace sheetgen::xlsx
