// Compact storage of one worksheet's cell texts: a position-sorted array of fixed-size entries
// whose texts live in one arena per worksheet, or in the shared-string table they came from.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/cell_facts.h"
#include "xlsx/cell_ref.h"
#include "common/status.h"
#include "xlsx/shared_strings.h"

namespace sheetgen::xlsx {

class SheetCells {
 public:
  // With `keepFactCells`, a formula cell is kept even when its text is empty (it has no cached
  // value), and so is a cell whose stored value was white space alone or whose inline string's
  // runs were dropped (the text is empty, a reader that keeps them shows more), so that their
  // facts can be read.
  explicit SheetCells(std::shared_ptr<const SharedStrings> shared, bool keepFactCells = false)
      : shared_(std::move(shared)), keepFactCells_(keepFactCells) {}

  // Room for about `cells` cells, as a worksheet's dimension announces them: a hint, capped.
  void expect(std::uint64_t cells);
  // While reading, in document order. A later cell at the same position replaces an earlier one,
  // an empty text included.
  Status addText(CellPos pos, std::string_view text, CellFacts facts = {});
  void addSharedItem(CellPos pos, std::uint32_t item, CellFacts facts = {});
  // With `keepFactCells`: the value as stored of the cell just added with facts.storedApart,
  // which forEachRecord hands out as the record's `stored`.
  Status addStoredApart(CellPos pos, std::string_view stored);
  // Sorts by position, keeps the last of each position and drops empty texts (but the cells
  // kept for their facts) and the cells at or beyond the extents (`rows`, `cols` count from A1),
  // which read as empty. With `keepFactCells` the cells beyond the extents are kept for
  // forEachRecord alone, marked facts.beyondDimension.
  void finish(std::uint64_t rows, std::uint64_t cols);

  std::string_view text(std::uint64_t row, std::uint64_t col) const;
  // The cell at the position with its facts, as forEachRecord gives it; none when none is kept.
  std::optional<CellRecord> record(std::uint64_t row, std::uint64_t col) const;
  // Every cell within the extents, row-major; positions are zero-based.
  void forEach(const std::function<void(std::uint64_t, std::uint64_t, std::string_view)>& fn) const;
  void forEachInRow(std::uint64_t row,
                    const std::function<void(std::uint64_t, std::string_view)>& fn) const;
  // Every cell with its facts, row-major; the record's text lives as long as this object.
  void forEachRecord(const std::function<void(const CellRecord&)>& fn) const;

 private:
  static constexpr std::uint32_t kSharedItem = UINT32_MAX;  // length marking a table item
  static std::uint64_t keyOf(std::uint64_t row, std::uint64_t col) { return (row << 32) | col; }
  struct Entry {
    std::uint32_t row, col;
    std::uint32_t offset;  // into the arena, or the table item number
    std::uint32_t length;  // kSharedItem for a table item
    CellFacts facts;
    std::uint64_t key() const { return keyOf(row, col); }
  };

  bool replacesEarlier(CellPos pos) const;
  bool anyBeyond(std::uint64_t rows, std::uint64_t cols) const;
  void copySharedTexts();
  void append(Entry entry);
  bool dropped(const Entry& entry) const;
  bool keptEmpty(const CellFacts& facts) const;
  std::string_view textOf(const Entry& entry) const;
  std::vector<Entry>::const_iterator lowerBound(std::uint64_t key) const;

  // A value as stored, kept apart from the text (facts.storedApart), in the arena.
  struct StoredApart {
    std::uint64_t key;
    std::uint32_t offset, length;
  };
  std::string_view storedOf(const Entry& entry) const;

  std::shared_ptr<const SharedStrings> shared_;
  std::string arena_;
  std::vector<Entry> entries_;
  std::vector<StoredApart> apart_;  // ascending key once finished; the last of a key counts
  bool keepFactCells_ = false;
  bool ordered_ = true;  // positions strictly ascending so far
  bool hasEmpty_ = false;
};

}  // namespace sheetgen::xlsx
