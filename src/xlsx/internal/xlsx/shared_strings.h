// The workbook's shared-string table: item texts in one arena, addressed by item number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

class SharedStrings {
 public:
  std::size_t size() const { return ends_.size(); }
  std::string_view item(std::size_t index) const {
    std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(arena_).substr(begin, ends_[index] - begin);
  }

 private:
  friend class SharedStringsHandler;
  std::string arena_;
  std::vector<std::uint32_t> ends_;  // end offset of each item in the arena
};

// Reads the table part at `index`: each item is its plain text and the texts of its rich-text
// runs in document order, phonetic runs left out, never trimmed.
Result<std::shared_ptr<const SharedStrings>> parseSharedStrings(const ZipArchive& archive,
                                                                std::uint64_t index);

}  // namespace sheetgen::xlsx
