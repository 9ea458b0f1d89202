// The data rows of one worksheet, judged as Start would load them: the rows it takes (a row is
// a record when a field's column holds more than spaces), and in them every field's cell.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/shown_text.h"
#include "check/type_resolution.h"
#include "xlsx/workbook.h"

namespace sheetgen::check {

// One field of the worksheet's struct and the column it is read from.
struct DataColumn {
  std::uint64_t column = 0;  // zero-based
  std::string field;         // the name cell
  std::string type;          // the type cell
  FieldKind kind;            // Shape::Unknown: its cells are not judged
};

struct DataSheet {
  std::string file;   // the workbook's path
  std::string sheet;  // the worksheet's name
  std::vector<DataColumn> columns;
  const WorkbookShowing* showing = nullptr;  // REQUIRES: live during checkDataRows
};

// Reports each refused or differing cell as it meets it, and once per column the cells it could
// not judge. Returns the number of cells judged.
// REQUIRES: the data rows start below the four descriptor rows.
std::uint64_t checkDataRows(const xlsx::Worksheet& worksheet, const DataSheet& sheet,
                            const std::function<void(const Finding&)>& report);

}  // namespace sheetgen::check
