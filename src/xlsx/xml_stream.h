// Streams one zip entry through a namespace-aware XML parser. Handlers see elements by their
// local name (any prefix, any namespace) and may stop the parse with a fault of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/fault.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

// The attributes of one start tag, as the parser gives them.
class XmlAttributes {
 public:
  explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
  // Value of the attribute with this name and no namespace, or nullptr.
  const char* find(std::string_view name) const;
  // Value of the attribute `local` in a namespace whose name ends with `namespaceSuffix`.
  const char* findNamespaced(std::string_view namespaceSuffix, std::string_view local) const;

 private:
  const char** pairs_;
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void startElement(std::string_view localName, const XmlAttributes& attributes) = 0;
  virtual void endElement() = 0;
  virtual void characters(std::string_view text) = 0;

  bool failed() const { return fault_.has_value(); }
  const Fault& fault() const { return fault_; }

 protected:
  // Stops the parse; the first fault is kept.
  void fail(std::string message) {
    if (!fault_) fault_ = std::move(message);
  }

 private:
  Fault fault_;
};

// The element nesting of a handler: one state per open element, `Outside` when none is open.
template <class State>
class ElementStack {
 public:
  State top() const { return states_.empty() ? State{} : states_.back(); }
  void push(State state) { states_.push_back(state); }
  State pop() {
    State state = top();
    if (!states_.empty()) states_.pop_back();
    return state;
  }

 private:
  std::vector<State> states_;
};

// Parses the entry at `index` to its end (so its checksum is verified) unless the XML or the
// handler fails first. Malformed XML gives "XML syntax error on line N: <parser's text>".
Fault parseXmlEntry(const ZipArchive& archive, std::uint64_t index, XmlHandler& handler);

// The same, with the content of the first element named `element` read by the fast content
// reader. Where that reader meets anything it does not read, `restart` puts the handler back as
// it was before the parse, and the entry is parsed again as parseXmlEntry parses it. Either way
// the handler sees the same events and the same fault ends the parse.
Fault parseXmlEntryFast(const ZipArchive& archive, std::uint64_t index, XmlHandler& handler,
                        std::string_view element, const std::function<void()>& restart);

// Parse bytes in memory as the two above parse an entry, `chunk` bytes at a time.
Fault parseXmlText(std::string_view text, std::size_t chunk, XmlHandler& handler);
Fault parseXmlTextFast(std::string_view text, std::size_t chunk, XmlHandler& handler,
                       std::string_view element, const std::function<void()>& restart);

}  // namespace sheetgen::xlsx
