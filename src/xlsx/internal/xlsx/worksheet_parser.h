// Reads one worksheet part: every row and cell is read and checked, the cells of the kept rows
// are stored, and the extents are worked out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "xlsx/cell_facts.h"
#include "xlsx/shared_strings.h"
#include "xlsx/sheet_cells.h"
#include "xlsx/xml_events.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

struct ParsedWorksheet {
  std::uint64_t maxRow = 0;
  std::uint64_t maxCol = 0;
  std::shared_ptr<const SheetCells> cells;
  std::optional<MisplacedCell> misplaced;  // with facts: see Worksheet::misplacedCell
  std::vector<MergedRange> merged;         // with facts: see Worksheet::mergedRanges
};

// `shared` may be null when the workbook has no shared-string table. Cells of zero-based rows at
// or past `keepRows` are checked but not stored. `withFacts` stores each cell's facts (and keeps
// formula cells without a cached value); otherwise every cell's facts read as the defaults.
Result<ParsedWorksheet> parseWorksheet(const ZipArchive& archive, std::uint64_t index,
                                       std::shared_ptr<const SharedStrings> shared,
                                       std::uint64_t keepRows, bool withFacts = false);

// The element holding the rows: its content is where nearly all of a worksheet's bytes are, and
// the content scanner reads it.
inline constexpr std::string_view kRowsElement = "sheetData";

// Hands a worksheet part's XML events to `handler`; `restart` puts the handler back as it was
// before, for a parse that gives up part-way and starts again (see XmlHandler).
using WorksheetEvents =
    std::function<Status(XmlHandler& handler, const std::function<void()>& restart)>;

// Reads a worksheet from the events `events` gives, as parseWorksheet() reads its part.
Result<ParsedWorksheet> readWorksheet(const WorksheetEvents& events,
                                      std::shared_ptr<const SharedStrings> shared,
                                      std::uint64_t keepRows, bool withFacts = false);

}  // namespace sheetgen::xlsx
