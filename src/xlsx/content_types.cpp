/*
 * Checks a package's content-types part. It finds the entry, runs the XML library over it with a
 * handler that looks at the root element alone, and turns the outcome into an absent, unreadable
 * or readable fact. The handler keeps only the first problem it finds.
 */
#include "xlsx/content_types.h"

#include "xlsx/xml_part.h"

namespace sheetgen::xlsx {
namespace {

constexpr std::string_view kPart = "[Content_Types].xml";
constexpr std::string_view kNamespace = "http://schemas.openxmlformats.org/package/2006/content-types";

// Looks at the root element alone; the XML library checks that the whole part is well-formed.
class ContentTypesHandler : public XmlHandler {
 public:
  void elementNamespace(std::string_view uri) override { namespace_ = uri; }
  void startElement(std::string_view name, const XmlAttributes&) override {
    // depth_ is 0 only at the root's start tag, so deeper elements are never checked; a problem
    // already found is kept.
    if (depth_++ > 0 || !problem_.empty()) return;
    if (name != "Types") {
      problem_ = "its root element is " + std::string(name) + ", not Types";
    } else if (namespace_ != kNamespace) {
      problem_ = "its root element is not in the content-types namespace";
    }
  }
  void endElement() override { --depth_; }
  void characters(std::string_view) override {}

  const std::string& problem() const { return problem_; }

 private:
  std::string_view namespace_;  // valid during startElement only
  int depth_ = 0;
  std::string problem_;
};

}  // namespace

ContentTypesFact readContentTypes(const ZipArchive& archive) {
  using State = ContentTypesFact::State;
  std::optional<std::uint64_t> entry = archive.find(kPart);
  if (!entry) return {State::kAbsent, ""};
  ContentTypesHandler handler;
  // A syntax or handler fault is reported before any root-element problem.
  if (Status fault = parseXmlEntry(archive, *entry, handler); !fault.ok()) {
    return {State::kUnreadable, fault.message()};
  }
  if (!handler.problem().empty()) return {State::kUnreadable, handler.problem()};
  return {State::kReadable, ""};
}

}  // namespace sheetgen::xlsx
