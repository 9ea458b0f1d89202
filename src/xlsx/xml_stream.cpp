#include "xlsx/xml_stream.h"

#include <expat.h>

#include <cstring>
#include <memory>
#include <optional>

namespace sheetgen::xlsx {
namespace {

// Separates a namespace name from the local name in the names the parser gives. It cannot occur
// in well-formed XML 1.0 text, not even through a character reference.
constexpr char kNamespaceSeparator = '\x01';
constexpr std::size_t kChunkSize = 256 * 1024;
// Parts up to this size are inflated in one piece; larger ones stream, so memory stays bounded.
constexpr std::uint64_t kWholeEntryLimit = 32 * 1024 * 1024;

struct ParserFree {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
using ParserPtr = std::unique_ptr<XML_ParserStruct, ParserFree>;

struct Session {
  XML_Parser parser;
  XmlHandler& handler;
  bool sawDoctype = false;
};

std::string_view localPart(const char* name) {
  std::string_view full(name);
  std::size_t cut = full.rfind(kNamespaceSeparator);
  return cut == std::string_view::npos ? full : full.substr(cut + 1);
}

void stopIfFailed(Session& session) {
  if (session.handler.failed()) XML_StopParser(session.parser, XML_FALSE);
}

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& session = *static_cast<Session*>(data);
  if (session.handler.failed()) return;
  session.handler.startElement(localPart(name), XmlAttributes(attributes));
  stopIfFailed(session);
}

void XMLCALL onEnd(void* data, const XML_Char*) {
  auto& session = *static_cast<Session*>(data);
  if (session.handler.failed()) return;
  session.handler.endElement();
  stopIfFailed(session);
}

void XMLCALL onCharacters(void* data, const XML_Char* text, int length) {
  auto& session = *static_cast<Session*>(data);
  if (session.handler.failed()) return;
  session.handler.characters(std::string_view(text, static_cast<std::size_t>(length)));
  stopIfFailed(session);
}

// Workbook parts never carry a document type declaration, and one is the only way to define
// entities, so refusing it rules out entity expansion ("billion laughs") and external entities.
void XMLCALL onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto& session = *static_cast<Session*>(data);
  session.sawDoctype = true;
  XML_StopParser(session.parser, XML_FALSE);
}

std::string parseFault(const Session& session) {
  XML_Error code = XML_GetErrorCode(session.parser);
  if (code == XML_ERROR_ABORTED && session.handler.failed()) return *session.handler.fault();
  std::string line = std::to_string(XML_GetCurrentLineNumber(session.parser));
  if (code == XML_ERROR_ABORTED && session.sawDoctype) {
    return "XML syntax error on line " + line + ": document type declaration not allowed";
  }
  return "XML syntax error on line " + line + ": " + XML_ErrorString(code);
}

// Feeds the parser the entry's bytes as they are inflated.
Fault parseChunks(const Session& session, ZipEntryReader& entry) {
  XML_Parser parser = session.parser;
  for (;;) {
    void* buffer = XML_GetBuffer(parser, static_cast<int>(kChunkSize));
    if (buffer == nullptr) return parseFault(session);
    Result<std::size_t> got = entry.read(static_cast<char*>(buffer), kChunkSize);
    if (!got) return got.error();
    bool last = got.value() == 0;
    if (XML_ParseBuffer(parser, static_cast<int>(got.value()), last) != XML_STATUS_OK) {
      return parseFault(session);
    }
    if (last) return std::nullopt;
  }
}

// Inflates the entry straight into the parser's buffer and parses it in one go; nothing when
// the entry does not inflate cleanly, and the caller streams it instead.
std::optional<Fault> parseWhole(const Session& session, const ZipArchive& archive,
                                const DeflatedEntry& entry) {
  void* buffer = XML_GetBuffer(session.parser, static_cast<int>(entry.size));
  if (buffer == nullptr) return parseFault(session);
  if (!archive.inflateWhole(entry, static_cast<char*>(buffer))) return std::nullopt;
  if (XML_ParseBuffer(session.parser, static_cast<int>(entry.size), XML_TRUE) != XML_STATUS_OK) {
    return parseFault(session);
  }
  return Fault();
}

}  // namespace

const char* XmlAttributes::find(std::string_view name) const {
  for (const char** pair = pairs_; *pair != nullptr; pair += 2) {
    if (std::strncmp(pair[0], name.data(), name.size()) == 0 && pair[0][name.size()] == '\0') {
      return pair[1];
    }
  }
  return nullptr;
}

const char* XmlAttributes::findNamespaced(std::string_view namespaceSuffix,
                                          std::string_view local) const {
  for (const char** pair = pairs_; *pair != nullptr; pair += 2) {
    std::string_view full(pair[0]);
    std::size_t cut = full.rfind(kNamespaceSeparator);
    if (cut == std::string_view::npos) continue;
    if (full.substr(cut + 1) == local && full.substr(0, cut).ends_with(namespaceSuffix)) {
      return pair[1];
    }
  }
  return nullptr;
}

Fault parseXmlEntry(const ZipArchive& archive, std::uint64_t index, XmlHandler& handler) {
  ParserPtr parser(XML_ParserCreateNS(nullptr, kNamespaceSeparator));
  if (!parser) return std::string("XML parser out of memory");
  Session session{parser.get(), handler};
  XML_SetUserData(parser.get(), &session);
  XML_SetElementHandler(parser.get(), onStart, onEnd);
  XML_SetCharacterDataHandler(parser.get(), onCharacters);
  XML_SetStartDoctypeDeclHandler(parser.get(), onDoctype);
  if (std::optional<DeflatedEntry> deflated = archive.deflatedEntry(index, kWholeEntryLimit)) {
    if (std::optional<Fault> fault = parseWhole(session, archive, *deflated)) return *fault;
  }
  Result<ZipEntryReader> entry = archive.openEntry(index);
  if (!entry) return entry.error();
  return parseChunks(session, entry.value());
}

}  // namespace sheetgen::xlsx
