/*
 * Reads a worksheet part, given as a stream of XML events, into a SheetCells store.
 * WorksheetHandler keeps the open elements on an ElementStack of Node values, found by parent and
 * name in kChildren, so an element is acted on only in its expected place. Start tags set up or
 * check state, character data is gathered into the open cell, and each cell's end tag stores its
 * text. After the parse, take() works out the extents and hands over the cells, the misplaced cell
 * and the merged ranges. readWorksheet gives the event source a restart that swaps in a fresh
 * handler.
 */
#include "xlsx/worksheet_parser.h"

#include <algorithm>
#include <optional>
#include <string>

#include "xlsx/cell_ref.h"
#include "xlsx/cell_type.h"
#include "xlsx/element_stack.h"
#include "xlsx/text_scan.h"
#include "xlsx/worksheet_layout.h"
#include "xlsx/xml_part.h"

namespace sheetgen::xlsx {
namespace {

// The elements of a worksheet part that the reader looks at, by where they nest.
enum class Node : std::uint8_t {
  // Node{} is this value, so ElementStack::top() gives it when no element is open.
  kOutside,
  // Any element not listed under its parent; everything nested inside it is kOther as well.
  kOther,
  kWorksheet,
  kDimension,
  kSheetData,
  kRow,
  kCell,
  kValue,
  kFormula,
  kInline,
  kInlineText,
  kRun,
  kRunText,
  kMergeCells,
  kMergeCell,
  kValidations,
  kValidation,
};

struct Child {
  Node parent;
  std::string_view name;
  Node node;
};

// Looked up in this order: the elements met once per cell and per row come first.
constexpr Child kChildren[] = {
    {Node::kRow, "c", Node::kCell},
    {Node::kCell, "v", Node::kValue},
    {Node::kSheetData, "row", Node::kRow},
    {Node::kOutside, "worksheet", Node::kWorksheet},
    {Node::kWorksheet, "dimension", Node::kDimension},
    {Node::kWorksheet, "sheetData", Node::kSheetData},
    {Node::kWorksheet, "mergeCells", Node::kMergeCells},
    {Node::kWorksheet, "dataValidations", Node::kValidations},
    {Node::kCell, "is", Node::kInline},
    {Node::kCell, "f", Node::kFormula},
    {Node::kInline, "t", Node::kInlineText},
    {Node::kInline, "r", Node::kRun},
    {Node::kRun, "t", Node::kRunText},
    {Node::kMergeCells, "mergeCell", Node::kMergeCell},
    {Node::kValidations, "dataValidation", Node::kValidation},
};

Node childOf(Node parent, std::string_view name) {
  // Once inside an unknown element, nothing below it is matched, so a "c" under some other element
  // within a row is not read as a cell.
  if (parent == Node::kOther) return Node::kOther;
  for (const Child& child : kChildren) {
    // Each parent and name pair appears once in the table, so the order affects only how soon a
    // match is found.
    if (child.parent == parent && sameText(child.name, name)) return child.node;
  }
  return Node::kOther;
}

// A missing attribute reads as an empty view, so the range checkers see empty text instead of
// being skipped.
std::string_view attributeOrEmpty(const XmlAttributes& attributes, std::string_view name) {
  return attributes.find(name).value_or(std::string_view());
}

// The cell being read, from its start tag to its end tag.
struct OpenCell {
  CellPos pos;
  CellType type = CellType::kValue;
  CellFacts facts;
  // Set when the cell's zero-based row is below keepRows. Only kept cells gather inline text and
  // are stored.
  bool keep = false;
  bool sawInline = false;  // an is element
  std::string value, inlineText, runs;

  // One OpenCell is reused for every cell of the sheet, so every field left by the previous cell
  // is cleared here.
  void reset(CellPos at, CellType as, bool stored) {
    pos = at;
    type = as;
    facts = CellFacts();
    keep = stored;
    sawInline = false;
    value.clear();
    inlineText.clear();
    runs.clear();
  }
};

class WorksheetHandler : public XmlHandler {
 public:
  WorksheetHandler(std::shared_ptr<const SharedStrings> shared, std::uint64_t keepRows,
                   bool withFacts)
      : shared_(shared),
        keepRows_(keepRows),
        withFacts_(withFacts),
        cells_(std::make_shared<SheetCells>(shared, withFacts)) {}

