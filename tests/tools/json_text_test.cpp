#include "json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace sheetgen::tools {
namespace {

struct JsonCase {
  const char* what;
  std::string text;
  std::string json;  // without the enclosing double quotes
};

TEST(JsonString, EscapesAndReplacesExactly) {
  const JsonCase cases[] = {
      {"empty", "", ""},
      {"plain", "id,name", "id,name"},
      {"quote and backslash", "a\"b\\c", "a\\\"b\\\\c"},
      {"short forms", "\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
      {"other controls", std::string("\x00\x01\x1f", 3), "\\u0000\\u0001\\u001f"},
      {"DEL and slash pass", "\x7f/", "\x7f/"},
      {"valid multi-byte passes", "\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf",
       "\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf"},
      {"lone continuation", "a\x80z", "a\\ufffdz"},
      {"invalid lead bytes", "\xc0\xc1\xf5\xff", "\\ufffd\\ufffd\\ufffd\\ufffd"},
      {"over-long two bytes", "\xc0\xaf", "\\ufffd\\ufffd"},
      {"over-long three bytes", "\xe0\x80\xaf", "\\ufffd\\ufffd\\ufffd"},
      {"surrogate", "\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},
      {"cut short at the end", "x\xe4\xb8", "x\\ufffd"},
      {"cut short before ASCII", "\xf0\x9f\x98\"", "\\ufffd\\\""},
      {"cut short before a lead byte", "\xe4\xe4\xb8\xad", "\\ufffd\xe4\xb8\xad"},
  };
  // The expected output is `json` wrapped in double quotes, so every case also checks the
  // enclosing quotes.
  for (const JsonCase& c : cases) {
    EXPECT_EQ(jsonString(c.text), "\"" + c.json + "\"") << c.what;
  }
}

// A long text is written in pieces: cut wherever jsonPieceEnd says, the escaped pieces are the
// escaped whole, ill-formed sequences and all.
TEST(JsonString, PiecesEscapeAsTheWhole) {
  // The texts mix ASCII, valid multi-byte characters and the ill-formed kinds from the table
  // above, so that piece limits fall inside each kind.
  const std::string texts[] = {
      "plain \"ascii\" text",
      "\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf mixed",
      "a\x80\x80\x80\x80\x80z",
      "\xe0\xa0x\xf0\x9f\x98\"\xe4\xe4\xb8\xad\xed\xa0\x80\xf4\x90\x80\x80",
      std::string("\x00\xc3", 2),
  };
  for (const std::string& text : texts) {
    // The limits run from below to above the longest four-byte sequence.
    for (std::size_t size = 1; size <= 6; ++size) {
      std::string pieces;
      std::string_view rest = text;
      while (!rest.empty()) {
        std::size_t end = jsonPieceEnd(rest, size);
        // An end of zero would remove nothing and loop forever, so the assertion stops the test
        // first.
        ASSERT_GE(end, 1u);
        // appendJsonCharacters adds escaped characters without quotes, so the quotes are placed
        // around the joined pieces.
        appendJsonCharacters(pieces, rest.substr(0, end));
        rest.remove_prefix(end);
      }
      EXPECT_EQ("\"" + pieces + "\"", jsonString(text)) << "piece size " << size;
    }
  }
}

// appendJsonString appends one quoted string after whatever `out` already holds.
TEST(JsonString, AppendsToWhatIsThere) {
  std::string out = "[";
  appendJsonString(out, "a");
  out += ",";
  appendJsonString(out, "\n");
  EXPECT_EQ(out, "[\"a\",\"\\n\"");
}

}  // namespace
}  // namespace sheetgen::tools
