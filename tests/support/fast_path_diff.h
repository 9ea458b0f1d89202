// Differential check of the fast worksheet-data reader against the XML library alone: one input
// is read both ways, at the level of the XML events a handler sees and at the level of the
// worksheet the reader builds, and any difference is described.
//
// An input is three setting bytes followed by the worksheet part's text:
//   byte 0  chunk size: 0-127 give 1-64 bytes, 128-207 the whole text at once, 208-255 one of
//           sixteen sizes from 65 to 16384 bytes;
//   byte 1  kept rows (byte % 7), and no shared-string table when (byte / 7) % 5 == 4;
//   byte 2  0-159: the event handler never fails; 160-255: it fails at event byte - 159.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sheetgen::testing {

// Whether both readers give the same events, fault, worksheet or error for `input`; a readable
// account of the first difference, or nothing.
std::optional<std::string> fastPathDifference(std::string_view input);

// How the fast reader fares on the input's part, read at once as parts are in practice (the
// chunk size is not used), for telling how much of a corpus it reads.
enum class FastPathUse : std::uint8_t {
  kNotReached,  // no plain sheetData (or `element`) with content: the library read everything
  kRead,        // the fast reader read the content of sheetData, and its reading stands
  kGaveUp,      // it met something it does not read, or the part has a fault: the library
                // read the part again
};
FastPathUse fastPathUse(std::string_view input);
// The same for a part on its own, with the content of `element` read fast.
FastPathUse fastPathUse(std::string_view part, std::string_view element);

// The setting bytes of an input, as named values.
struct FastPathSettings {
  std::uint8_t chunk = 128;  // byte 0: the whole text at once
  std::uint8_t keep = 4;     // byte 1: four kept rows, with the shared-string table
  std::uint8_t fault = 0;    // byte 2: no handler fault
};
std::string fastPathInput(FastPathSettings settings, std::string_view part);

// The same comparison for a part and its settings given apart. `element` is the element whose
// content the fast reader reads: "sheetData" (the worksheet built from the part is compared as
// well) or that of another part, such as "sst".
std::optional<std::string> fastPathDifference(FastPathSettings settings, std::string_view part,
                                              std::string_view element);

// Worksheet parts written by hand to reach the corners where the readers could part ways: line
// breaks of every kind, entities, namespaces, markup the fast reader leaves to the library, and
// errors before, inside and after the rows. The fuzz seeds and the replay test start from them.
struct FastPathSample {
  std::string name;
  std::string part;
  bool readFast;  // the fast reader reads the rows to their end without giving up
};
const std::vector<FastPathSample>& fastPathSamples();

}  // namespace sheetgen::testing
