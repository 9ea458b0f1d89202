// Inflates the parts that hold cell data, every worksheet and the shared-string table, of one
// .xlsx: whole entries at once, the compressed bytes taken from libzip and inflated by
// libdeflate, the quickest way we know to get them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct libdeflate_decompressor;

namespace bench {

class PartInflater {
 public:
  PartInflater();
  ~PartInflater();
  PartInflater(const PartInflater&) = delete;
  PartInflater& operator=(const PartInflater&) = delete;

  using Visit = std::function<void(std::string_view name, std::string_view xml)>;

  // Calls `visit` with each worksheet part and xl/sharedStrings.xml of the workbook at `path`,
  // in archive order; the text is valid during the call only. Gives the error text on failure.
  std::optional<std::string> forEachDataPart(const std::string& path, const Visit& visit);

 private:
  libdeflate_decompressor* decompressor_;
  std::vector<char> compressed_;
  std::vector<char> inflated_;
};

// Whether the archive entry `name` holds cell data.
bool isDataPart(std::string_view name);

}  // namespace bench
