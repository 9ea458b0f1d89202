// Parses one part of an archive into XML events for a handler: by the XML library alone, or with
// the content of one element read by the content scanner. Which bytes source the part is read
// from, and the fallback when the scanner gives up, are the part reader's.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "common/status.h"
#include "xlsx/xml_events.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

// Parses the entry at `index` to its end (so its checksum is verified) unless the XML or the
// handler fails first. Malformed XML gives "XML syntax error on line N: <parser's text>".
// *archive and *handler must remain live during the call.
Status parseXmlEntry(const ZipArchive& archive, std::uint64_t index, XmlHandler& handler);

// The same, with the content of the first element named `element` read by the content scanner.
// Where the scanner meets anything it does not read, `restart` puts the handler back as it was
// before the parse, and the entry is parsed again as parseXmlEntry parses it. Either way the
// handler sees the same events and the same fault ends the parse.
Status parseXmlEntryFast(const ZipArchive& archive, std::uint64_t index, XmlHandler& handler,
                        std::string_view element, const std::function<void()>& restart);

}  // namespace sheetgen::xlsx
