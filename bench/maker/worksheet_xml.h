// Writes one xl/worksheets/sheetN.xml the way a spreadsheet program lays it out: a dimension,
// then rows with r and spans, cells with r (and s for a cell format other than the default),
// shared-string cells with t="s", numbers untyped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bench {

class WorksheetXml {
 public:
  // `rows` and `cols` give the used range A1 to the last cell, for <dimension>.
  WorksheetXml(std::uint32_t rows, std::uint32_t cols, bool selected);

  void beginRow(std::uint32_t row);  // one-based
  // `style` indexes cellXfs of the style sheet; 0 is the default and is not written.
  void numberCell(std::uint32_t col, std::string_view value, int style = 0);
  void stringCell(std::uint32_t col, std::uint32_t sharedIndex, int style = 0);
  void endRow();

  // The finished part; the writer is spent afterwards.
  std::string finish();

  std::uint64_t cellCount() const { return cells_; }

 private:
  void beginCell(std::uint32_t col, int style);

  std::string xml_;
  std::string spans_;
  std::uint32_t row_ = 0;
  std::uint64_t cells_ = 0;
};

}  // namespace bench
