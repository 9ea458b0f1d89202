// The worksheets of a workbook: data sheets (four descriptor rows, then data rows) and the
// notes sheet.
#pragma once

#include <cstdint>
#include <string>

#include "maker/prng.h"
#include "maker/shared_strings.h"
#include "maker/workbook_plan.h"

namespace bench {

struct SheetXml {
  std::string xml;
  std::uint64_t cells = 0;
};

SheetXml dataSheet(Prng& prng, const SheetPlan& plan, SharedStrings& strings, bool selected);
SheetXml notesSheet(Prng& prng, SharedStrings& strings, bool selected);

}  // namespace bench
