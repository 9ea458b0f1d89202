/*
 * Hands xlsx::readWorksheet an event source over in-memory XML: either the XML library alone, or
 * the content scanner over the rows element, which calls `restart` to reset the reader's handler
 * before falling back.
 */
#include "support/worksheet_text.h"

#include "support/xml_text.h"

namespace sheetgen::testing {

Result<xlsx::ParsedWorksheet> parseWorksheetText(std::string_view xml, std::size_t chunk,
                                                 std::shared_ptr<const xlsx::SharedStrings> shared,
                                                 std::uint64_t keepRows, XmlPath path) {
  auto events = [&](xlsx::XmlHandler& handler, const std::function<void()>& restart) {
    if (path == XmlPath::kLibraryOnly) return parseXmlText(xml, chunk, handler);
    return parseXmlTextFast(xml, chunk, handler, xlsx::kRowsElement, restart);
  };
  return xlsx::readWorksheet(events, std::move(shared), keepRows);
}

}  // namespace sheetgen::testing
