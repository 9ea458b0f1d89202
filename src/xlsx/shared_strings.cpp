/*
 * Builds the shared-string table from its part: the text of every si item is appended to one
 * arena, and closing the item records the arena's end, so item i spans from the previous end to
 * its own. The parse may restart from an empty table when the content scanner gives up.
 */
#include "xlsx/shared_strings.h"

#include <algorithm>
#include <limits>

#include "xlsx/element_stack.h"
#include "xlsx/xml_part.h"

namespace sheetgen::xlsx {

namespace {

enum class Node : std::uint8_t { kOutside, kOther, kTable, kItem, kText, kRun, kRunText };

// Text counts only from a t directly in si or in an r of si; a t anywhere else falls under kOther
// and is skipped.
Node childOf(Node parent, std::string_view name) {
  switch (parent) {
    case Node::kOutside:
      if (name == "sst") return Node::kTable;
      break;
    case Node::kTable:
      if (name == "si") return Node::kItem;
      break;
    case Node::kItem:
      if (name == "t") return Node::kText;
      if (name == "r") return Node::kRun;
      break;
    case Node::kRun:
      if (name == "t") return Node::kRunText;
      break;
    default:
      break;
  }
  return Node::kOther;
}

}  // namespace

class SharedStringsHandler : public XmlHandler {
 public:
  SharedStringsHandler() : table_(std::make_shared<SharedStrings>()) {}

  void startElement(std::string_view name, const XmlAttributes&) override {
    stack_.push(childOf(stack_.top(), name));
  }

  void endElement() override {
    // An si with no text still records an end equal to the previous one, which gives an empty
    // item. Both limits keep the 32-bit ends and the item count in range.
    if (stack_.pop() != Node::kItem) return;
    constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
    if (table_->arena_.size() > kLimit || table_->ends_.size() >= kLimit) {
      fail("shared-string table larger than 4 GiB");
      return;
    }
    table_->ends_.push_back(static_cast<std::uint32_t>(table_->arena_.size()));
  }

  void characters(std::string_view text) override {
    Node node = stack_.top();
    // Run texts concatenate: two runs "ab" and "c" in one si give "abc".
    if (node == Node::kText || node == Node::kRunText) table_->arena_.append(text);
  }

  // Room for the texts of a part of `size` bytes, reserved (not touched) up front so that the
  // arena seldom moves while it grows; a declared size is only a claim, so the room is bounded.
  void reserve(std::uint64_t size) {
    constexpr std::uint64_t kMaxReserved = 256 * 1024 * 1024;
    table_->arena_.reserve(static_cast<std::size_t>(std::min(size, kMaxReserved)));
  }

  std::shared_ptr<const SharedStrings> take() { return std::move(table_); }

 private:
  std::shared_ptr<SharedStrings> table_;
  ElementStack<Node> stack_;
};

Result<std::shared_ptr<const SharedStrings>> parseSharedStrings(const ZipArchive& archive,
                                                                std::uint64_t index) {
  using R = Result<std::shared_ptr<const SharedStrings>>;
  SharedStringsHandler handler;
  // Used first and again as the restart: a fresh handler drops any half-built table before the
  // entry is read again.
  auto start = [&] {
    handler = SharedStringsHandler();
    handler.reserve(archive.declaredSize(index));
  };
  start();
  if (Status fault = parseXmlEntryFast(archive, index, handler, "sst", start); !fault.ok()) {
    return R::failure(fault);
  }
  return R::success(handler.take());
}

}  // namespace sheetgen::xlsx
