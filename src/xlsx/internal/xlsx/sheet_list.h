// The sheet list of the workbook part: each sheet's name and relationship id, in tab order; and
// the workbook's date system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

struct SheetListEntry {
  std::string name;            // as stored, character references resolved, not trimmed
  std::string relationshipId;  // the id attribute in the relationships namespace
};

struct SheetList {
  std::vector<SheetListEntry> sheets;
  // The date1904 attribute of workbookPr as written, when there is one.
  std::optional<std::string> date1904;
};

Result<SheetList> parseSheetList(const ZipArchive& archive, std::uint64_t index);

}  // namespace sheetgen::xlsx