  void startElement(std::string_view name, const XmlAttributes& attributes) override {
    // The node is pushed even when it is kOther, so each end tag pops exactly one entry.
    Node node = childOf(stack_.top(), name);
    stack_.push(node);
    switch (node) {
      case Node::kDimension:
        return startDimension(attributes);
      case Node::kRow:
        return startRow(attributes);
      case Node::kCell:
        return startCell(attributes);
      case Node::kValue:
        // A second v in the same cell replaces the first.
        return cell_.value.clear();
      case Node::kFormula:
        cell_.facts.formula = true;
        return;
      case Node::kInline:
        return startInline();
      case Node::kMergeCell:
        return startMergeCell(attributes);
      case Node::kValidation:
        // Only the sqref is checked; nothing of the validation is kept.
        return check(checkValidationRefs(attributeOrEmpty(attributes, "sqref")));
      default:
        return;
    }
  }

  void endElement() override {
    // finishCell runs at the cell's end tag, after all of its v, f and is children have been read.
    if (stack_.pop() == Node::kCell) finishCell();
  }

  void characters(std::string_view text) override {
    switch (stack_.top()) {
      case Node::kValue:
        // Shared-string indices are gathered even for cells that are not kept, because
        // finishSharedString checks every index.
        if (cell_.keep || cell_.type == CellType::kSharedString) cell_.value.append(text);
        return;
      case Node::kInlineText:
        if (cell_.keep) cell_.inlineText.append(text);
        return;
      case Node::kRunText:
        if (cell_.keep) cell_.runs.append(text);
        return;
      default:
        return;
    }
  }

  ParsedWorksheet take() {
    ParsedWorksheet sheet;
    if (sawRow_) {
      // Extents stay zero when no row element was seen. Otherwise the dimension's second corner
      // wins over the cells. "A1:C5" gives 5 rows and 3 columns even if the cells reach only B2. A
      // dimension with a row but no column takes the column count from the cells.
      sheet.maxRow = dimension_ ? std::uint64_t{dimension_->row} + 1 : cellsMaxRow_;
      sheet.maxCol = dimension_ && dimension_->col ? std::uint64_t{*dimension_->col} + 1
                                                   : cellsMaxCol_;
    }
    // The store is finished with the extents before it is handed over.
    cells_->finish(sheet.maxRow, sheet.maxCol);
    sheet.cells = std::move(cells_);
    sheet.misplaced = misplaced_;
    sheet.merged = std::move(merged_);
    return sheet;
  }

 private:
  void check(const Status& status) {
    if (!status.ok()) fail(status.message());
  }

  void startDimension(const XmlAttributes& attributes) {
    Result<std::optional<DimensionCorner>> corner = parseDimension(attributeOrEmpty(attributes, "ref"));
    // The dimension is read before any rows, so its corner is known when pre-sizing.
    if (!corner) return fail(corner.error());
    dimension_ = corner.value();
    // A reader that keeps every row makes room for the cells the dimension announces.
    if (dimension_ && dimension_->col && keepRows_ == UINT64_MAX) {
      // For "A1:C5" this makes room for 5 × 3 = 15 cells.
      cells_->expect((std::uint64_t{dimension_->row} + 1) * (std::uint64_t{*dimension_->col} + 1));
    }
  }

  void startRow(const XmlAttributes& attributes) {
    if (std::optional<std::string_view> r = attributes.find("r")) {
      std::optional<std::uint64_t> number = parseDigits(*r);
      // An r attribute gives the one-based row, so "1" becomes zero-based 0. Zero and values past
      // UINT32_MAX fail.
      if (!number || *number == 0 || *number > UINT32_MAX) {
        return fail("invalid row number " + quoted(*r));
      }
      row_ = static_cast<std::uint32_t>(*number - 1);
    } else if (sawRow_) {
      // This keeps an implied row within the range that an r attribute can give: zero-based 0 to
      // UINT32_MAX - 1.
      if (row_ == UINT32_MAX - 1) {
        return fail("row number after " + std::to_string(row_ + 1) + " out of range");
      }
      // A row without r follows the previous row; the first such row, with none before it, is row
      // 0.
      ++row_;
    } else {
      row_ = 0;
    }
    if (std::optional<std::string_view> spans = attributes.find("spans")) {
      check(checkRowSpans(*spans));
    }
    sawRow_ = true;
    // Cleared so the row's first cell without r takes column 0.
    cellInRow_ = false;
  }

