// Builds .xlsx workbooks in code so that every test shows its own input.
//
//   XlsxBuilder()
//       .sheet("item", grid({{"int", "string"}, {"id", ""}, {"id", "name"}, {"all", "s"}}))
//       .writeTo(dir / "items.xlsx");
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/zip_writer.h"

namespace sheetgen::testing {

// "A1"-style reference of a zero-based row and column.
std::string cellRef(std::uint64_t row, std::uint64_t col);

// XML-escapes text for element content or attribute values.
std::string xmlEscape(const std::string& text);

// The inner XML of a <worksheet>: a <sheetData> with one inline-string cell per non-empty text.
std::string grid(const std::vector<std::vector<std::string>>& rows);

// One <row> (`row` counts from 1) of inline-string cells, one per non-empty text, for a
// worksheet whose other rows are written as XML.
std::string textRow(int row, const std::vector<std::string>& texts);

class XlsxBuilder {
 public:
  // A worksheet whose part holds `body` inside <worksheet ...>...</worksheet>.
  XlsxBuilder& sheet(const std::string& name, const std::string& body,
                     const std::string& state = "");
  // A worksheet whose part is exactly `xml`.
  XlsxBuilder& rawSheet(const std::string& name, const std::string& xml);
  // A chart sheet: listed in the sheet list, but no worksheet.
  XlsxBuilder& chartSheet(const std::string& name);
  // A shared-string table of plain items.
  XlsxBuilder& sharedStrings(const std::vector<std::string>& items);
  // A shared-string table whose part is exactly `xml`.
  XlsxBuilder& rawSharedStrings(const std::string& xml);
  // Adds or replaces any part by name (e.g. to corrupt xl/workbook.xml).
  XlsxBuilder& part(const std::string& name, const std::string& data);
  // Leaves a part out of the archive.
  XlsxBuilder& without(const std::string& name);
  // Stores every part with this compression method (0 stored, 8 deflated).
  XlsxBuilder& method(std::uint16_t m);

  std::vector<ZipEntry> entries() const;
  std::string bytes() const;
  void writeTo(const std::filesystem::path& path) const;

 private:
  struct Sheet {
    std::string name, state, partXml;
    bool chart = false;
  };
  std::vector<Sheet> sheets_;
  std::string sharedStringsXml_;
  std::vector<std::pair<std::string, std::string>> overrides_;
  std::vector<std::string> removed_;
  std::uint16_t method_ = 8;
};

// A fresh directory under the system's temporary directory, removed on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // name is UTF-8 (as a narrow path it would be in the ANSI code page on Windows).
  std::filesystem::path operator/(const std::string& name) const {
    return path_ / std::u8string(name.begin(), name.end());
  }

 private:
  std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& data);

}  // namespace sheetgen::testing
