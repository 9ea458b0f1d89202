/*
 * Checks usage, lists DIR's workbooks in name order and passes each one's data parts to `visit`,
 * stopping at the first read failure.
 */
#include "floors/floor_run.h"

#include <cstdio>

#include "floors/workbook_files.h"

namespace bench {

int runFloor(int argc, char** argv, const PartInflater::Visit& visit) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const auto files = workbookFiles(argv[1]);
  if (!files) {
    std::fprintf(stderr, "%s: cannot list %s\n", argv[0], argv[1]);
    return 1;
  }
  // One inflater serves every file, so its buffers and decompressor are reused.
  PartInflater inflater;
  for (const auto& path : *files) {
    if (auto error = inflater.forEachDataPart(path, visit)) {
      std::fprintf(stderr, "%s: %s\n", argv[0], error->c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace bench
