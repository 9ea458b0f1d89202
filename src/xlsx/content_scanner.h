// A fast reader for the content of one element, for the plain form in which spreadsheet programs
// write worksheet data: start, end and empty-element tags with ASCII names, attributes in quotes,
// and text with the five predefined entities. It gives the handler exactly the events the XML
// library gives for such content, and stops at anything else (comments, CDATA sections,
// processing instructions, character references, non-ASCII bytes, ...) without passing it on, so
// that the caller can leave the whole part to the library instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/xml_stream.h"

namespace sheetgen::xlsx {

// A namespace prefix in scope where the content starts, and the name it stands for.
struct NamespaceBinding {
  std::string prefix;
  std::string uri;
};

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

  ContentScanner(XmlHandler& handler, std::vector<NamespaceBinding> bindings)
      : handler_(handler), bindings_(std::move(bindings)) {}

  // Reads `data` from its start up to the first token it cannot read in full.
  Progress scan(std::string_view data);

  // Line breaks in everything consumed so far, counted as the XML library counts lines: a
  // carriage return and line feed together are one.
  std::uint64_t lineBreaks() const { return lineBreaks_; }

 private:
  struct Attribute {
    std::string_view prefix, local, value;
    bool plainValue;  // no entity, tab or line break to rewrite
  };
  enum class Token : std::uint8_t { kDone, kNeedMore, kGaveUp };

  Token text(const char*& p, const char* end);
  Token startTag(const char*& p, const char* end);
  Token endTag(const char*& p, const char* end);
  Token attribute(const char*& p, const char* end, std::uint64_t& lines);
  Token dispatchStart(std::string_view name, bool empty);
  bool buildAttributes();
  const std::string* uriOf(std::string_view prefix) const;

  XmlHandler& handler_;
  std::vector<NamespaceBinding> bindings_;
  std::uint64_t lineBreaks_ = 0;
  std::string openNames_;                  // names of the open elements, one after another
  std::vector<std::uint32_t> nameStarts_;  // where each open element's name begins
  std::vector<Attribute> attributes_;      // of the tag being read
  std::string scratch_;                    // attribute names and values, each ended by a NUL
  std::string textScratch_;
  std::vector<const char*> pairs_;
};

}  // namespace sheetgen::xlsx
