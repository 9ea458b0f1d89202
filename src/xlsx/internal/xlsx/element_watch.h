// What the XML library notes of a document for a reader that takes over the content of one
// element from it: where that element's start tag ended, the namespace prefixes then in scope,
// and whether the document is in UTF-8. The taking reader owns it; the library only fills it in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "xlsx/namespace_binding.h"

namespace sheetgen::xlsx {

struct ElementWatch {
  explicit ElementWatch(std::string element) : element(std::move(element)) {}

  std::string element;  // local name of the watched element
  // Bytes fed to the library when a start tag of the element had just been read; UINT64_MAX
  // once an end tag follows it.
  std::uint64_t startEnd = UINT64_MAX;
  std::vector<NamespaceBinding> bindings;  // in scope now, innermost last
  bool utf8 = true;                        // the document declares no other encoding
};

}  // namespace sheetgen::xlsx
