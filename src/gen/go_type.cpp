#include "gen/go_type.h"

#include <cstddef>

#include "gen/identifier.h"
#include "common/utf8_decode.h"

namespace sheetgen::gen {
namespace {

// Deep nesting is no type anyone writes; the bound keeps the recursion small.
constexpr int kMaxDepth = 32;

// Reads one type expression from the front of a text; every step moves pos_ forward.
class TypeParser {
 public:
  explicit TypeParser(std::string_view text) : text_(text) {}

  bool parseWhole() { return parseType(0) && (skipBlanks(), pos_ == text_.size()); }

 private:
  bool parseType(int depth) {
    if (depth > kMaxDepth) return false;
    skipBlanks();
    if (take("*")) return parseType(depth + 1);
    if (take("[")) return parseArrayOrSlice(depth);
    const std::string_view word = identifier();
    if (word == "map") return take("[") && parseType(depth + 1) && take("]") && parseType(depth + 1);
    if (word == "chan") return parseType(depth + 1);
    if (word == "interface" || word == "struct") return take("{") && take("}");
    return !word.empty() && word != "_" && !isGoKeyword(word);
  }

  bool parseArrayOrSlice(int depth) {
    skipBlanks();
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return take("]") && parseType(depth + 1);
  }

  // The longest identifier at the current position, or empty.
  std::string_view identifier() {
    const std::size_t start = pos_;
    while (pos_ < text_.size()) {
      const Rune rune = decodeRune(text_.substr(pos_));
      if (rune.size == 0 || !isIdentifierCharacter(rune.cp, pos_ == start)) break;
      pos_ += rune.size;
    }
    return text_.substr(start, pos_ - start);
  }

  bool take(std::string_view token) {
    skipBlanks();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }

  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

bool isGoTypeExpression(std::string_view text) { return TypeParser(text).parseWhole(); }

}  // namespace sheetgen::gen
