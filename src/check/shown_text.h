// The text excelize's GetRows shows for a cell, predicted from what the workbook stores: the
// value, its stored type, the cell's number format and the date system. This is the text the Go
// runtime converts at Start; where the prediction is not certain it says why instead.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "xlsx/cell_facts.h"
#include "xlsx/cell_formats.h"
#include "numfmt/number_format.h"

namespace sheetgen::check {

// One cell format (style index) as excelize shows a cell with it, worked out once.
struct StyleShowing {
  std::optional<std::string> problem;  // why cells of the style cannot be predicted
  numfmt::CellNumberFormat format;       // the number format in force; not applied when none
  std::uint32_t formatId = 0;          // the id the style names (0 for none)
  // The styles part declares no code for the id: a built-in format, which spreadsheet programs
  // show in the reader's locale (Excel's short date, id 14, reads 3/5/2024 or 05.03.2024).
  bool builtinFormat = false;
  // A locale's own built-in date id (27-36, 50-58, ...) with no declared code: the library knows
  // no code for it and shows the stored number.
  bool localeDate = false;
  // The code carries a language tag other than English (USA) or the system's date and time
  // (`[$-407]`): spreadsheet programs show its names and separators in that language.
  bool foreignLanguage = false;
  numfmt::NumberFormatInfo info;         // its classification, when applied
  bool textAsStored = true;            // a text value is shown as it is (no text section)
  // A number that numberShowsAsStored and has at most this many characters is shown as stored:
  // any unformatted, 11 under General alone (past 11 digits it shows 10 significant ones), none
  // under another format.
  std::size_t numberAsStoredUpTo = SIZE_MAX;
};

// What a workbook says about how its cells are shown. Each style index is resolved on first use
// and kept, so a workbook's cells cost one look-up each.
// The workbook's date system as the library reads workbookPr's date1904 (strconv.ParseBool of
// the attribute, false when there is none); nothing when the attribute is no boolean.
std::optional<bool> date1904Of(const std::optional<std::string>& attribute);

class WorkbookShowing {
 public:
  // REQUIRES: *formats stays live as long as this object.
  WorkbookShowing(const xlsx::CellFormats* formats, bool date1904)
      : formats_(formats), date1904_(date1904) {}

  bool date1904() const { return date1904_; }
  // The showing of a style index other than 0 whose attribute was a number.
  const StyleShowing& style(std::uint32_t index) const;

 private:
  StyleShowing resolve(std::uint32_t index) const;

  const xlsx::CellFormats* formats_;
  bool date1904_;
  mutable std::vector<std::optional<StyleShowing>> styles_;
  mutable std::optional<StyleShowing> beyond_;  // the showing of every index past the table
};

struct ShownText {
  bool known = false;
  std::string text;    // known: the text GetRows gives
  std::string reason;  // not known: why ("not checked: number format 14")
  // The stored number, for a cell stored as a number that reads as one.
  std::optional<double> number;
  // The value as stored (the text before any format): a view of the cell's text, valid as long
  // as the worksheet it came from.
  std::string_view storedText;
  // The cell's format as the library applies it; the workbook's showing keeps it.
  const StyleShowing* style = &unformatted();
  numfmt::NumberFormatClass formatClass = numfmt::NumberFormatClass::kGeneral;  // when applied

  // The showing of a value shown unformatted, which lives forever.
  static const StyleShowing& unformatted() {
    static const StyleShowing kUnformatted;
    return kUnformatted;
  }
};

ShownText predictShownText(const xlsx::CellRecord& cell, const WorkbookShowing& showing);

// Whether a number stored as `stored` is shown unformatted exactly as it is stored.
bool numberShowsAsStored(std::string_view stored);

// Whether a shared or inline string holds an _xHHHH_ escape, which the library unescapes.
bool hasEscape(std::string_view text);

}  // namespace sheetgen::check
