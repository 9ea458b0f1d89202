// The sheet list of the workbook part: each sheet's name and relationship id, in tab order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

struct SheetListEntry {
  std::string name;            // as stored, character references resolved, not trimmed
  std::string relationshipId;  // the id attribute in the relationships namespace
};

Result<std::vector<SheetListEntry>> parseSheetList(const ZipArchive& archive, std::uint64_t index);

}  // namespace sheetgen::xlsx
