// The fixed parts of an .xlsx package around its worksheets and shared strings: content types,
// relationships, the workbook's sheet list and a minimal style sheet.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Worksheet i (zero-based) is stored as xl/worksheets/sheet<i+1>.xml with relationship rId<i+1>.
std::string worksheetPartName(std::size_t i);

std::string contentTypesXml(std::size_t sheetCount);
std::string rootRelsXml();
std::string workbookXml(const std::vector<std::string>& sheetNames);
std::string workbookRelsXml(std::size_t sheetCount);
// Cell formats (cellXfs): 0 default, kTextStyle text format "@", kHeaderStyle bold.
inline constexpr int kTextStyle = 1;
inline constexpr int kHeaderStyle = 2;
std::string stylesXml();

}  // namespace bench
