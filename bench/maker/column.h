// One worksheet column: its four descriptor cells and how its data cells are drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maker/prng.h"

namespace bench {

enum class ValueKind {
  sequentialId,  // 100001, 100002, ... (the first column)
  integer,       // whole numbers in [lo, hi]
  decimal,       // a few decimal places
  preciseReal,   // 15 significant digits, as computed values are stored
  shortName,     // Chinese names from a small per-column pool
  description,   // longer Chinese text, mostly unique, some multi-line
  assetKey,      // icon_item_10234, prefab/ui/panel_12, ...
  enumWord,      // fire, water, ...
  intList,       // 1,5,10 (list and IntSlice types)
};

struct Column {
  // Descriptor rows: type, remark, name, side.
  std::string type;
  std::string remark;
  std::string name;
  std::string side;

  ValueKind kind = ValueKind::integer;
  std::int64_t lo = 0;  // value range for numbers and list elements
  std::int64_t hi = 0;
  int listMax = 1;          // longest list
  double emptyShare = 0;    // share of data cells left out
  bool textFormat = false;  // formatted as text, as list and string columns usually are
};

// Descriptors and value kinds for a worksheet of `count` columns; field names are unique
// ASCII identifiers and the first column is the id.
std::vector<Column> makeColumns(Prng& prng, int count);

// The type names the corpus uses, comma-separated: the -allType list that accepts it.
std::string corpusTypeList();

}  // namespace bench
