// floor_expat DIR: inflates every worksheet and shared-string part of every workbook in DIR and
// runs expat over it with empty handlers, on one thread: the cost of a streaming XML reader
// that does not yet look at what it reads.

#include <expat.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "floors/floor_run.h"

namespace {

void onStart(void*, const XML_Char*, const XML_Char**) {}
void onEnd(void*, const XML_Char*) {}
void onText(void*, const XML_Char*, int) {}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// Parses one part; gives false on malformed XML.
bool parse(std::string_view xml) {
  std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
  XML_SetElementHandler(parser.get(), onStart, onEnd);
  XML_SetCharacterDataHandler(parser.get(), onText);
  return XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) ==
         XML_STATUS_OK;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t parts = 0;
  std::uint64_t bytes = 0;
  std::string failed;
  const int status = bench::runFloor(argc, argv, [&](std::string_view name, std::string_view xml) {
    ++parts;
    bytes += xml.size();
    if (!parse(xml) && failed.empty()) failed = name;
  });
  if (status != 0) return status;
  if (!failed.empty()) {
    std::fprintf(stderr, "floor_expat: malformed XML in %s\n", failed.c_str());
    return 1;
  }
  std::printf("%llu parts, %llu bytes parsed\n", static_cast<unsigned long long>(parts),
              static_cast<unsigned long long>(bytes));
  return 0;
}
