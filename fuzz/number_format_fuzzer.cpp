// Number formats: each input is a cell value (its first 8 bytes, as a double) and a format code
// (the rest). The code goes through the lexer and the classifier, and the value is predicted under
// that code and under the built-in format whose id is the code's first byte. None may crash, and
// what they give must agree: a code the lexer refuses is unknown to the classifier and refused by
// the predictor, and a prediction is never empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "xlsx/number_format.h"
#include "xlsx/number_format_lexer.h"

namespace {

using namespace sheetgen::xlsx;

void check(bool condition) {
  if (!condition) std::abort();
}

void predictUnder(double value, const CellNumberFormat& format) {
  sheetgen::Result<std::string> shown = predictShownText(value, format, false);
  check(shown.ok() ? !shown.value().empty() : !shown.error().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double value = 0;
  if (size >= sizeof value) {
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    size -= sizeof value;
  }
  std::string code(reinterpret_cast<const char*>(data), size);
  bool lexed = lexNumberFormat(code).ok();
  NumberFormatInfo info = classifyNumberFormat(code);
  check(lexed == (info.kind != NumberFormatClass::kUnknown));
  check(lexed == info.problem.empty());
  check(lexed == !info.sections.empty());
  CellNumberFormat custom = resolveNumberFormat(164, &code);
  if (!lexed && code.find_first_not_of(" \t\n\v\f\r") != std::string::npos) {
    check(!predictShownText(value, custom, false).ok());
  }
  predictUnder(value, custom);
  predictUnder(value, resolveNumberFormat(size > 0 ? data[0] : 0, nullptr));
  predictUnder(value, CellNumberFormat{});
  return 0;
}
