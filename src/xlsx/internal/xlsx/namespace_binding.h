// A namespace prefix in scope and the namespace name it stands for: what the XML library notes
// where an element's content starts, so that the content scanner can resolve prefixed attribute
// names inside it as the library would.
#pragma once

#include <string>

namespace sheetgen::xlsx {

struct NamespaceBinding {
  std::string prefix;  // empty for the default namespace
  std::string uri;
};

}  // namespace sheetgen::xlsx
