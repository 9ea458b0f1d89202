// The error of a read that ran out of memory, wherever in the reader it did. Allocation failure
// is caught where the workbook is opened and where the XML library calls back into the reader.
#pragma once

namespace sheetgen::xlsx {

inline constexpr const char* kOutOfMemory = "out of memory";

}  // namespace sheetgen::xlsx
