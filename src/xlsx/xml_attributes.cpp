/*
 * Looks up start-tag attributes in either form that XmlAttributes holds: the library's null-ended
 * array of name and value pointers, or a counted list of views. first scans in tag order and
 * returns the value of the first name the matcher accepts.
 */
#include "xlsx/text_scan.h"
#include "xlsx/xml_events.h"

namespace sheetgen::xlsx {

template <class Match>
std::optional<std::string_view> XmlAttributes::first(Match match) const {
  if (pairs_ != nullptr) {
    for (const char** pair = pairs_; *pair != nullptr; pair += 2) {
      if (match(std::string_view(pair[0]))) return std::string_view(pair[1]);
    }
    return std::nullopt;
  }
  for (std::size_t i = 0; i < count_; ++i) {
    if (match(list_[i].name)) return list_[i].value;
  }
  return std::nullopt;
}

std::optional<std::string_view> XmlAttributes::find(std::string_view name) const {
  return first([name](std::string_view full) { return sameText(full, name); });
}

std::optional<std::string_view> XmlAttributes::findNamespaced(std::string_view namespaceSuffix,
                                                              std::string_view local) const {
  return first([&](std::string_view full) {
    // The last \x01 splits the namespace from the local name, and a name without one never
    // matches. "ns/main\x01id" matches suffix "main" with local "id".
    std::size_t cut = full.rfind('\x01');
    return cut != std::string_view::npos && full.substr(cut + 1) == local &&
           full.substr(0, cut).ends_with(namespaceSuffix);
  });
}

}  // namespace sheetgen::xlsx
