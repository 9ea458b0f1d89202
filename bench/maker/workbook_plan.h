// What one workbook of the corpus holds: its file name, its data worksheets and their sizes,
// where the notes sheet stands, and the seed its content is drawn from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct SheetPlan {
  std::string name;    // an ASCII identifier without "Sheet"
  std::uint32_t rows;  // all rows, the four descriptor rows included
  std::uint32_t cols;
};

struct WorkbookPlan {
  std::string fileName;  // name.xlsx
  std::vector<SheetPlan> sheets;
  int notesAt = -1;  // tab position of the notes sheet among all sheets; -1: none
  std::uint64_t seed = 0;
};

// The name of the notes sheet, which the generator skips.
inline constexpr const char* kNotesSheetName = "说明";

}  // namespace bench
