/*
 * Builds a minimal .xlsx package as named string parts and hands them to buildZip. XlsxBuilder
 * only records sheets, shared strings, overrides, removals and a compression method. entries()
 * then assembles content types, root rels, one worksheet or chart-sheet part per sheet with
 * matching relationships, the optional shared-string table, workbook rels and the workbook's sheet
 * list. It applies overrides by name and drops removed names last. The free helpers write cell
 * references and inline-string sheet XML, and TempDir and the file helpers give tests a scratch
 * directory.
 */
#include "support/xlsx_builder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace sheetgen::testing {
namespace {

constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPkgRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// Only the .rels and .xml extensions and the workbook override are declared; worksheet,
// chart-sheet and shared-string parts fall under the xml default.
std::string contentTypes() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+"
         "xml\"/>"
         "</Types>";
}

std::string rootRels() {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") +
         "<Relationships xmlns=\"" + kPkgRelNs + "\"><Relationship Id=\"rId1\" Type=\"" + kRelNs +
         "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

}  // namespace

// Bijective base 26: col 0 gives A, col 25 gives Z, col 26 gives AA. Tracing col 27: c=28 gives
// 27%26=1, so 'B', then c=27/26=1 gives 0%26=0, so 'A' in front, then c=0 stops; with row 0 the
// result is AB1.
std::string cellRef(std::uint64_t row, std::uint64_t col) {
  std::string letters;
  for (std::uint64_t c = col + 1; c > 0; c = (c - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  }
  return letters + std::to_string(row + 1);
}

// Quotes and angle brackets are escaped so the result fits both element content and double-quoted
// attributes; a carriage return becomes a character reference because XML line-end handling would
// otherwise turn it into a line feed. Apostrophes pass unchanged.
std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out.push_back(ch);
    }
  }
  return out;
}

// `row` counts from 1, so cellRef gets row - 1; an empty text leaves its column with no cell at
// all rather than an empty one. Unlike grid, the <t> carries no xml:space attribute.
std::string textRow(int row, const std::vector<std::string>& texts) {
  std::string xml = "<row r=\"" + std::to_string(row) + "\">";
  for (std::size_t c = 0; c < texts.size(); ++c) {
    if (texts[c].empty()) continue;
    xml += "<c r=\"" + cellRef(row - 1, c) + "\" t=\"inlineStr\"><is><t>" + xmlEscape(texts[c]) +
           "</t></is></c>";
  }
  return xml + "</row>";
}

// Input row r becomes <row r="r+1">, and every row is written even when all its texts are empty,
// so sheet row numbers stay aligned with vector indexes; xml:space="preserve" keeps leading and
// trailing spaces.
std::string grid(const std::vector<std::vector<std::string>>& rows) {
  std::string xml = "<sheetData>";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    xml += "<row r=\"" + std::to_string(r + 1) + "\">";
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c].empty()) continue;
      xml += "<c r=\"" + cellRef(r, c) + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
             xmlEscape(rows[r][c]) + "</t></is></c>";
    }
    xml += "</row>";
  }
  return xml + "</sheetData>";
}

// When `state` is non-empty, entries() writes it as the state attribute of this sheet in the
// workbook's sheet list.
XlsxBuilder& XlsxBuilder::sheet(const std::string& name, const std::string& body,
                                const std::string& state) {
  std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") +
                    "<worksheet xmlns=\"" + kMainNs + "\" xmlns:r=\"" + kRelNs + "\">" + body +
                    "</worksheet>";
  sheets_.push_back({name, state, xml, false});
  return *this;
}

// The xml becomes the part unchanged, with no wrapper, and the sheet has no state.
XlsxBuilder& XlsxBuilder::rawSheet(const std::string& name, const std::string& xml) {
  sheets_.push_back({name, "", xml, false});
  return *this;
}

// A chart sheet keeps no XML; entries() writes an empty chartsheet part for it.
XlsxBuilder& XlsxBuilder::chartSheet(const std::string& name) {
  sheets_.push_back({name, "", "", true});
  return *this;
}

// count and uniqueCount are both the item count; whichever of this and rawSharedStrings is called
// last decides the part.
XlsxBuilder& XlsxBuilder::sharedStrings(const std::vector<std::string>& items) {
  std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") +
                    "<sst xmlns=\"" + kMainNs + "\" count=\"" + std::to_string(items.size()) +
                    "\" uniqueCount=\"" + std::to_string(items.size()) + "\">";
  for (const std::string& s : items)
    xml += "<si><t xml:space=\"preserve\">" + xmlEscape(s) + "</t></si>";
  sharedStringsXml_ = xml + "</sst>";
  return *this;
}

// An empty xml means entries() writes no shared-string part and no relationship to one.
XlsxBuilder& XlsxBuilder::rawSharedStrings(const std::string& xml) {
  sharedStringsXml_ = xml;
  return *this;
}

