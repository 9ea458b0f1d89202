// Double-quoted literals in the form Go's %q verb prints them.
#pragma once

#include <string>
#include <string_view>

namespace sheetgen::gen {

// text between double quotes; backslash and double quote are escaped, control and other
// non-printing characters are written as \a \b \f \n \r \t \v, \xHH, \uHHHH or \UHHHHHHHH, and
// every byte that is not part of a valid UTF-8 sequence as \xHH. Printable characters stay as
// they are.
std::string goQuote(std::string_view text);

}  // namespace sheetgen::gen
