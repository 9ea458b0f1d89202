// Test seam of the worksheet reader: a worksheet part's bytes in memory read as the reader reads
// the part, handed to the XML layer `chunk` bytes at a time, by either way of reading the rows.
// Built from the reader's private headers (src/xlsx/internal).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/result.h"
#include "xlsx/shared_strings.h"
#include "xlsx/worksheet_parser.h"

namespace sheetgen::testing {

// How the rows and cells are read: by the content scanner where it can, or by the XML library
// alone. Both give the same worksheet or the same error.
enum class XmlPath : std::uint8_t { kFast, kLibraryOnly };

// `shared` may be null, as for xlsx::parseWorksheet.
Result<xlsx::ParsedWorksheet> parseWorksheetText(std::string_view xml, std::size_t chunk,
                                                 std::shared_ptr<const xlsx::SharedStrings> shared,
                                                 std::uint64_t keepRows, XmlPath path);

}  // namespace sheetgen::testing
