// The dump tool's JSON form, one line per worksheet:
//   {"file":F,"sheet":NAME,"maxRow":R,"maxCol":C,"cells":[[row,col,TEXT],...]}
// listing every cell whose text is not empty, row-major, with zero-based positions (A1 is 0,0);
// the extents count from A1. A workbook that cannot be opened gives {"file":F,"error":TEXT}.
#pragma once

#include <string_view>

#include "stdout_writer.h"
#include "xlsx/workbook.h"

namespace sheetgen::tools {

void dumpSheetJson(StdoutWriter& out, std::string_view file, const xlsx::Worksheet& sheet);

void dumpErrorJson(StdoutWriter& out, std::string_view file, std::string_view error);

}  // namespace sheetgen::tools
