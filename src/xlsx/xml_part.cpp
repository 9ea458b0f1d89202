#include "xlsx/xml_part.h"

#include <optional>

#include "xlsx/expat_session.h"
#include "xlsx/part_reader.h"
#include "xlsx/split_parse.h"

namespace sheetgen::xlsx {
namespace {

// The XML library taking a whole part, parsing it in its own buffer.
class ExpatSink : public PartSink {
 public:
  // *handler must remain live while the sink is.
  explicit ExpatSink(XmlHandler& handler) : session_(handler) {}

  Status start() override {
    return session_.created() ? Status() : Status::error(kParserNotCreated);
  }
  char* room(std::size_t size) override { return session_.buffer(size); }
  Status take(std::size_t size, bool last) override { return session_.parseBuffer(size, last); }
  Status fault() const override { return session_.fault(); }

 private:
  ExpatSession session_;
};

// The content of one element read by the content scanner, the rest by the library; when the
// scanner gives up, the handler restarted and the part left to the library alone.
class SplitReading : public PartReading {
 public:
  // *handler and *restart must remain live while the reading is.
  SplitReading(XmlHandler& handler, std::string_view element,
               const std::function<void()>& restart)
      : handler_(handler), element_(element), restart_(restart) {}

  Attempt read(PartChunks& chunks) override { return splitParse(chunks, handler_, element_); }
  PartSink& again() override {
    restart_();
    sink_.emplace(handler_);
    return *sink_;
  }

 private:
  XmlHandler& handler_;
  std::string_view element_;
  const std::function<void()>& restart_;
  std::optional<ExpatSink> sink_;
};

}  // namespace

Status parseXmlEntry(const ZipArchive& archive, std::uint64_t index, XmlHandler& handler) {
  ExpatSink sink(handler);
  return readPart(archive, index, sink);
}

Status parseXmlEntryFast(const ZipArchive& archive, std::uint64_t index, XmlHandler& handler,
                        std::string_view element, const std::function<void()>& restart) {
  SplitReading reading(handler, element, restart);
  return readPartFast(archive, index, reading);
}

}  // namespace sheetgen::xlsx