  std::optional<CellPos> cellPosition(const XmlAttributes& attributes) {
    if (std::optional<std::string_view> r = attributes.find("r")) {
      ParsedRef ref = parseCellRef(*r);
      // With r, a reference that has no row fails with the generic message, and an invalid one
      // fails with the reference quoted. In both cases no position is returned.
      if (ref.status == RefStatus::kNoRow) fail("unexpected error");
      if (ref.status == RefStatus::kInvalid) fail("invalid cell reference " + quoted(*r));
      if (ref.status != RefStatus::kOk) return std::nullopt;
      return ref.pos;
    }
    if (!cellInRow_) return CellPos{row_, 0};
    // A cell without r goes one column past the previous cell, even when that cell's column came
    // from an r attribute. Nothing can follow column UINT32_MAX.
    if (cell_.pos.col == UINT32_MAX) {
      fail("cell column after the last one in row " + std::to_string(row_ + 1));
      return std::nullopt;
    }
    return CellPos{row_, cell_.pos.col + 1};
  }

  void startCell(const XmlAttributes& attributes) {
    std::optional<CellPos> pos = cellPosition(attributes);
    if (!pos) return;
    const std::optional<std::string_view> t = attributes.find("t");
    std::optional<CellType> type = parseCellType(t);
    if (!type) return fail("invalid cell type");
    cellInRow_ = true;
    // Extents grow with every cell that has a good position and type, whether its row is kept or
    // not.
    cellsMaxRow_ = std::max(cellsMaxRow_, std::uint64_t{pos->row} + 1);
    cellsMaxCol_ = std::max(cellsMaxCol_, std::uint64_t{pos->col} + 1);
    cell_.reset(*pos, *type, pos->row < keepRows_);
    // With facts, every cell's position is noted, kept or not; only kept cells get their type and
    // style read.
    if (withFacts_) notePosition(*pos);
    if (withFacts_ && cell_.keep) readFacts(t, attributes);
  }

  // The first cell whose place is not plain: a reference naming another row than its row
  // element's, or a place at or before an earlier cell's (given twice, or out of order).
  void notePosition(CellPos pos) {
    using Why = MisplacedCell::Why;
    // Only the first misplaced cell is recorded, but lastCell_ moves on at every call. A3 inside
    // the row with r="2" gives kOtherRow against row 1. A1 given twice gives kNotAfterPrevious
    // with previous 0,0.
    if (!misplaced_ && pos.row != row_) {
      misplaced_ = MisplacedCell{Why::kOtherRow, pos.row, pos.col, row_, 0};
    } else if (!misplaced_ && lastCell_ &&
               (pos.row < lastCell_->row || (pos.row == lastCell_->row && pos.col <= lastCell_->col))) {
      misplaced_ = MisplacedCell{Why::kNotAfterPrevious, pos.row, pos.col, lastCell_->row, lastCell_->col};
    }
    lastCell_ = pos;
  }

  void readFacts(std::optional<std::string_view> t, const XmlAttributes& attributes) {
    cell_.facts.type = storedTypeOf(t);
    if (std::optional<std::string_view> s = attributes.find("s")) {
      std::optional<std::uint32_t> style = parseStyleIndex(*s);
      // A style that does not parse is recorded as 0 with styleInvalid set. Without an s
      // attribute, the facts keep their defaults.
      cell_.facts.style = style.value_or(0);
      cell_.facts.styleInvalid = !style;
    }
  }

  // Every reader checks the reference; a reader of facts keeps the range.
  void startMergeCell(const XmlAttributes& attributes) {
    Result<MergedRange> range = parseMergeRef(attributeOrEmpty(attributes, "ref"));
    if (!range) return fail(range.error());
    // Without facts, the range is checked but dropped.
    if (withFacts_) merged_.push_back(range.value());
  }

  void startInline() {
    // Clearing here means only the last is element of a cell counts.
    cell_.sawInline = true;
    cell_.inlineText.clear();
    cell_.runs.clear();
  }

  void finishCell() {
    switch (cell_.type) {
      case CellType::kValue:
        // Plain values are stored only for kept rows.
        if (cell_.keep) storeValue();
        return;
      case CellType::kInlineString:
        if (cell_.keep) storeInline();
        return;
      case CellType::kSharedString:
        // Shared strings are finished for every cell, so their indices are checked even past
        // keepRows.
        return finishSharedString();
    }
  }

