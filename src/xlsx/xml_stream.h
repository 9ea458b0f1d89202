// Streams one zip entry through a namespace-aware XML parser. Handlers see elements by their
// local name (any prefix, any namespace) and may stop the parse with a fault of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

// One attribute: its name is "local" without a namespace, "namespace\x01local" with one.
struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

// The attributes of one start tag: the XML library's NULL-ended list of name and value pairs,
// or a list of views.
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

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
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
Status parseXmlEntry(const ZipArchive& archive, std::uint64_t index, XmlHandler& handler);

// The same, with the content of the first element named `element` read by the fast content
// reader. Where that reader meets anything it does not read, `restart` puts the handler back as
// it was before the parse, and the entry is parsed again as parseXmlEntry parses it. Either way
// the handler sees the same events and the same fault ends the parse.
Status parseXmlEntryFast(const ZipArchive& archive, std::uint64_t index, XmlHandler& handler,
                        std::string_view element, const std::function<void()>& restart);

// Parse bytes in memory as the two above parse an entry, `chunk` bytes at a time.
Status parseXmlText(std::string_view text, std::size_t chunk, XmlHandler& handler);
Status parseXmlTextFast(std::string_view text, std::size_t chunk, XmlHandler& handler,
                       std::string_view element, const std::function<void()>& restart);

}  // namespace sheetgen::xlsx
