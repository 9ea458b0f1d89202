// Number formats: each input is a cell value (its first 8 bytes, as a double) and a format code
// (the rest). The code goes through the lexer and the classifier, and the value is predicted under
// that code and under the built-in format whose id is the code's first byte, in the 1904 date
// system when the input's first byte is odd. None may crash, and what they give must agree: a
// code the lexer refuses is unknown to the classifier and refused by the predictor, and a
// prediction is never empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numfmt/number_format.h"
#include "numfmt/number_format_lexer.h"

namespace {

using namespace sheetgen::numfmt;

void check(bool condition) {
  if (!condition) std::abort();
}

void predictUnder(double value, const CellNumberFormat& format, bool date1904) {
  sheetgen::Result<std::string> shown = predictShownText(value, format, date1904);
  check(shown.ok() ? !shown.value().empty() : !shown.error().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double value = 0;
  bool date1904 = false;
  if (size >= sizeof value) {
    date1904 = (data[0] & 1) != 0;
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
    check(!predictShownText(value, custom, date1904).ok());
  }
  predictUnder(value, custom, date1904);
  predictUnder(value, resolveNumberFormat(size > 0 ? data[0] : 0, nullptr), date1904);
  predictUnder(value, CellNumberFormat{}, date1904);
  return 0;
}
