// JSON syntax as encoding/json's scanner reads it before it decodes anything, with its error
// texts ("unexpected end of JSON input", "invalid character 'x' looking for beginning of value").
#pragma once

#include <string_view>

#include "common/status.h"

namespace sheetgen::check {

// Success when json.Unmarshal's syntax check passes the text; else its SyntaxError's text.
Status checkJsonSyntax(std::string_view text);

}  // namespace sheetgen::check
