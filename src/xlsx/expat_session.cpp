/*
 * Runs one namespace-aware expat parser over a part. Each element name arrives as namespace,
 * separator and local name; the callbacks split it and pass start, end and text events to the
 * XmlHandler through deliver, which turns running out of memory into a stopped parse. With an
 * ElementWatch the session also notes where the watched element's start tag ends, keeps the
 * namespace bindings in scope, and notes whether the declared encoding is UTF-8. feed and the
 * buffer and parseBuffer pair count the bytes fed, and fault() turns a failed parse into a Status.
 */
#include "xlsx/expat_session.h"


#include <cctype>
#include <new>

#include "xlsx/out_of_memory.h"

namespace sheetgen::xlsx {
namespace {

// Separates a namespace name from the local name in the names the parser gives. It cannot occur
// in well-formed XML 1.0 text, not even through a character reference.
constexpr char kNamespaceSeparator = '\x01';

// Splits at the last separator: "uri\x01c" gives "c", and a name with no separator is all local.
std::string_view localPart(const char* name) {
  std::string_view full(name);
  std::size_t cut = full.rfind(kNamespaceSeparator);
  return cut == std::string_view::npos ? full : full.substr(cut + 1);
}

// Gives the empty view when the name has no namespace.
std::string_view namespacePart(const char* name) {
  std::string_view full(name);
  std::size_t cut = full.rfind(kNamespaceSeparator);
  return cut == std::string_view::npos ? std::string_view() : full.substr(0, cut);
}

}  // namespace

ExpatSession::ExpatSession(XmlHandler& handler, ElementWatch* watch)
    : parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator)), handler_(handler), watch_(watch) {
  // Without a parser no callbacks are set; the destructor checks for null too.
  if (parser_ == nullptr) return;
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, onStart, onEnd);
  XML_SetCharacterDataHandler(parser_, onCharacters);
  XML_SetStartDoctypeDeclHandler(parser_, onDoctype);
  if (watch_ != nullptr) {
    XML_SetNamespaceDeclHandler(parser_, onNamespaceStart, onNamespaceEnd);
    XML_SetXmlDeclHandler(parser_, onXmlDecl);
#ifdef SHEETGEN_EXPAT_REPARSE_DEFERRAL
    // The fast reader feeds a start tag on its own and must see it parsed at once.
    XML_SetReparseDeferralEnabled(parser_, XML_FALSE);
#endif
  }
}

ExpatSession::~ExpatSession() {
  if (parser_ != nullptr) XML_ParserFree(parser_);
}

Status ExpatSession::feed(std::string_view data, bool last) {
  // Counted before parsing, so it includes bytes of a parse that fails.
  fed_ += data.size();
  if (XML_Parse(parser_, data.data(), static_cast<int>(data.size()), last) != XML_STATUS_OK) {
    return fault();
  }
  return Status();
}

char* ExpatSession::buffer(std::size_t size) {
  return static_cast<char*>(XML_GetBuffer(parser_, static_cast<int>(size)));
}

Status ExpatSession::parseBuffer(std::size_t size, bool last) {
  fed_ += size;
  if (XML_ParseBuffer(parser_, static_cast<int>(size), last) != XML_STATUS_OK) return fault();
  return Status();
}

Status ExpatSession::fault() const {
  XML_Error code = XML_GetErrorCode(parser_);
  // The handler's fault, running out of memory and a refused doctype all stop the parser and give
  // XML_ERROR_ABORTED, so these checks tell them apart in this order.
  if (code == XML_ERROR_ABORTED && handler_.failed()) return handler_.fault();
  if (code == XML_ERROR_ABORTED && outOfMemory_) return Status::error(kOutOfMemory);
  std::string line = std::to_string(XML_GetCurrentLineNumber(parser_));
  if (code == XML_ERROR_ABORTED && sawDoctype_) {
    return Status::error("XML syntax error on line " + line +
                         ": document type declaration not allowed");
  }
  return Status::error("XML syntax error on line " + line + ": " + XML_ErrorString(code));
}

