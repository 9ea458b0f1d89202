// What a workbook's package holds besides its worksheets' cells, read with
// OpenOptions::cellFacts: the parts other readers of the same file look at and this reader does
// not need, and the sheets it leaves out. Facts only: what another reader makes of them is the
// caller's rule.
#pragma once

#include <string>
#include <vector>

namespace sheetgen::xlsx {

// The package's [Content_Types].xml.
struct ContentTypesFact {
  enum class State : unsigned char {
    kAbsent,      // there is no such part
    kReadable,    // well-formed, its root a Types element of the content-types namespace
    kUnreadable,  // anything else; `problem` says what
  };
  State state = State::kAbsent;
  std::string problem;
};

// A sheet of the sheet list that the reader leaves out because its relationship is not a
// worksheet's (chart, dialog and macro sheets, and any other type).
struct OtherSheet {
  std::string name;
  std::string relationshipType;  // as written
  std::string part;              // the archive entry its target names
  bool partExists = false;
};

struct PackageFacts {
  ContentTypesFact contentTypes;
  std::vector<OtherSheet> otherSheets;  // in sheet-list order
};

}  // namespace sheetgen::xlsx
