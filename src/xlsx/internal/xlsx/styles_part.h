// Reads the styles part: the number format of every cell format (cellXfs) and the workbook's
// own number format codes (numFmts). Everything else in the part is left unread.
#pragma once

#include <cstdint>

#include "xlsx/cell_formats.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

// Never fails as a whole: a part that cannot be read (malformed XML, an id that is not a whole
// number) gives CellFormats::unreadable with the fault's text.
CellFormats parseStylesPart(const ZipArchive& archive, std::uint64_t index);

}  // namespace sheetgen::xlsx
