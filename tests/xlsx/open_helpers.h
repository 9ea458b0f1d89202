// Opens workbooks built in code, so each test shows its own input.
#pragma once

#include <string>

#include "support/xlsx_builder.h"
#include "xlsx/workbook.h"

namespace sheetgen::testing {

inline Result<xlsx::Workbook> openBytes(const std::string& bytes,
                                        const xlsx::OpenOptions& options = {}) {
  TempDir dir;
  writeFile(dir / "book.xlsx", bytes);
  return xlsx::openWorkbook((dir / "book.xlsx").string(), options);
}

inline Result<xlsx::Workbook> openBuilt(const XlsxBuilder& builder,
                                        const xlsx::OpenOptions& options = {}) {
  return openBytes(builder.bytes(), options);
}

// The open's error text, or "opened" when it succeeded.
inline std::string openError(const XlsxBuilder& builder) {
  Result<xlsx::Workbook> book = openBuilt(builder);
  return book ? "opened" : book.error();
}

// A workbook of one worksheet "s" whose <worksheet> holds `body`.
inline XlsxBuilder oneSheet(const std::string& body) { return XlsxBuilder().sheet("s", body); }

}  // namespace sheetgen::testing
