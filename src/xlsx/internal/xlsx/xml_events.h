// The XML events a part is read as: the one interface between the readers of a part's XML (the
// XML library, the content scanner) and the handlers that make sense of it (sheet list,
// relationships, shared strings, worksheet). Handlers see elements by their local name (any
// prefix, any namespace).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/status.h"

namespace sheetgen::xlsx {

// One attribute: its name is "local" without a namespace, "namespace\x01local" with one.
struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

// The attributes of one start tag: the XML library's NULL-ended list of name and value pairs,
// or a list of views. *pairs or *list must remain live while this object is used; both are
// valid only during the startElement() call that hands them out.
class XmlAttributes {
 public:
  explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
  XmlAttributes(const XmlAttribute* list, std::size_t count) : list_(list), count_(count) {}
  // Value of the attribute with this name and no namespace.
  std::optional<std::string_view> find(std::string_view name) const;
  // Value of the attribute `local` in a namespace whose name ends with `namespaceSuffix`.
  std::optional<std::string_view> findNamespaced(std::string_view namespaceSuffix,
                                                 std::string_view local) const;
  // Calls `visit(name, value)` for every attribute, in the order of the tag.
  template <class Visit>
  void forEach(Visit visit) const {
    if (pairs_ != nullptr) {
      for (const char** pair = pairs_; *pair != nullptr; pair += 2) visit(pair[0], pair[1]);
      return;
    }
    for (std::size_t i = 0; i < count_; ++i) visit(list_[i].name, list_[i].value);
  }

 private:
  template <class Match>
  std::optional<std::string_view> first(Match match) const;

  const char** pairs_ = nullptr;
  const XmlAttribute* list_ = nullptr;
  std::size_t count_ = 0;
};

// Receives the events of one part, in document order.
//
// - Every view handed to a handler (names, attributes, text) lives only during the call; a
//   handler that needs one later copies it.
// - The text between two tags may come in several characters() calls, cut wherever the reader
//   happened to stop (a chunk's end, an entity, a line break); handlers join the pieces.
// - fail() stops the parse: no event follows it, and the first fault is the parse's outcome.
// - A reader that gives up part-way (the content scanner) has the caller put the handler back
//   as it was before the parse (a "restart", usually assigning a fresh handler), and the part is
//   then read again from its start; a handler holds no state the restart does not reset.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // The namespace name of the element whose startElement() comes next, empty for none. Only the
  // XML library's reading gives it; handlers that do not need it ignore it.
  virtual void elementNamespace(std::string_view /*uri*/) {}
  virtual void startElement(std::string_view localName, const XmlAttributes& attributes) = 0;
  virtual void endElement() = 0;
  virtual void characters(std::string_view text) = 0;

  bool failed() const { return !fault_.ok(); }
  const Status& fault() const { return fault_; }

 protected:
  // Stops the parse; the first fault is kept.
  void fail(std::string message) {
    if (fault_.ok()) fault_ = Status::error(std::move(message));
  }

 private:
  Status fault_;
};

}  // namespace sheetgen::xlsx
