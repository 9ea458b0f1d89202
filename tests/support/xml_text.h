// Test seams of the reader's XML layer: a part's bytes in memory parsed as the reader parses a
// part of an archive, but `chunk` bytes at a time, so that every cut between chunks can be tried.
// Built from the reader's private headers (src/xlsx/internal).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "common/status.h"
#include "xlsx/xml_events.h"

namespace sheetgen::testing {

// By the XML library alone, as xlsx::parseXmlEntry parses a part. *handler must remain live
// during the call.
Status parseXmlText(std::string_view text, std::size_t chunk, xlsx::XmlHandler& handler);

// With the content of the first element named `element` read by the content scanner, as
// xlsx::parseXmlEntryFast parses a part: where the scanner gives up, `restart` puts the handler
// back and the text is parsed again by parseXmlText().
Status parseXmlTextFast(std::string_view text, std::size_t chunk, xlsx::XmlHandler& handler,
                        std::string_view element, const std::function<void()>& restart);

}  // namespace sheetgen::testing
