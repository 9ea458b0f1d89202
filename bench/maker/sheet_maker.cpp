/*
 * Writes the worksheets of one workbook and counts their cells, using WorksheetXml for the markup
 * and one shared SharedStrings for every text. A data sheet gets its columns from makeColumns,
 * four descriptor rows from those columns, then data rows whose values appendValue draws. The
 * notes sheet takes a leading run of the vocabulary's notes lines. Everything is drawn from the
 * caller's Prng in call order, so the same seed and the same calls give the same sheets.
 */
#include "maker/sheet_maker.h"

#include <vector>

#include "maker/cell_values.h"
#include "maker/column.h"
#include "maker/package_parts.h"
#include "maker/vocabulary.h"
#include "maker/worksheet_xml.h"

namespace bench {
namespace {

// Rows 1 to 4 hold type, remark, name and side; data starts at row 5.
constexpr std::uint32_t kDescriptorRows = 4;

const std::string& descriptorCell(const Column& c, std::uint32_t row) {
  switch (row) {
    case 0:
      return c.type;
    case 1:
      return c.remark;
    case 2:
      return c.name;
    // Any row past 2 gives the side, though only rows 0 to 3 are asked for.
    default:
      return c.side;
  }
}

void writeDescriptorRows(const std::vector<Column>& columns, SharedStrings& strings,
                         WorksheetXml& sheet) {
  for (std::uint32_t row = 0; row < kDescriptorRows; ++row) {
    sheet.beginRow(row + 1);
    for (std::uint32_t col = 0; col < columns.size(); ++col) {
      sheet.stringCell(col, strings.intern(descriptorCell(columns[col], row)), kHeaderStyle);
    }
    sheet.endRow();
  }
}

void writeDataRow(Prng& prng, const std::vector<Column>& columns, std::uint32_t dataRow,
                  SharedStrings& strings, WorksheetXml& sheet) {
  std::string value;
  // Columns with textFormat take kTextStyle; all others are written with the default format.
  const auto style = [&](std::uint32_t col) { return columns[col].textFormat ? kTextStyle : 0; };
  // One-based, after the descriptor rows: data row 0 is sheet row 5.
  sheet.beginRow(kDescriptorRows + dataRow + 1);
  for (std::uint32_t col = 0; col < columns.size(); ++col) {
    // One buffer serves every cell; intern copies the text, so clearing it here is harmless.
    value.clear();
    switch (appendValue(prng, columns[col], dataRow, value)) {
      // No cell is written, so cellCount counts only cells that hold a value.
      case CellKind::empty:
        break;
      case CellKind::number:
        // The value goes into <v> as it stands, without escaping.
        sheet.numberCell(col, value, style(col));
        break;
      case CellKind::text:
        sheet.stringCell(col, strings.intern(value), style(col));
        break;
    }
  }
  sheet.endRow();
}

}  // namespace

SheetXml dataSheet(Prng& prng, const SheetPlan& plan, SharedStrings& strings, bool selected) {
  const auto columns = makeColumns(prng, static_cast<int>(plan.cols));
  WorksheetXml sheet(plan.rows, plan.cols, selected);
  writeDescriptorRows(columns, strings, sheet);
  // Written as a sum so that rows below four gives no data rows instead of wrapping; rows = 10
  // gives data rows 0 to 5, sheet rows 5 to 10.
  for (std::uint32_t dataRow = 0; dataRow + kDescriptorRows < plan.rows; ++dataRow) {
    writeDataRow(prng, columns, dataRow, strings, sheet);
  }
  const auto cells = sheet.cellCount();
  return {sheet.finish(), cells};
}

SheetXml notesSheet(Prng& prng, SharedStrings& strings, bool selected) {
  const auto lines = vocabulary::notesLines();
  // lines[row] is read for every row below count, so count may not exceed lines.size().
  const auto count = static_cast<std::uint32_t>(prng.between(3, static_cast<int>(lines.size())));
  WorksheetXml sheet(count, 1, selected);
  for (std::uint32_t row = 0; row < count; ++row) {
    sheet.beginRow(row + 1);
    sheet.stringCell(0, strings.intern(lines[row]));
    sheet.endRow();
  }
  const auto cells = sheet.cellCount();
  return {sheet.finish(), cells};
}

}  // namespace bench