template <class Call>
void ExpatSession::deliver(Call call) {
  // Events that arrive after a stop was asked for are not passed on.
  if (handler_.failed() || outOfMemory_) return;
  try {
    call();
  } catch (const std::bad_alloc&) {
    outOfMemory_ = true;
  }
  // Checked after the call so that a fault the handler set during it stops the parse.
  if (handler_.failed() || outOfMemory_) XML_StopParser(parser_, XML_FALSE);
}

void XMLCALL ExpatSession::onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& session = *static_cast<ExpatSession*>(data);
  std::string_view local = localPart(name);
  // Only the local name is matched, whatever its namespace.
  if (session.watch_ != nullptr && local == session.watch_->element) {
    // The byte index is where the start tag begins; adding its length gives the offset just past
    // it, e.g. 100 + 20 = 120, counted from the document's start like fed_.
    auto index = static_cast<std::uint64_t>(XML_GetCurrentByteIndex(session.parser_));
    session.watch_->startEnd =
        index + static_cast<std::uint64_t>(XML_GetCurrentByteCount(session.parser_));
  }
  session.deliver([&] {
    session.handler_.elementNamespace(namespacePart(name));
    session.handler_.startElement(local, XmlAttributes(attributes));
  });
}

void XMLCALL ExpatSession::onEnd(void* data, const XML_Char*) {
  auto& session = *static_cast<ExpatSession*>(data);
  // The watched element, if it was the last, is empty.
  if (session.watch_ != nullptr) session.watch_->startEnd = UINT64_MAX;
  session.deliver([&] { session.handler_.endElement(); });
}

void XMLCALL ExpatSession::onCharacters(void* data, const XML_Char* text, int length) {
  auto& session = *static_cast<ExpatSession*>(data);
  session.deliver([&] {
    session.handler_.characters(std::string_view(text, static_cast<std::size_t>(length)));
  });
}

// Workbook parts never carry a document type declaration, and one is the only way to define
// entities, so refusing it rules out entity expansion ("billion laughs") and external entities.
void XMLCALL ExpatSession::onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                                     int) {
  auto& session = *static_cast<ExpatSession*>(data);
  // Lets fault() report the declaration itself instead of a plain abort.
  session.sawDoctype_ = true;
  XML_StopParser(session.parser_, XML_FALSE);
}

void XMLCALL ExpatSession::onNamespaceStart(void* data, const XML_Char* prefix,
                                            const XML_Char* uri) {
  auto& session = *static_cast<ExpatSession*>(data);
  try {
    // A null prefix (the default namespace) is kept as the empty prefix, and a null uri as the
    // empty uri.
    session.watch_->bindings.push_back(NamespaceBinding{prefix ? prefix : "", uri ? uri : ""});
  } catch (const std::bad_alloc&) {
    session.outOfMemory_ = true;
    XML_StopParser(session.parser_, XML_FALSE);
  }
}

void XMLCALL ExpatSession::onNamespaceEnd(void* data, const XML_Char* prefix) {
  auto& bindings = static_cast<ExpatSession*>(data)->watch_->bindings;
  std::string_view name = prefix ? prefix : "";
  // Searches from the back so the innermost binding of a redeclared prefix goes first;
  // std::next(binding).base() is the forward iterator to the same element.
  for (auto binding = bindings.rbegin(); binding != bindings.rend(); ++binding) {
    if (binding->prefix == name) {
      bindings.erase(std::next(binding).base());
      return;
    }
  }
}

void XMLCALL ExpatSession::onXmlDecl(void* data, const XML_Char*, const XML_Char* encoding, int) {
  // Without an encoding in the declaration, utf8 keeps its value.
  if (encoding == nullptr) return;
  std::string name(encoding);
  // Upper-cased so that "utf-8" also counts as UTF-8.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static_cast<ExpatSession*>(data)->watch_->utf8 = name == "UTF-8";
}

}  // namespace sheetgen::xlsx
