// floor_inflate DIR: inflates every worksheet and shared-string part of every workbook in DIR,
// on one thread, and does nothing else: the least that any reader of these files must do.

#include <cstdint>
#include <cstdio>

#include "floors/floor_run.h"

int main(int argc, char** argv) {
  std::uint64_t parts = 0;
  std::uint64_t bytes = 0;
  const int status = bench::runFloor(argc, argv, [&](std::string_view, std::string_view xml) {
    ++parts;
    bytes += xml.size();
  });
  if (status == 0) {
    std::printf("%llu parts, %llu bytes inflated\n", static_cast<unsigned long long>(parts),
                static_cast<unsigned long long>(bytes));
  }
  return status;
}
