// Double-quoted literals in the form Go's strconv.Quote (fmt's %q) writes them: sheetgen's
// messages quote names and texts this way, and so does the runtime when it names a cell's text.
#pragma once

#include <string>
#include <string_view>

namespace sheetgen {

// The text between double quotes; backslash and double quote are escaped; characters that
// strconv.IsPrint (Go 1.19, Unicode 13.0.0) calls non-printing are written as \a \b \f \n \r \t
// \v, \xHH, \uHHHH or \UHHHHHHHH; every byte that starts no well-formed UTF-8 sequence as \xHH.
std::string goQuote(std::string_view text);

}  // namespace sheetgen
