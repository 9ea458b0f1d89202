/*
 * Drives the reader's XML layer over text in memory, cut into pieces of `chunk` bytes.
 * parseXmlText feeds an Expat session piece by piece and marks the last piece. parseXmlTextFast
 * tries the split parse first; only when that gives up does it call `restart` and parse the whole
 * text again with parseXmlText.
 */
#include "support/xml_text.h"

#include <algorithm>

#include "xlsx/expat_session.h"
#include "xlsx/part_chunks.h"
#include "xlsx/split_parse.h"

namespace sheetgen::testing {

Status parseXmlText(std::string_view text, std::size_t chunk, xlsx::XmlHandler& handler) {
  xlsx::ExpatSession session(handler);
  if (!session.created()) return Status::error(xlsx::kParserNotCreated);
  // A zero chunk would never shrink the text, so it is raised to 1.
  chunk = std::max<std::size_t>(chunk, 1);
  do {
    std::string_view piece = text.substr(0, chunk);
    text.remove_prefix(piece.size());
    // The piece that empties the text is fed as final; empty input is still fed once, as a final
    // empty piece, so the parser always sees an end.
    if (Status fault = session.feed(piece, text.empty()); !fault.ok()) return fault;
  } while (!text.empty());
  return Status();
}

Status parseXmlTextFast(std::string_view text, std::size_t chunk, xlsx::XmlHandler& handler,
                        std::string_view element, const std::function<void()>& restart) {
  xlsx::MemoryChunks chunks(text, chunk);
  if (!xlsx::splitParse(chunks, handler, element).gaveUp()) return Status();
  restart();
  return parseXmlText(text, chunk, handler);
}

}  // namespace sheetgen::testing
