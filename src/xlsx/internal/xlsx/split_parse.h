// Reads a part with the XML library, except for the content of one element, which the fast
// content reader reads in its place. The library still reads every byte before and after that
// content, so the part's framing and its other elements are the library's own.
#pragma once

#include <string_view>

#include "common/attempt.h"

#include "xlsx/part_chunks.h"
#include "xlsx/xml_events.h"

namespace sheetgen::xlsx {

// `element` is the local name of the element whose content is read fast: the first one, if its
// start tag is written plainly ("<name" and no prefix). Done, or given up: the fast reader met
// something it does not read, a chunk could not be had, or the part has a fault; then nothing
// said about the part holds, and it must be read again by the library alone. A fault is never
// the outcome: it is left to that second reading because the library's words for a fault (even
// the line it names) can depend on how its input was cut into pieces.
// *chunks and *handler must remain live during the call.
Attempt splitParse(PartChunks& chunks, XmlHandler& handler, std::string_view element);

}  // namespace sheetgen::xlsx
