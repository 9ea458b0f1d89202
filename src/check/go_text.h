// Go's reading and quoting of text, as the runtime's conversions use them: strings.TrimSpace,
// unicode.Sc, strconv.Quote (fmt's %q) and encoding/json's string form. Go decodes UTF-8 one
// byte at a time where a sequence is ill-formed: each such byte is one U+FFFD.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/go_quote.h"

namespace sheetgen::check {

// strings.TrimSpace: the text without leading and trailing Unicode white space.
std::string_view goTrimSpace(std::string_view text);

// Whether the text holds a currency symbol (Unicode category Sc, as Go 1.19 has it).
bool hasCurrencySymbol(std::string_view text);

// strconv.ParseBool: true for 1 t T TRUE true True, false for 0 f F FALSE false False, nothing
// for any other text.
std::optional<bool> goParseBool(std::string_view text);

// encoding/json's string: in double quotes, with <, > and & as \u003c, \u003e and \u0026, the
// line and paragraph separators escaped, and each ill-formed byte as \ufffd.
std::string jsonQuote(std::string_view text);

// How encoding/json's syntax errors show one byte: 'x', '\'', '"', '\n', '\x00', 'é' for 0xE9.
std::string jsonQuoteByte(unsigned char c);

}  // namespace sheetgen::check
