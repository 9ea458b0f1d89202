/*
 * Gathers a worksheet's cells as entries keyed by position. Each entry points either at text in
 * the sheet's own arena or, with length kSharedItem, at a shared-string item whose index sits in
 * offset. Entries may arrive in any order, and finish() must run before any lookup. It sorts them,
 * keeps the last of duplicate positions, drops empty and out-of-dimension cells as the settings
 * say, and may copy the few shared texts used. Lookups then binary-search the sorted entries.
 */
#include "xlsx/sheet_cells.h"

#include <algorithm>

namespace sheetgen::xlsx {

void SheetCells::expect(std::uint64_t cells) {
  constexpr std::uint64_t kMostExpected = std::uint64_t{1} << 20;  // a hint, not a promise
  // Capped at 2^20 so that a large claimed count cannot reserve unbounded memory.
  entries_.reserve(static_cast<std::size_t>(std::min(cells, kMostExpected)));
}

Status SheetCells::addText(CellPos pos, std::string_view text, CellFacts facts) {
  // The length must stay below the kSharedItem marker, and offset plus length must stay within 32
  // bits; the sum is tested by subtraction so that it cannot overflow.
  if (text.size() >= kSharedItem || arena_.size() > UINT32_MAX - text.size()) {
    return Status::error("worksheet text larger than 4 GiB");
  }
  // An empty text is still stored when it may replace an earlier cell at the same position, so the
  // later empty cell wins and finish() then drops it.
  if (text.empty() && !keptEmpty(facts) && !replacesEarlier(pos)) return Status();
  append({pos.row, pos.col, static_cast<std::uint32_t>(arena_.size()),
          static_cast<std::uint32_t>(text.size()), facts});
  arena_.append(text);
  if (text.empty()) hasEmpty_ = true;
  return Status();
}

Status SheetCells::addStoredApart(CellPos pos, std::string_view stored) {
  if (stored.size() >= kSharedItem || arena_.size() > UINT32_MAX - stored.size()) {
    return Status::error("worksheet text larger than 4 GiB");
  }
  apart_.push_back({keyOf(pos.row, pos.col), static_cast<std::uint32_t>(arena_.size()),
                    static_cast<std::uint32_t>(stored.size())});
  arena_.append(stored);
  return Status();
}

void SheetCells::addSharedItem(CellPos pos, std::uint32_t item, CellFacts facts) {
  bool empty = shared_->item(item).empty();
  // As in addText, an empty item is kept only to override an earlier cell.
  if (empty && !replacesEarlier(pos)) return;
  append({pos.row, pos.col, item, kSharedItem, facts});
  if (empty) hasEmpty_ = true;
}

bool SheetCells::replacesEarlier(CellPos pos) const {
  // While positions ascend, a new position cannot have been seen before.
  return !ordered_ || (!entries_.empty() && entries_.back().key() >= keyOf(pos.row, pos.col));
}

void SheetCells::append(Entry entry) {
  // An equal key also clears ordered_, so duplicates always go through finish()'s sort and filter.
  if (!entries_.empty() && entries_.back().key() >= entry.key()) ordered_ = false;
  entries_.push_back(entry);
}

bool SheetCells::anyBeyond(std::uint64_t rows, std::uint64_t cols) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& entry) { return entry.row >= rows || entry.col >= cols; });
}

void SheetCells::finish(std::uint64_t rows, std::uint64_t cols) {
  if (!ordered_) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.key() < b.key(); });
  }
  if (!ordered_ || hasEmpty_ || anyBeyond(rows, cols)) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      // Of equal keys only the last survives: (1,1) "a" followed by (1,1) "" leaves the empty one,
      // which is then dropped unless its facts keep it.
      bool replaced = i + 1 < entries_.size() && entries_[i + 1].key() == entries_[i].key();
      // Cells outside rows × cols survive only with keepFactCells_, flagged beyondDimension so
      // that text() and forEach() hide them.
      bool beyond = entries_[i].row >= rows || entries_[i].col >= cols;
      if (replaced || (beyond && !keepFactCells_) || dropped(entries_[i])) continue;
      entries_[kept++] = entries_[i];
      entries_[kept - 1].facts.beyondDimension = beyond;
    }
    entries_.resize(kept);
  }
  // Sorted stably so that storedOf(), taking the record before upper_bound, finds the last stored
  // text written for a key.
  std::stable_sort(apart_.begin(), apart_.end(),
                   [](const StoredApart& a, const StoredApart& b) { return a.key < b.key; });
  ordered_ = true;
  hasEmpty_ = false;
  // A reader of every cell's facts keeps every row, read once and let go: no copies to shrink.
  if (keepFactCells_) return;
  copySharedTexts();
  entries_.shrink_to_fit();
  arena_.shrink_to_fit();
}

