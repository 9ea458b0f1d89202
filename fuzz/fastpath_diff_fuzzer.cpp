// Differential fuzzing of the fast worksheet-data reader: every input is read by the fast path
// and by the XML library alone (see tests/support/fast_path_diff.h for the input's layout), and
// any difference in events, faults, cells, extents or errors is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "support/fast_path_diff.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<std::string> difference = sheetgen::testing::fastPathDifference(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (difference) {
    std::fprintf(stderr, "the fast path and the library differ: %s\n", difference->c_str());
    std::abort();
  }
  return 0;
}
