/*
 * Reads the workbook part for its sheets' names and relationship ids in document order, and for
 * the raw text of the date1904 attribute.
 */
#include "xlsx/sheet_list.h"

#include "xlsx/element_stack.h"
#include "xlsx/xml_part.h"

namespace sheetgen::xlsx {
namespace {

enum class Node : std::uint8_t { kOutside, kOther, kWorkbook, kWorkbookPr, kSheets, kSheet };

// workbookPr and sheets count only directly under a top-level workbook, and sheet only directly
// inside those sheets.
Node childOf(Node parent, std::string_view name) {
  if (parent == Node::kOutside && name == "workbook") return Node::kWorkbook;
  if (parent == Node::kWorkbook && name == "sheets") return Node::kSheets;
  if (parent == Node::kWorkbook && name == "workbookPr") return Node::kWorkbookPr;
  if (parent == Node::kSheets && name == "sheet") return Node::kSheet;
  return Node::kOther;
}

std::string orEmpty(std::optional<std::string_view> value) {
  return value ? std::string(*value) : std::string();
}

class SheetListHandler : public XmlHandler {
 public:
  void startElement(std::string_view name, const XmlAttributes& attributes) override {
    Node node = childOf(stack_.top(), name);
    stack_.push(node);
    if (node == Node::kWorkbookPr) {
      // Kept as written, not as a boolean; a later workbookPr overwrites an earlier one.
      if (auto date1904 = attributes.find("date1904")) list_.date1904 = std::string(*date1904);
    }
    if (node != Node::kSheet) return;
    // A missing name or id is stored as an empty string rather than skipping the sheet.
    list_.sheets.push_back({orEmpty(attributes.find("name")),
                            orEmpty(attributes.findNamespaced("/relationships", "id"))});
  }
  void endElement() override { stack_.pop(); }
  void characters(std::string_view) override {}

  SheetList take() { return std::move(list_); }

 private:
  ElementStack<Node> stack_;
  SheetList list_;
};

}  // namespace

Result<SheetList> parseSheetList(const ZipArchive& archive, std::uint64_t index) {
  using R = Result<SheetList>;
  SheetListHandler handler;
  // Any parse fault discards the partial list.
  if (Status fault = parseXmlEntry(archive, index, handler); !fault.ok()) return R::failure(fault);
  return R::success(handler.take());
}

}  // namespace sheetgen::xlsx
