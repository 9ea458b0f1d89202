// What the generator knows of one worksheet, from the cells it read to the declaration it will
// emit. The scan fills SheetDescriptors; describeSheet turns them into a SheetSchema; the check
// and the emission read schemas only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sheetgen::gen {

// Number of descriptor rows at the top of every worksheet: type, remark, name, side.
inline constexpr int lineNumber = 4;

// Rows of a column descriptor, top to bottom.
inline constexpr int kTypeRow = 0;
inline constexpr int kRemarkRow = 1;
inline constexpr int kNameRow = 2;
inline constexpr int kSideRow = 3;

// The texts of the first lineNumber cells of one worksheet column, top to bottom.
using ColumnDescriptor = std::array<std::string, lineNumber>;

// One column whose type cell is not empty, with its zero-based column number.
struct DescribedColumn {
  std::uint64_t column = 0;
  ColumnDescriptor cells;
};

// Where a worksheet comes from.
struct SheetOrigin {
  std::string fileName;  // the workbook's file name, as the messages show it
  std::string path;      // the path the workbook was opened by
  std::string sheetName;
};

// One accepted worksheet's descriptor columns, in column order.
struct SheetDescriptors {
  SheetOrigin origin;
  std::vector<DescribedColumn> columns;
};

// One emitted field: a column of side "s" or "all".
struct FieldSchema {
  std::uint64_t column = 0;
  std::string fieldName;  // the Go field name
  std::string type;       // the type cell
  std::string tag;        // the name cell, the value of the col (and client) tag
  std::string remark;     // the remark cell, on one line; empty for none
  bool sharedWithClient = false;
};

// One worksheet as objs.go declares it.
struct SheetSchema {
  SheetOrigin origin;
  std::string structName;
  std::vector<FieldSchema> fields;
};

}  // namespace sheetgen::gen