  void finishSharedString() {
    std::string_view value = trimXmlSpace(cell_.value);
    if (value.empty()) {
      // A blank index that is not empty is read by some libraries as item 0: a fact worth keeping.
      cell_.facts.spaced = withFacts_ && !cell_.value.empty();
      // A blank index is stored as empty text instead of being looked up.
      if (cell_.keep) store(value);
      return;
    }
    // Every non-blank index is resolved, kept or not, so a bad index fails the parse even in rows
    // that are not stored.
    Result<std::uint32_t> item = sharedStringItem(value, shared_.get());
    if (!item) return fail(item.error());
    // The store gets the item number, not the string's text.
    if (cell_.keep) cells_->addSharedItem(cell_.pos, item.value(), cell_.facts);
  }

  void storeValue() {
    std::string_view trimmed = trimXmlSpace(cell_.value);
    // The flag is set when trimming removed anything: " 12 " is stored as "12" with spaced set.
    cell_.facts.spaced = withFacts_ && trimmed.size() != cell_.value.size();
    store(trimmed);
  }

  // The text of an inline string drops white space around its plain text, and the runs beside
  // a plain text; excelize keeps both, and without an is element it shows the v element. With
  // facts, that value as stored is kept apart.
  void storeInline() {
    std::string_view text = inlineStringText(cell_.inlineText, cell_.runs);
    if (!withFacts_) return store(text);
    // Spacing and dropped runs are noted only when a plain t element has text.
    if (!cell_.inlineText.empty()) {
      cell_.facts.spaced = text.size() != cell_.inlineText.size();
      cell_.facts.runsDropped = !cell_.runs.empty();
    }
    // Without an is element, the stored value is the v text. With one, it is the plain text
    // followed by the runs. It is kept apart only when it differs from the text shown.
    const std::string stored = cell_.sawInline ? cell_.inlineText + cell_.runs : cell_.value;
    cell_.facts.storedApart = stored != text;
    store(text);
    if (cell_.facts.storedApart) check(cells_->addStoredApart(cell_.pos, stored));
  }

  // A store failure goes through check, so the first one stops the parse.
  void store(std::string_view text) { check(cells_->addText(cell_.pos, text, cell_.facts)); }

  std::shared_ptr<const SharedStrings> shared_;
  // Rows whose zero-based number is below this are stored. UINT64_MAX keeps every row and turns on
  // pre-sizing from the dimension.
  std::uint64_t keepRows_;
  bool withFacts_;
  std::shared_ptr<SheetCells> cells_;
  ElementStack<Node> stack_;

  std::optional<DimensionCorner> dimension_;  // second corner of a two-corner dimension
  bool sawRow_ = false;
  // One past the largest row and column of any cell read.
  std::uint64_t cellsMaxRow_ = 0, cellsMaxCol_ = 0;

  std::uint32_t row_ = 0;  // zero-based number of the current row
  // Tells cellPosition whether a cell without r should start at column 0 or follow the previous
  // cell.
  bool cellInRow_ = false;
  std::optional<CellPos> lastCell_;         // with facts: the place of the cell before
  std::optional<MisplacedCell> misplaced_;  // with facts: the first cell out of place
  std::vector<MergedRange> merged_;         // with facts: the merged ranges so far
  OpenCell cell_;
};

Result<ParsedWorksheet> finish(WorksheetHandler& handler, const Status& status) {
  // A failed parse returns its status, and take() is never called.
  if (!status.ok()) return Result<ParsedWorksheet>::failure(status);
  return Result<ParsedWorksheet>::success(handler.take());
}

}  // namespace

Result<ParsedWorksheet> readWorksheet(const WorksheetEvents& events,
                                      std::shared_ptr<const SharedStrings> shared,
                                      std::uint64_t keepRows, bool withFacts) {
  WorksheetHandler handler(shared, keepRows, withFacts);
  // Assigning a fresh handler keeps the reference held by the event source valid, while a re-parse
  // starts from empty state.
  auto restart = [&] { handler = WorksheetHandler(shared, keepRows, withFacts); };
  return finish(handler, events(handler, restart));
}

Result<ParsedWorksheet> parseWorksheet(const ZipArchive& archive, std::uint64_t index,
                                       std::shared_ptr<const SharedStrings> shared,
                                       std::uint64_t keepRows, bool withFacts) {
  auto events = [&](XmlHandler& handler, const std::function<void()>& restart) {
    // The rows element is given to the fast reader, along with restart so a fallback to the
    // library alone starts over.
    return parseXmlEntryFast(archive, index, handler, kRowsElement, restart);
  };
  return readWorksheet(events, std::move(shared), keepRows, withFacts);
}

}  // namespace sheetgen::xlsx
