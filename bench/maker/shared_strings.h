// The workbook's shared-string table: each distinct text once, cells refer to it by index.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bench {

class SharedStrings {
 public:
  // Index of `text` in the table, adding it when new; counts one more reference.
  std::uint32_t intern(std::string_view text);

  // xl/sharedStrings.xml.
  std::string xml() const;

 private:
  std::deque<std::string> texts_;  // a deque keeps the texts that index_ views in place
  std::unordered_map<std::string_view, std::uint32_t> index_;
  std::uint64_t references_ = 0;
};

}  // namespace bench
