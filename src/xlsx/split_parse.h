// Reads a part with the XML library, except for the content of one element, which the fast
// content reader reads in its place. The library still reads every byte before and after that
// content, so the part's framing, its other elements and their faults are the library's own.
#pragma once

#include <string_view>

#include "xlsx/fault.h"
#include "xlsx/part_chunks.h"
#include "xlsx/xml_stream.h"

namespace sheetgen::xlsx {

struct SplitParse {
  Fault fault;
  // The fast reader met something it does not read (or a chunk could not be had): nothing said
  // about the part holds, and it must be read again by the library alone.
  bool gaveUp = false;
};

// `element` is the local name of the element whose content is read fast: the first one, if its
// start tag is written plainly ("<name" and no prefix).
SplitParse splitParse(PartChunks& chunks, XmlHandler& handler, std::string_view element);

}  // namespace sheetgen::xlsx
