// One run of the XML library over one part: the parser, the handler it reports to, and what the
// fast content reader needs to know to take over from it and hand back to it.
#pragma once

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/content_scanner.h"
#include "common/status.h"
#include "xlsx/xml_stream.h"

namespace sheetgen::xlsx {

class ExpatSession {
 public:
  // `watched`, when not empty, is the local name of the element whose start tag is noted, and
  // the namespace prefixes in scope are tracked.
  explicit ExpatSession(XmlHandler& handler, std::string_view watched = {});
  ~ExpatSession();
  ExpatSession(const ExpatSession&) = delete;
  ExpatSession& operator=(const ExpatSession&) = delete;

  bool created() const { return parser_ != nullptr; }

  // Parses `data` as the next bytes of the document; `last` ends it.
  Status feed(std::string_view data, bool last);
  // The parser's own buffer for the next `size` bytes, then parsing them in place.
  char* buffer(std::size_t size);
  Status parseBuffer(std::size_t size, bool last);

  // Whether the bytes fed so far end with a start tag of the watched element.
  bool endsWithWatchedStart() const { return watchedEnd_ == fed_; }
  const std::vector<NamespaceBinding>& bindings() const { return bindings_; }
  // Whether the document is in UTF-8: it declares no other encoding.
  bool inUtf8() const { return utf8_; }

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
  std::string watched_;
  bool sawDoctype_ = false;
  bool outOfMemory_ = false;
  bool utf8_ = true;
  std::uint64_t fed_ = 0;
  std::uint64_t watchedEnd_ = UINT64_MAX;
  std::vector<NamespaceBinding> bindings_;
};

}  // namespace sheetgen::xlsx
