#include "common/go_quote.h"

#include <gtest/gtest.h>

#include <string>

namespace sheetgen {
namespace {

struct QuoteCase {
  std::string text;
  std::string quoted;
};

TEST(GoQuote, EscapesLikeGoPercentQ) {
  // The cases cover the empty text, named escapes, NUL and DEL as \x, formatting characters and a
  // noncharacter, and malformed sequences. Truncated, overlong, surrogate or out-of-range
  // sequences each come out byte by byte.
  const QuoteCase cases[] = {
      {"", "\"\""},
      {"E:/a\\tool", "\"E:/a\\\\tool\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"\a\b\f\n\r\t\v", "\"\\a\\b\\f\\n\\r\\t\\v\""},
      {std::string("\0\x1f\x7f", 3), "\"\\x00\\x1f\\x7f\""},
      {"道具 café 😀 \xEF\xBF\xBD", "\"道具 café 😀 \xEF\xBF\xBD\""},  // printable, U+FFFD included
      {"\xC2\x85|\xC2\xA0|\xC2\xAD|\xEF\xBB\xBF", "\"\\u0085|\\u00a0|\\u00ad|\\ufeff\""},
      {"\xF4\x8F\xBF\xBF", "\"\\U0010ffff\""},                    // noncharacter
      {"\xE4\xB8", "\"\\xe4\\xb8\""},                             // truncated sequence
      {"\xC0\xAF\xED\xA0\x80", "\"\\xc0\\xaf\\xed\\xa0\\x80\""},  // overlong, surrogate
      {"\xF4\x90\x80\x80", "\"\\xf4\\x90\\x80\\x80\""},           // above U+10FFFF
      {"a\xFFz", "\"a\\xffz\""},
  };
  // Each failure is labelled with the expected quoted text.
  for (const QuoteCase& c : cases) {
    EXPECT_EQ(goQuote(c.text), c.quoted) << c.quoted;
  }
}

}  // namespace
}  // namespace sheetgen