// Overrides are applied in call order once the generated parts exist, so a later call on the same
// name replaces an earlier one's data.
XlsxBuilder& XlsxBuilder::part(const std::string& name, const std::string& data) {
  overrides_.emplace_back(name, data);
  return *this;
}

// Removal is checked after overrides, so a part that is both overridden and removed is left out.
XlsxBuilder& XlsxBuilder::without(const std::string& name) {
  removed_.push_back(name);
  return *this;
}

// Applies to every entry, the generated ones included.
XlsxBuilder& XlsxBuilder::method(std::uint16_t m) {
  method_ = m;
  return *this;
}

std::vector<ZipEntry> XlsxBuilder::entries() const {
  std::vector<std::pair<std::string, std::string>> parts;
  parts.emplace_back("[Content_Types].xml", contentTypes());
  parts.emplace_back("_rels/.rels", rootRels());

  std::string sheetList, rels;
  rels = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") +
         "<Relationships xmlns=\"" + kPkgRelNs + "\">";
  // Worksheets and chart sheets are numbered separately for their part names, while rId and
  // sheetId follow the position i + 1 across all sheets; e.g. chart, worksheet gives
  // chartsheets/sheet1.xml as rId1 and worksheets/sheet1.xml as rId2.
  int worksheetNo = 0, chartNo = 0;
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    const Sheet& s = sheets_[i];
    std::string rid = "rId" + std::to_string(i + 1);
    sheetList += "<sheet name=\"" + xmlEscape(s.name) + "\" sheetId=\"" + std::to_string(i + 1) +
                 "\"" + (s.state.empty() ? "" : " state=\"" + s.state + "\"") + " r:id=\"" + rid +
                 "\"/>";
    if (s.chart) {
      std::string target = "chartsheets/sheet" + std::to_string(++chartNo) + ".xml";
      rels += "<Relationship Id=\"" + rid + "\" Type=\"" + kRelNs + "/chartsheet\" Target=\"" +
              target + "\"/>";
      parts.emplace_back("xl/" + target,
                         std::string("<chartsheet xmlns=\"") + kMainNs + "\"></chartsheet>");
    } else {
      std::string target = "worksheets/sheet" + std::to_string(++worksheetNo) + ".xml";
      rels += "<Relationship Id=\"" + rid + "\" Type=\"" + kRelNs + "/worksheet\" Target=\"" +
              target + "\"/>";
      parts.emplace_back("xl/" + target, s.partXml);
    }
  }
  // Shared strings get the fixed id rIdSst, which cannot clash with the numbered rIdN ids.
  if (!sharedStringsXml_.empty()) {
    rels += "<Relationship Id=\"rIdSst\" Type=\"" + std::string(kRelNs) +
            "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    parts.emplace_back("xl/sharedStrings.xml", sharedStringsXml_);
  }
  rels += "</Relationships>";
  parts.emplace_back("xl/_rels/workbook.xml.rels", rels);
  // The workbook comes after the sheet loop because its sheet list needs every sheet.
  parts.emplace_back(
      "xl/workbook.xml",
      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") +
          "<workbook xmlns=\"" + kMainNs + "\" xmlns:r=\"" + kRelNs + "\"><sheets>" + sheetList +
          "</sheets></workbook>");

  // A name matching a generated part replaces its data in place, keeping its position in the
  // archive; an unknown name is appended at the end.
  for (const auto& [name, data] : overrides_) {
    auto it =
        std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.first == name; });
    if (it != parts.end()) {
      it->second = data;
    } else {
      parts.emplace_back(name, data);
    }
  }
  std::vector<ZipEntry> out;
  for (const auto& [name, data] : parts) {
    // Exact name comparison: a removed name that matches nothing has no effect.
    if (std::find(removed_.begin(), removed_.end(), name) != removed_.end()) continue;
    // corruptCrc is false here and the other ZipEntry fields keep their defaults.
    out.push_back({name, data, method_, false});
  }
  return out;
}

std::string XlsxBuilder::bytes() const { return buildZip(entries()); }

void XlsxBuilder::writeTo(const std::filesystem::path& path) const { writeFile(path, bytes()); }

// A new directory of a random name: create_directory says whether it made it or found it.
TempDir::TempDir() {
  // Two random numbers form the name; an existing name makes another attempt, and after 100
  // clashes the constructor throws.
  std::random_device random;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        base / ("sheetgen_test_" + std::to_string(random()) + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner permissions are added back on the directory itself so remove_all can enter it even if a
  // test took them away; both calls report failure through ec instead of throwing from the
  // destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

// Binary mode avoids newline translation; a file that cannot be opened yields an empty string
// rather than an error.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const std::filesystem::path& path, const std::string& data) {
  // trunc drops any earlier content; the stream state is checked after the write, so a failure to
  // open or to write throws.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace sheetgen::testing