// A sheet that refers to only a little of the shared-string table (the generator keeps four
// rows) takes copies of those texts, so that the table, which can be far larger, goes with the
// open workbook instead of living as long as the sheet.
void SheetCells::copySharedTexts() {
  constexpr std::uint64_t kMostCopied = 1024 * 1024;
  if (!shared_) return;
  std::uint64_t total = 0;
  for (const Entry& entry : entries_) {
    if (entry.length == kSharedItem) total += shared_->item(entry.offset).size();
  }
  // Each reference counts, so one item used a hundred times is counted a hundred times; above 1
  // MiB, or past 32 bits, the sheet keeps the table instead.
  if (total > kMostCopied || arena_.size() + total > UINT32_MAX) return;
  arena_.reserve(arena_.size() + total);
  for (Entry& entry : entries_) {
    if (entry.length != kSharedItem) continue;
    std::string_view text = shared_->item(entry.offset);
    entry.offset = static_cast<std::uint32_t>(arena_.size());
    entry.length = static_cast<std::uint32_t>(text.size());
    arena_.append(text);
  }
  // Released only after every shared entry has been rewritten to arena text.
  shared_.reset();
}

bool SheetCells::dropped(const Entry& entry) const {
  return textOf(entry).empty() && !keptEmpty(entry.facts);
}

bool SheetCells::keptEmpty(const CellFacts& facts) const {
  return keepFactCells_ && (facts.formula || facts.spaced || facts.runsDropped || facts.storedApart);
}

std::string_view SheetCells::textOf(const Entry& entry) const {
  if (entry.length == kSharedItem) return shared_->item(entry.offset);
  return std::string_view(arena_).substr(entry.offset, entry.length);
}

std::vector<SheetCells::Entry>::const_iterator SheetCells::lowerBound(std::uint64_t key) const {
  return std::lower_bound(entries_.begin(), entries_.end(), key,
                          [](const Entry& entry, std::uint64_t k) { return entry.key() < k; });
}

std::string_view SheetCells::storedOf(const Entry& entry) const {
  if (!entry.facts.storedApart) return textOf(entry);
  auto it = std::upper_bound(apart_.begin(), apart_.end(), entry.key(),
                             [](std::uint64_t k, const StoredApart& a) { return k < a.key; });
  if (it == apart_.begin() || (it - 1)->key != entry.key()) return textOf(entry);
  return std::string_view(arena_).substr((it - 1)->offset, (it - 1)->length);
}

std::string_view SheetCells::text(std::uint64_t row, std::uint64_t col) const {
  // Positions beyond 32 bits give empty text without a search; a missing or beyondDimension cell
  // also gives empty text.
  if (row > UINT32_MAX || col > UINT32_MAX) return {};
  std::uint64_t key = keyOf(row, col);
  auto it = lowerBound(key);
  if (it == entries_.end() || it->key() != key || it->facts.beyondDimension) return {};
  return textOf(*it);
}

std::optional<CellRecord> SheetCells::record(std::uint64_t row, std::uint64_t col) const {
  if (row > UINT32_MAX || col > UINT32_MAX) return std::nullopt;
  const std::uint64_t key = keyOf(row, col);
  auto it = lowerBound(key);
  // Unlike text(), this returns beyondDimension cells, with their facts.
  if (it == entries_.end() || it->key() != key) return std::nullopt;
  return CellRecord{it->row, it->col, textOf(*it), it->facts, storedOf(*it)};
}

void SheetCells::forEach(
    const std::function<void(std::uint64_t, std::uint64_t, std::string_view)>& fn) const {
  for (const Entry& entry : entries_) {
    if (!entry.facts.beyondDimension) fn(entry.row, entry.col, textOf(entry));
  }
}

void SheetCells::forEachInRow(
    std::uint64_t row, const std::function<void(std::uint64_t, std::string_view)>& fn) const {
  if (row > UINT32_MAX) return;
  // Relies on entries being ordered by row, then column: the loop starts at column 0 of the row
  // and stops at the first other row.
  for (auto it = lowerBound(keyOf(row, 0)); it != entries_.end() && it->row == row; ++it) {
    if (!it->facts.beyondDimension) fn(it->col, textOf(*it));
  }
}

void SheetCells::forEachRecord(const std::function<void(const CellRecord&)>& fn) const {
  for (const Entry& entry : entries_) {
    fn({entry.row, entry.col, textOf(entry), entry.facts, storedOf(entry)});
  }
}

}  // namespace sheetgen::xlsx
