// One run of the XML library (expat) over one part: the parser and the handler it reports to.
// One of the two producers of XML events; the other is the content scanner.
#pragma once

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/status.h"
#include "xlsx/element_watch.h"
#include "xlsx/xml_events.h"

namespace sheetgen::xlsx {

// The fault of a parse whose session was not created().
inline constexpr char kParserNotCreated[] = "XML parser out of memory";

class ExpatSession {
 public:
  // `*handler` must remain live while the session is. `watch`, when given, is filled in as the
  // document is read (see ElementWatch), and *watch must remain live while the session is.
  explicit ExpatSession(XmlHandler& handler, ElementWatch* watch = nullptr);
  ~ExpatSession();
  ExpatSession(const ExpatSession&) = delete;
  ExpatSession& operator=(const ExpatSession&) = delete;

  // False when the parser could not be had; then nothing else may be called.
  bool created() const { return parser_ != nullptr; }

  // Parses `data` as the next bytes of the document; `last` ends it.
  Status feed(std::string_view data, bool last);
  // The parser's own buffer for the next `size` bytes (null when it cannot be had: fault() says
  // why), then parsing them in place.
  char* buffer(std::size_t size);
  Status parseBuffer(std::size_t size, bool last);

  // Bytes fed so far.
  std::uint64_t fed() const { return fed_; }

  // The fault of a failed parse: the handler's own, or the parser's with its line number.
  Status fault() const;

 private:
  static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes);
  static void XMLCALL onEnd(void* data, const XML_Char* name);
  static void XMLCALL onCharacters(void* data, const XML_Char* text, int length);
  static void XMLCALL onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int);
  static void XMLCALL onNamespaceStart(void* data, const XML_Char* prefix, const XML_Char* uri);
  static void XMLCALL onNamespaceEnd(void* data, const XML_Char* prefix);
  static void XMLCALL onXmlDecl(void* data, const XML_Char* version, const XML_Char* encoding,
                                int standalone);
  // Calls the handler; running out of memory there stops the parse with kOutOfMemory, as an
  // exception must not unwind through the library's frames.
  template <class Call>
  void deliver(Call call);

  XML_Parser parser_;
  XmlHandler& handler_;
  ElementWatch* watch_;
  bool sawDoctype_ = false;
  bool outOfMemory_ = false;
  std::uint64_t fed_ = 0;
};

}  // namespace sheetgen::xlsx
