// What a worksheet stores about a cell besides its text: how the value is stored, whether a
// formula makes it, and which cell format (style) it has; and about its layout: the first cell
// out of place, the merged ranges. Read only when the workbook is opened
// with OpenOptions::cellFacts; a reader that wants the texts alone pays nothing for them.
#pragma once

#include <cstdint>
#include <string_view>

namespace sheetgen::xlsx {

// The cell's t attribute.
enum class StoredType : std::uint8_t {
  kNumber,         // none or "n": a number
  kSharedString,   // "s": an item of the shared-string table
  kInlineString,   // "inlineStr": the text of the cell's own is element
  kFormulaString,  // "str": the text a formula gave
  kBoolean,        // "b": 0 or 1
  kDate,           // "d": an ISO 8601 date and time
  kError,          // "e": a formula error value such as #DIV/0!
};

struct CellFacts {
  StoredType type = StoredType::kNumber;
  bool formula = false;      // the cell has a formula (an f element)
  bool spaced = false;       // the stored value (or an inline string's plain text) had white
                             // space around it, which the text drops
  bool runsDropped = false;  // an inline string with both a plain text and runs: the text is
                             // the plain text alone
  bool styleInvalid = false; // the s attribute is not a whole number that fits 32 bits
  bool storedApart = false;  // the value as stored differs from the text (CellRecord::stored)
  bool beyondDimension = false;  // past the worksheet's dimension: left out of the cells that
                                 // cell() and forEachCell give, handed out by forEachRecord
  std::uint32_t style = 0;   // the s attribute: an index into the workbook's cell formats
};

// One stored cell. `text` is the text Worksheet::cell() gives; `stored` is the value as the
// worksheet stores it where the text leaves something out (facts.storedApart): an inline
// string's plain text with the white space around it, followed by its runs, or the v element of
// an inline-string cell without an is element; otherwise it is the text. Both are valid as long
// as the Worksheet (or a copy of it) lives.
struct CellRecord {
  std::uint64_t row = 0;  // zero-based
  std::uint64_t col = 0;  // zero-based
  std::string_view text;
  CellFacts facts;
  std::string_view stored = text;
};

// The first cell of a worksheet whose place is not plain, which readers may place differently:
// this reader takes a cell's reference and keeps the later of two cells at one place. (A cell
// beyond the worksheet's dimension is no such cell: its place is plain, and its facts say that
// the texts leave it out.) Places are zero-based.
struct MisplacedCell {
  enum class Why : std::uint8_t {
    kOtherRow,          // the reference names another row than its row element's (otherRow)
    kNotAfterPrevious,  // at or before the place of the cell before it (otherRow, otherCol)
  };
  Why why = Why::kOtherRow;
  std::uint64_t row = 0, col = 0;
  std::uint64_t otherRow = 0, otherCol = 0;
};

// A merged range of a worksheet's mergeCells list: zero-based and inclusive, its corners ordered
// (first <= last) whichever way round the reference names them. A reference of one cell ("A5")
// is a range of that one cell.
struct MergedRange {
  std::uint64_t firstRow = 0, firstCol = 0;
  std::uint64_t lastRow = 0, lastCol = 0;
};

}  // namespace sheetgen::xlsx
