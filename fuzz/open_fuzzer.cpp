// Raw bytes as a workbook file: exercises the zip layer and everything behind it.
#include <cstddef>
#include <cstdint>

#include "input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sheetgen::fuzz::openAndWalk(data, size);
  return 0;
}
