/*
 * Reads a relationships part into a list of Id, Type and Target strings, looks entries up in that
 * list, and turns a target into an archive path.
 */
#include "xlsx/relationships.h"

#include "xlsx/element_stack.h"
#include "xlsx/xml_part.h"

namespace sheetgen::xlsx {
namespace {

enum class Node : std::uint8_t { kOutside, kOther, kList, kItem };

std::string attributeOrEmpty(const XmlAttributes& attributes, std::string_view name) {
  std::optional<std::string_view> value = attributes.find(name);
  return value ? std::string(*value) : std::string();
}

class RelationshipsHandler : public XmlHandler {
 public:
  // Only a Relationship directly inside a top-level Relationships is recorded; any other element
  // is pushed as kOther, so nothing beneath it can match. A missing attribute is stored as an
  // empty string.
  void startElement(std::string_view name, const XmlAttributes& attributes) override {
    Node parent = stack_.top();
    Node node = Node::kOther;
    if (parent == Node::kOutside && name == "Relationships") node = Node::kList;
    if (parent == Node::kList && name == "Relationship") node = Node::kItem;
    stack_.push(node);
    if (node == Node::kItem) {
      items_.push_back({attributeOrEmpty(attributes, "Id"), attributeOrEmpty(attributes, "Type"),
                        attributeOrEmpty(attributes, "Target")});
    }
  }
  void endElement() override { stack_.pop(); }
  void characters(std::string_view) override {}

  std::vector<Relationship> take() { return std::move(items_); }

 private:
  ElementStack<Node> stack_;
  std::vector<Relationship> items_;
};

}  // namespace

// A linear scan in which the first entry in document order wins when ids repeat; the returned
// pointer points into the list.
const Relationship* Relationships::byId(std::string_view id) const {
  for (const Relationship& item : items_) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

const Relationship* Relationships::byTypeSuffix(std::string_view suffix) const {
  for (const Relationship& item : items_) {
    if (item.type.ends_with(suffix)) return &item;
  }
  return nullptr;
}

Result<Relationships> parseRelationships(const ZipArchive& archive, std::uint64_t index) {
  RelationshipsHandler handler;
  // A parse fault yields a failure with no partial list.
  if (Status fault = parseXmlEntry(archive, index, handler); !fault.ok()) {
    return Result<Relationships>::failure(fault);
  }
  return Result<Relationships>::success(Relationships(handler.take()));
}

// Relative targets start from "xl" and a leading slash starts from the root; ".." drops a segment
// (never past the root), while "." and empty segments vanish. So "../media/a.png" gives
// "media/a.png", and "worksheets/s.xml" gives "xl/worksheets/s.xml".
std::string resolveTarget(std::string_view target) {
  std::vector<std::string_view> segments;
  if (target.starts_with('/')) {
    target.remove_prefix(1);
  } else {
    segments.push_back("xl");
  }
  for (;;) {
    std::size_t cut = target.find('/');
    std::string_view segment = target.substr(0, cut);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    if (cut == std::string_view::npos) break;
    target.remove_prefix(cut + 1);
  }
  std::string path;
  for (std::string_view segment : segments) {
    if (!path.empty()) path += '/';
    path += segment;
  }
  return path;
}

}  // namespace sheetgen::xlsx
