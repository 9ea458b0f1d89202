/*
 * Builds a Go-style quoted literal by decoding the text one UTF-8 character at a time. Printable
 * characters are copied as their original bytes. Other characters are escaped by appendQuotedRune,
 * and each byte that starts no well-formed sequence becomes \xHH.
 */
#include "common/go_quote.h"

#include <cstdint>

#include "common/code_point_ranges.h"
#include "common/utf8_decode.h"

namespace sheetgen {
namespace {

#include "common/go_print_ranges.inc"

void appendHex(std::string& out, std::uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  // Emits exactly `digits` lowercase hex digits, most significant first; for example, 0x7 with 2
  // digits gives "07".
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

void appendQuotedRune(std::string& out, char32_t cp, std::string_view encoded) {
  if (cp == '"' || cp == '\\') {
    out += '\\';
    out += static_cast<char>(cp);
    return;
  }
  if (inRanges(kPrintable, cp)) {
    out += encoded;
    return;
  }
  // The controls with a letter of their own: \a \b \f \n \r \t \v.
  static constexpr std::string_view kControls = "\a\b\f\n\r\t\v";
  static constexpr std::string_view kLetters = "abfnrtv";
  // The cp < 0x80 test stops a wider code point whose low byte matches a control, such as U+010A,
  // from being written as \n.
  if (const std::size_t i = kControls.find(static_cast<char>(cp));
      cp < 0x80 && i != std::string_view::npos) {
    out += '\\';
    out += kLetters[i];
    return;
  }
  if (cp < ' ' || cp == 0x7F) {
    out += "\\x";
    appendHex(out, cp, 2);
  } else if (cp < 0x10000) {
    out += "\\u";
    appendHex(out, cp, 4);
  } else {
    out += "\\U";
    appendHex(out, cp, 8);
  }
}

}  // namespace

std::string goQuote(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const Rune r = decodeRune(text);
    if (r.size == 0) {  // a byte that starts no well-formed sequence
      out += "\\x";
      appendHex(out, static_cast<unsigned char>(text[0]), 2);
      text.remove_prefix(1);
      continue;
    }
    appendQuotedRune(out, r.cp, text.substr(0, r.size));
    text.remove_prefix(r.size);
  }
  out += '"';
  return out;
}

}  // namespace sheetgen
