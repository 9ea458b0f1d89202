// One generation run: scan -> describe -> check -> emit -> write.
#pragma once

#include <string>

#include "gen/refusal.h"

namespace sheetgen::gen {

// Reads every workbook of readPath and replaces savePath/objs.go, only when every workbook and
// worksheet was accepted and the whole set of declarations is sound. Before anything is read,
// savePath and allType must not be empty and savePath must name a valid Go package. Nothing on
// disk changes on a refusal.
RefusalOr ReadExcel(const std::string& readPath, const std::string& savePath,
                    const std::string& allType);

// Writes the text as savePath/objs.go, atomically: "WriteNewFile|OpenFile is err:..." when the
// file cannot be created, "WriteNewFile|Write is err:..." when writing it fails.
RefusalOr WriteNewFile(const std::string& savePath, const std::string& text);

}  // namespace sheetgen::gen
