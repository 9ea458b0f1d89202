// Why a run stops: the specified message for standard output, and a line for standard error that
// tells a person where to look.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sheetgen::gen {

// A cell of a worksheet, zero-based.
struct CellAt {
  std::uint64_t row = 0, column = 0;
};

struct Refusal {
  std::string message;  // the text behind "something err:"
  std::string where;    // "where: ..." for standard error, without line feed
  std::optional<CellAt> cell = std::nullopt;  // the descriptor cell the refusal is about
};

// No value when the step succeeded.
using RefusalOr = std::optional<Refusal>;

}  // namespace sheetgen::gen

namespace sheetgen::gen {

// The run's wrapping of a worksheet's refusal: fileName:"F" is err:MESSAGE.
inline std::string inWorkbook(const std::string& fileName, const std::string& message) {
  return "fileName:\"" + fileName + "\" is err:" + message;
}

}  // namespace sheetgen::gen
