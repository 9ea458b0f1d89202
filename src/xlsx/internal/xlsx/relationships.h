// The workbook part's relationships: which part each relationship id points at, and of what type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "xlsx/zip_archive.h"

namespace sheetgen::xlsx {

struct Relationship {
  std::string id, type, target;
};

class Relationships {
 public:
  explicit Relationships(std::vector<Relationship> items) : items_(std::move(items)) {}
  // The first relationship with this id, or nullptr.
  const Relationship* byId(std::string_view id) const;
  // The first relationship whose type ends with `suffix`, or nullptr.
  const Relationship* byTypeSuffix(std::string_view suffix) const;

 private:
  std::vector<Relationship> items_;
};

Result<Relationships> parseRelationships(const ZipArchive& archive, std::uint64_t index);

// The archive entry name of a target given relative to the workbook part's folder "xl/";
// a target beginning with "/" is taken from the package root. "." and ".." segments are resolved.
std::string resolveTarget(std::string_view target);

}  // namespace sheetgen::xlsx
