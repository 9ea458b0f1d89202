/*
 * Reads the styles part with the XML library and collects two lists: one number format id per xf
 * under styleSheet/cellXfs, in document order, and an (id, code) pair per numFmt under
 * styleSheet/numFmts. The handler keeps a stack with one node per open element, so each start tag
 * is classified by where it sits and each end tag simply pops. The first id that is not a number
 * is kept as a fault. After the parse, take turns that fault into unreadable formats, and
 * parseStylesPart prefixes either kind of fault with "styles part: ".
 */
#include "xlsx/styles_part.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "xlsx/element_stack.h"
#include "xlsx/text_scan.h"
#include "xlsx/xml_part.h"

namespace sheetgen::xlsx {
namespace {

enum class Node : std::uint8_t { kOutside, kOther, kStyleSheet, kNumFmts, kNumFmt, kCellXfs, kXf };

// Anything unmatched becomes kOther, and kOther has no children here, so a whole subtree under it
// is ignored; an xf under cellStyleXfs is therefore never counted.
Node childOf(Node parent, std::string_view name) {
  if (parent == Node::kOutside && name == "styleSheet") return Node::kStyleSheet;
  if (parent == Node::kStyleSheet && name == "numFmts") return Node::kNumFmts;
  if (parent == Node::kStyleSheet && name == "cellXfs") return Node::kCellXfs;
  if (parent == Node::kNumFmts && name == "numFmt") return Node::kNumFmt;
  if (parent == Node::kCellXfs && name == "xf") return Node::kXf;
  return Node::kOther;
}

// A number format id as a spreadsheet program writes it: a whole number, surrounding white
// space allowed; an empty attribute counts as 0.
std::optional<std::int64_t> parseId(std::string_view text) {
  // For example, " 12 " gives 12 and "+7" gives 7, while "1.5" fails because from_chars stops at
  // the dot before the end of the text.
  text = trimXmlSpace(text);
  if (text.empty()) return 0;
  if (text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

class StylesHandler : public XmlHandler {
 public:
  void startElement(std::string_view name, const XmlAttributes& attributes) override {
    Node node = childOf(stack_.top(), name);
    stack_.push(node);
    if (node == Node::kXf) return startXf(attributes);
    if (node == Node::kNumFmt) return startNumFmt(attributes);
  }
  void endElement() override { stack_.pop(); }
  void characters(std::string_view) override {}

  CellFormats take() {
    if (!fault_.empty()) return CellFormats::unreadable(std::move(fault_));
    return CellFormats(std::move(numFmtIds_), std::move(codes_));
  }

 private:
  std::optional<std::int64_t> id(std::optional<std::string_view> attribute) {
    // Callers must pass an attribute that holds a value: startXf checks first, and startNumFmt
    // substitutes "".
    std::optional<std::int64_t> value = parseId(*attribute);
    // Only the first bad id is reported; later ones still yield nullopt but leave the message
    // unchanged.
    if (!value && fault_.empty()) fault_ = "numFmtId " + quoted(*attribute) + " is not a number";
    return value;
  }

  void startXf(const XmlAttributes& attributes) {
    std::optional<std::string_view> attribute = attributes.find("numFmtId");
    // An entry is pushed for every xf, even one with no or a bad numFmtId, so that positions stay
    // aligned with xf order.
    numFmtIds_.push_back(attribute ? id(attribute) : std::nullopt);
  }

  void startNumFmt(const XmlAttributes& attributes) {
    // A numFmt without numFmtId parses as the empty text and so counts as id 0.
    std::optional<std::int64_t> numFmtId = id(attributes.find("numFmtId").value_or(""));
    std::optional<std::string_view> code =
        attributes.findNamespaced("/spreadsheetml/2015/02/main", "formatCode16");
    // The namespaced formatCode16 wins only when it is present and non-empty; otherwise formatCode
    // is used, and a missing code becomes "".
    if (!code || code->empty()) code = attributes.find("formatCode");
    // A numFmt whose id fails to parse adds no pair, and the fault is already recorded.
    if (numFmtId) codes_.emplace_back(*numFmtId, std::string(code.value_or("")));
  }

  ElementStack<Node> stack_;
  std::vector<std::optional<std::int64_t>> numFmtIds_;
  std::vector<std::pair<std::int64_t, std::string>> codes_;
  std::string fault_;
};

}  // namespace

CellFormats parseStylesPart(const ZipArchive& archive, std::uint64_t index) {
  StylesHandler handler;
  if (Status fault = parseXmlEntry(archive, index, handler); !fault.ok()) {
    return CellFormats::unreadable("styles part: " + fault.message());
  }
  CellFormats formats = handler.take();
  // Reached when the XML itself was read but an id was bad.
  if (!formats.fault().empty()) return CellFormats::unreadable("styles part: " + formats.fault());
  return formats;
}

}  // namespace sheetgen::xlsx
