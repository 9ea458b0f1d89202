// Streams one zip entry through a namespace-aware XML parser. Handlers see elements by their
// local name (any prefix, any namespace) and may stop the parse with a fault of their own.
#pragma once

#include <cstdint>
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

}  // namespace sheetgen::xlsx
