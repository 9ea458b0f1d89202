// The number formats of a workbook's cell formats, as its styles part gives them: for each cell
// format (the index a cell's s attribute names) its number format id, and the workbook's own
// format codes by id. Facts only: which code a cell is shown with is the caller's rule.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sheetgen::xlsx {

class CellFormats {
 public:
  CellFormats() = default;
  // `numFmtIds`: per cell format, in the order of cellXfs, its numFmtId (none when absent).
  // `codes`: the numFmt elements in document order, id and code (formatCode16 where given).
  CellFormats(std::vector<std::optional<std::int64_t>> numFmtIds,
              std::vector<std::pair<std::int64_t, std::string>> codes)
      : present_(true), numFmtIds_(std::move(numFmtIds)) {
    for (auto& [id, code] : codes) codes_.emplace(id, std::move(code));  // the first one wins
  }
  static CellFormats unreadable(std::string fault) {
    CellFormats formats;
    formats.fault_ = std::move(fault);
    return formats;
  }

  // False when the workbook has no styles part (or it could not be read: see fault()).
  bool present() const { return present_; }
  // Why the styles part could not be read; empty when it was read or is absent.
  const std::string& fault() const { return fault_; }
  // Number of cell formats (cellXfs entries).
  std::size_t size() const { return numFmtIds_.size(); }
  // REQUIRES: style < size(). The number format id of the cell format, none when not given.
  std::optional<std::int64_t> numFmtId(std::size_t style) const { return numFmtIds_[style]; }
  // The workbook's own code for a number format id: the first numFmt element with that id.
  std::optional<std::string> customCode(std::int64_t id) const {
    auto it = codes_.find(id);
    if (it == codes_.end()) return std::nullopt;
    return it->second;
  }

 private:
  bool present_ = false;
  std::string fault_;
  std::vector<std::optional<std::int64_t>> numFmtIds_;
  std::map<std::int64_t, std::string> codes_;
};

}  // namespace sheetgen::xlsx
