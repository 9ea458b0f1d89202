/*
 * Writes the fixed XML parts of an .xlsx package as strings, each opening with the same
 * declaration. The parts must agree on numbering. Worksheet i is part sheet<i+1>.xml, with sheetId
 * and rId i+1, and styles and shared strings take the two rIds after the last sheet.
 * contentTypesXml, workbookXml and workbookRelsXml therefore need the same sheet count and order.
 */
#include "maker/package_parts.h"

#include "maker/xml_text.h"

namespace bench {
namespace {

constexpr const char* kXmlDecl =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
constexpr const char* kRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr const char* kSmlType = "application/vnd.openxmlformats-officedocument.spreadsheetml.";

// The relationship type is the full URI built from kRelType and a short name such as "worksheet";
// the Id is "rId" plus the number.
void appendRelationship(std::size_t id, const std::string& type, const std::string& target,
                        std::string& out) {
  out += "<Relationship Id=\"rId";
  appendNumber(id, out);
  out += "\" Type=\"";
  out += kRelType;
  out += type;
  out += "\" Target=\"";
  out += target;
  out += "\"/>";
}

}  // namespace

std::string worksheetPartName(std::size_t i) {
  // Example: i 0 gives xl/worksheets/sheet1.xml.
  return "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
}

std::string contentTypesXml(std::size_t sheetCount) {
  std::string out = kXmlDecl;
  out +=
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
  // Override part names carry a leading slash, being absolute package names, whereas .rels targets
  // stay relative.
  auto override = [&out](const std::string& part, const char* type) {
    out += "<Override PartName=\"/" + part + "\" ContentType=\"" + kSmlType + type + "\"/>";
  };
  override("xl/workbook.xml", "sheet.main+xml");
  // Each worksheet needs its own override, since the xml default content type would not mark it as
  // a worksheet.
  for (std::size_t i = 0; i < sheetCount; ++i) override(worksheetPartName(i), "worksheet+xml");
  override("xl/styles.xml", "styles+xml");
  override("xl/sharedStrings.xml", "sharedStrings+xml");
  out += "</Types>";
  return out;
}

std::string rootRelsXml() {
  std::string out = kXmlDecl;
  out += std::string("<Relationships xmlns=\"") + kRelsNs + "\">";
  appendRelationship(1, "officeDocument", "xl/workbook.xml", out);
  out += "</Relationships>";
  return out;
}

std::string workbookXml(const std::vector<std::string>& sheetNames) {
  std::string out = kXmlDecl;
  out +=
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<bookViews><workbookView xWindow=\"0\" yWindow=\"0\" windowWidth=\"28800\" "
      "windowHeight=\"12300\"/></bookViews><sheets>";
  for (std::size_t i = 0; i < sheetNames.size(); ++i) {
    out += "<sheet name=\"";
    // Sheet names are the only text here that comes from outside this file, so only they pass
    // through appendEscaped.
    appendEscaped(sheetNames[i], out);
    out += "\" sheetId=\"";
    // sheetId and r:id both count from 1 in list order, matching workbookRelsXml, so sheet i
    // points to worksheets/sheet<i+1>.xml.
    appendNumber(i + 1, out);
    out += "\" r:id=\"rId";
    appendNumber(i + 1, out);
    out += "\"/>";
  }
  out += "</sheets><calcPr calcId=\"191029\"/></workbook>";
  return out;
}

std::string workbookRelsXml(std::size_t sheetCount) {
  std::string out = kXmlDecl;
  out += std::string("<Relationships xmlns=\"") + kRelsNs + "\">";
  for (std::size_t i = 0; i < sheetCount; ++i) {
    // Targets are relative to xl/, where the workbook part lives.
    appendRelationship(i + 1, "worksheet", "worksheets/sheet" + std::to_string(i + 1) + ".xml",
                       out);
  }
  // With 3 sheets, styles is rId4 and shared strings is rId5.
  appendRelationship(sheetCount + 1, "styles", "styles.xml", out);
  appendRelationship(sheetCount + 2, "sharedStrings", "sharedStrings.xml", out);
  out += "</Relationships>";
  return out;
}

std::string stylesXml() {
  std::string out = kXmlDecl;
  // The cellXfs entries are, in order: index 0 plain, index 1 with numFmtId 49 applied, and index
  // 2 using bold font 1. kTextStyle and kHeaderStyle are these indexes, so reordering the entries
  // changes what the cells reference.
  out +=
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/>"
      "<family val=\"2\"/><scheme val=\"minor\"/></font><font><b/><sz val=\"11\"/>"
      "<name val=\"Calibri\"/><family val=\"2\"/><scheme val=\"minor\"/></font></fonts>"
      "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
      "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
      "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
      "</cellStyleXfs><cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
      "borderId=\"0\" xfId=\"0\"/><xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
      "xfId=\"0\" applyNumberFormat=\"1\"/><xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" "
      "borderId=\"0\" xfId=\"0\" applyFont=\"1\"/></cellXfs><cellStyles count=\"1\"><cellStyle "
      "name=\"Normal\" "
      "xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";
  return out;
}

}  // namespace bench
