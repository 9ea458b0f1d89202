/*
 * Builds a worksheet part as one growing string: the constructor writes the head and the
 * dimension, then callers alternate beginRow, any number of cells, and endRow, and finish closes
 * the document and hands it out. Each cell method writes its reference from the current row and a
 * column, and counts one more cell.
 */
#include "maker/worksheet_xml.h"

#include "maker/xml_text.h"

namespace bench {

WorksheetXml::WorksheetXml(std::uint32_t rows, std::uint32_t cols, bool selected) {
  xml_ =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<dimension ref=\"A1:";
  // The last cell of the used range: cols = 3 and rows = 10 give "A1:C10".
  appendCellRef(cols - 1, rows, xml_);
  xml_ += "\"/><sheetViews><sheetView ";
  if (selected) xml_ += "tabSelected=\"1\" ";
  xml_ +=
      "workbookViewId=\"0\"/></sheetViews>"
      "<sheetFormatPr defaultRowHeight=\"15\"/><sheetData>";
  // Made once for all rows; the leading quote closes the r attribute that beginRow leaves open.
  spans_ = "\" spans=\"1:";
  appendNumber(cols, spans_);
  spans_ += "\">";
}

void WorksheetXml::beginRow(std::uint32_t row) {
  // Kept so that each cell's reference names the current row.
  row_ = row;
  xml_ += "<row r=\"";
  appendNumber(row, xml_);
  xml_ += spans_;
}

void WorksheetXml::beginCell(std::uint32_t col, int style) {
  ++cells_;
  xml_ += "<c r=\"";
  appendCellRef(col, row_, xml_);
  // Leaves the last attribute unclosed; numberCell and stringCell close it and add the value.
  if (style != 0) {
    xml_ += "\" s=\"";
    appendNumber(static_cast<std::uint64_t>(style), xml_);
  }
}

void WorksheetXml::numberCell(std::uint32_t col, std::string_view value, int style) {
  beginCell(col, style);
  xml_ += "\"><v>";
  xml_ += value;
  xml_ += "</v></c>";
}

void WorksheetXml::stringCell(std::uint32_t col, std::uint32_t sharedIndex, int style) {
  beginCell(col, style);
  xml_ += "\" t=\"s\"><v>";
  appendNumber(sharedIndex, xml_);
  xml_ += "</v></c>";
}

void WorksheetXml::endRow() { xml_ += "</row>"; }

std::string WorksheetXml::finish() {
  xml_ +=
      "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
      "header=\"0.3\" footer=\"0.3\"/></worksheet>";
  // Moves the text out, so a second call or any further write starts from an empty string.
  return std::move(xml_);
}

}  // namespace bench
