// A fast reader for the content of one element, for the plain form in which spreadsheet programs
// write worksheet data: start, end and empty-element tags with ASCII names, attributes in quotes,
// and text with the five predefined entities, in ASCII or (in a UTF-8 document) UTF-8. It gives the
// handler exactly the events the XML library gives for such content, and stops at anything else
// (comments, CDATA sections, processing instructions, character references, prefixed element
// names, malformed or non-UTF-8 bytes, ...) without passing it on, so that the caller can leave
// the whole part to the library instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/namespace_binding.h"
#include "xlsx/xml_events.h"

namespace sheetgen::xlsx {

class ContentScanner {
 public:
  enum class Stop : std::uint8_t {
    kNeedMore,  // the data ends inside a token
    kClosed,    // at the end tag of the element whose content this is
    kGaveUp,    // at a token this reader does not read, or the handler failed
  };
  struct Progress {
    std::size_t consumed;  // bytes read and handed on, all before the token it stopped at
    Stop stop;
  };

  // `bindings`: the namespace prefixes in scope where the content starts. `utf8`: the document
  // is in UTF-8, so other characters than ASCII ones may be read. *handler must remain live
  // while the scanner is.
  ContentScanner(XmlHandler& handler, std::vector<NamespaceBinding> bindings, bool utf8)
      : handler_(handler), bindings_(std::move(bindings)), utf8_(utf8) {}

  // Reads `data` from its start up to the first token it cannot read in full.
  Progress scan(std::string_view data);

 private:
  // An attribute whose name or value the handler sees otherwise than the tag has it.
  struct Rewrite {
    std::size_t index;  // among the tag's attributes
    std::string_view prefix, local, value;
    bool plainValue;  // no entity, tab or line break to rewrite
  };
  enum class Token : std::uint8_t { kDone, kNeedMore, kGaveUp };

  static Token name(const char*& p, const char* end);
  Token text(const char*& p, const char* end);
  Token nonAscii(const char*& q, const char* end) const;
  Token startTag(const char*& p, const char* end);
  Token endTag(const char*& p, const char* end);
  Token attribute(const char*& p, const char* end);
  Token dispatchStart(std::string_view name, bool empty);
  bool buildAttributes();
  bool rewriteAttributes();
  const std::string* uriOf(std::string_view prefix) const;

  XmlHandler& handler_;
  std::vector<NamespaceBinding> bindings_;
  bool utf8_;
  std::string openNames_;                  // names of the open elements, one after another
  std::vector<std::uint32_t> nameStarts_;  // where each open element's name begins
  std::vector<Rewrite> rewrites_;          // of the tag being read
  // Where the names and values that differ from the tag's own bytes are written out.
  struct Placed {
    static constexpr std::size_t kInTag = SIZE_MAX;
    std::size_t name = kInTag, nameLength = 0, value = kInTag, valueLength = 0;
  };
  std::vector<Placed> placed_;
  std::string scratch_;
  std::vector<XmlAttribute> views_;  // as the handler sees them
  std::string textScratch_;
};

}  // namespace sheetgen::xlsx
