// Documents generated from fuzz input for the differential check of the fast content reader:
// worksheet parts and shared-string tables, nearly always well-formed, so that most of them are
// read by the fast reader to their end and the comparison with the XML library tells something.
//
// The input's bytes are read as a stream of choices: three setting bytes (as in
// fast_path_diff.h: chunk size, kept rows and shared-string table, handler fault), then the
// document's shape and every piece of it. Past the input's end each choice is the plainest one
// and every element is closed, so any input gives a whole document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/fast_path_diff.h"

namespace sheetgen::testing {

enum class GrammarPart : std::uint8_t { kWorksheet, kSharedStrings };

struct GrammarDocument {
  GrammarPart part = GrammarPart::kWorksheet;
  FastPathSettings settings;
  std::string text;

  // The element whose content the fast reader reads: "sheetData" or "sst".
  std::string_view element() const { return part == GrammarPart::kWorksheet ? "sheetData" : "sst"; }
};

GrammarDocument generateGrammarDocument(std::string_view input);

// The generated document read both ways (events, and for a worksheet also the worksheet): an
// account of the first difference with the document written as a C string literal, or nothing.
std::optional<std::string> grammarDifference(std::string_view input);

// How the fast reader fares on the generated document.
FastPathUse grammarFastPathUse(std::string_view input);

// `text` as a C string literal: printable ASCII as it is, everything else escaped in octal.
std::string cStringLiteral(std::string_view text);

}  // namespace sheetgen::testing
