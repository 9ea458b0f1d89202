// The loop both floors share: every .xlsx of the directory named on the command line, every
// data part of each, handed to the floor's own work.
#pragma once

#include "floors/sheet_parts.h"

namespace bench {

// `program DIR`: runs `visit` over the data parts of every workbook in DIR.
// Gives the process exit status: 0, 1 on a read failure, 2 on bad usage.
int runFloor(int argc, char** argv, const PartInflater::Visit& visit);

}  // namespace bench
