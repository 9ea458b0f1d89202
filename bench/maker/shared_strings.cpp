/*
 * Keeps each distinct text once and hands out its index, while counting every request, so that
 * xml() can write both the number of references and the number of distinct texts. Callers intern
 * texts while they write cells; xml() is called once all sheets are done.
 */
#include "maker/shared_strings.h"

#include "maker/xml_text.h"

namespace bench {

std::uint32_t SharedStrings::intern(std::string_view text) {
  // Counted on hits too, so count in the XML is the number of string cells and uniqueCount the
  // number of texts.
  ++references_;
  if (auto it = index_.find(text); it != index_.end()) return it->second;
  const auto id = static_cast<std::uint32_t>(texts_.size());
  texts_.emplace_back(text);
  // The key views the stored copy, not `text`, which may be a reused buffer; growing a deque at
  // its end leaves earlier elements in place.
  index_.emplace(std::string_view(texts_.back()), id);
  return id;
}

std::string SharedStrings::xml() const {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"";
  appendNumber(references_, out);
  out += "\" uniqueCount=\"";
  appendNumber(texts_.size(), out);
  out += "\">";
  for (const auto& text : texts_) {
    // Only a leading or trailing plain space needs xml:space; for example " a" is written with it,
    // while "a b" and an empty text are not.
    const bool keepSpace = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    out += keepSpace ? "<si><t xml:space=\"preserve\">" : "<si><t>";
    appendEscaped(text, out);
    out += "</t></si>";
  }
  out += "</sst>";
  return out;
}

}  // namespace bench
