// The dump tool's text form, for people and for git's textconv: one line per row that has a
// non-empty cell,
//   [FILE:]SHEET:ROW<tab>A<tab>B<tab>...
// ROW as spreadsheets number it (from 1), then the row's cells from column A up to its last
// non-empty one, each after one tab, so an empty cell keeps its place as an empty field. In the
// sheet name and the cells a backslash is written \\, a tab \t, a line feed \n and a carriage
// return \r, so that a row stays one line and its fields stay apart.
#pragma once

#include <string>
#include <string_view>

#include "stdout_writer.h"
#include "xlsx/workbook.h"

namespace sheetgen::tools {

// Appends `text` with backslash, tab, line feed and carriage return escaped as above.
void appendTextField(std::string& out, std::string_view text);

// Writes the lines of one worksheet; `prefix` (the file name and a colon, or empty) starts each.
void dumpSheetText(StdoutWriter& out, std::string_view prefix, const xlsx::Worksheet& sheet);

}  // namespace sheetgen::tools
