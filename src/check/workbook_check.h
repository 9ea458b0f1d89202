// One workbook checked as sheetgen and Start would check it: its worksheets' descriptor faults
// and data cells. Pure apart from the workbook's own reading; safe to run for several workbooks
// at once on different threads.
#pragma once

#include <string>
#include <vector>

#include "check/declared_types.h"
#include "check/finding.h"
#include "check/report.h"
#include "gen/schema.h"

namespace sheetgen::check {

// What the workbook check needs of the run: options and the custom types beside objs.go.
struct RunContext {
  std::string savePath, allType;
  std::string package;            // the generated package's name
  const DeclaredTypes* declared;  // REQUIRES: live and unchanged while workbooks are checked
  bool typesKnown = false;        // false: the -savePath directory could not be read
  std::string typesProblem;       // why not
};

// A column whose type names something no .go file declares: a later worksheet's struct, or a
// type the user has yet to declare. The run decides once every worksheet is known.
struct PendingType {
  Finding finding;  // the column, its finding text left to the run
  std::vector<std::string> names;
};

struct WorkbookCheck {
  std::vector<Finding> findings;           // in worksheet order, cells row by row
  std::vector<gen::SheetSchema> schemas;   // the worksheets sheetgen would accept
  std::vector<PendingType> pending;
  CheckTotals totals;                      // workbooks, sheets and cells (findings: see above)
};

// Reads the workbook at `path` (file name `name`) with every cell's facts and checks it.
WorkbookCheck checkWorkbook(const RunContext& run, const std::string& name,
                            const std::string& path);

}  // namespace sheetgen::check
