/*
 * Finds the package-level named types of Go source, and their UnmarshalText and UnmarshalJSON
 * methods, without a Go toolchain. declaredTypesIn lists a directory, keeps the package's non-test
 * sources other than objs.go, reads each whole and passes it to scanGoSource. That function lexes
 * the source into tokens and walks them with a DeclarationReader. All files feed one DeclaredTypes
 * map, so a method and its type share an entry whichever is read first. Only tokens outside every
 * bracket start a declaration, which keeps types declared in function bodies out.
 */
#include "check/declared_types.h"

#include <variant>

#include "gen/dir_listing.h"
#include "gen/path_rules.h"
#include "platform/file_open.h"

namespace sheetgen::check {
namespace {

// text views into the source given to Lexer, so that source must outlive the tokens.
struct Token {
  std::string_view text;
  bool word = false;           // an identifier or keyword
  bool newlineBefore = false;  // a line ends between this token and the one before
};

// Bytes 0x80 and above count as word bytes, so an identifier with non-ASCII letters stays one
// word; digits do too, so a number is also a word token.
bool isWordByte(unsigned char c) {
  return c == '_' || c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9');
}

// Splits Go source into words and punctuation, dropping comments and the contents of strings
// and runes (each stands as one token "lit").
class Lexer {
 public:
  explicit Lexer(std::string_view source) : src_(source) {}

  // Each step consumes at least one byte. newline_ records a line end seen since the last token
  // and is stamped on the next token pushed, which typeExpression uses to end a type at the line's
  // end.
  std::vector<Token> tokens() {
    std::vector<Token> out;
    while (pos_ < src_.size()) {
      const char c = src_[pos_];
      if (c == '\n') {
        newline_ = true;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (src_.substr(pos_, 2) == "//") {
        // A line comment stops before its newline, so the next step still sees the line end.
        skipTo("\n", false);
      } else if (src_.substr(pos_, 2) == "/*") {
        // Unlike a line comment, a block comment is consumed whole here.
        skipBlockComment();
      } else if (c == '"' || c == '\'' || c == '`') {
        // A literal becomes the single token "lit", so brackets or keywords inside strings never
        // change depth or start a declaration.
        skipLiteral(c);
        push(out, "lit", false);
      } else if (isWordByte(static_cast<unsigned char>(c))) {
        const std::size_t start = pos_;
        while (pos_ < src_.size() && isWordByte(static_cast<unsigned char>(src_[pos_]))) ++pos_;
        push(out, src_.substr(start, pos_ - start), true);
      } else {
        // Any other byte is one punctuation token, so an operator such as := comes out as two.
        push(out, src_.substr(pos_++, 1), false);
      }
    }
    return out;
  }

 private:
  void push(std::vector<Token>& out, std::string_view text, bool word) {
    out.push_back({text, word, newline_});
    newline_ = false;
  }

  void skipTo(std::string_view end, bool consume) {
    const std::size_t at = src_.find(end, pos_);
    pos_ = at == std::string_view::npos ? src_.size() : at + (consume ? end.size() : 0);
  }

  void skipBlockComment() {
    const std::size_t end = src_.find("*/", pos_ + 2);
    const std::size_t stop = end == std::string_view::npos ? src_.size() : end + 2;
    // A block comment spanning lines counts as a line end, as Go treats it.
    if (src_.substr(pos_, stop - pos_).find('\n') != std::string_view::npos) newline_ = true;
    pos_ = stop;
  }

  // A backslash skips the next byte in quoted strings and runes, so an escaped quote does not end
  // them. Raw back-quoted strings take no escapes and may span lines. An unterminated quoted
  // literal stops at its newline, which the lexer then reads as a line end.
  void skipLiteral(char quote) {
    ++pos_;
    while (pos_ < src_.size() && src_[pos_] != quote) {
      if (quote != '`' && src_[pos_] == '\n') return;  // unterminated: ends at the line
      if (quote != '`' && src_[pos_] == '\\') ++pos_;
      ++pos_;
    }
    ++pos_;
  }

  std::string_view src_;
  std::size_t pos_ = 0;
  bool newline_ = false;
};

bool opens(std::string_view t) { return t == "(" || t == "[" || t == "{"; }
bool closes(std::string_view t) { return t == ")" || t == "]" || t == "}"; }

// Reads the package-level type declarations and methods from the tokens.
class DeclarationReader {
 public:
  DeclarationReader(const std::vector<Token>& tokens, DeclaredTypes& types)
      : t_(tokens), types_(types) {}

  // depth counts all three bracket kinds together; a closer at depth 0 is ignored, so stray
  // closers cannot drive it negative.
  void run() {
    int depth = 0;
    while (i_ < t_.size()) {
      const std::string_view text = t_[i_].text;
      if (depth == 0 && text == "type") {
        ++i_;
        typeDeclaration();
      } else if (depth == 0 && text == "func") {
        ++i_;
        method();
      } else {
        if (opens(text)) ++depth;
        if (closes(text) && depth > 0) --depth;
        ++i_;
      }
    }
  }

 private:
  bool at(std::string_view text) const { return i_ < t_.size() && t_[i_].text == text; }

  // A grouped declaration reads specs until its closing parenthesis. The before check forces
  // progress when a spec reads nothing, for example on a non-word token.
  void typeDeclaration() {
    if (!at("(")) return typeSpec(0);
    ++i_;
    while (i_ < t_.size() && !at(")")) {
      if (at(";")) {
        ++i_;
        continue;
      }
      const std::size_t before = i_;
      typeSpec(1);
      if (i_ == before) ++i_;
    }
    if (at(")")) ++i_;
  }

  // NAME [params] [=] TYPE, ending at the line's end, a ";" or (in a group) the closing ")".
  void typeSpec(int groupDepth) {
    if (i_ >= t_.size() || !t_[i_].word) return;
    const std::string name(t_[i_++].text);
    DeclaredType declared;
    declared.declared = true;
    if (at("[") && isTypeParameterList()) {
      declared.generic = true;
      skipBrackets();
    }
    if (at("=")) {
      declared.alias = true;
      ++i_;
    }
    declared.underlying = typeExpression(groupDepth);
    DeclaredType& entry = types_[name];
    declared.unmarshalsText = entry.unmarshalsText;
    declared.unmarshalsJson = entry.unmarshalsJson;
    entry = std::move(declared);
  }

  // Starts on an opening bracket and stops just past its matching close, or at the end of the
  // tokens.
  void skipBrackets() {
    int depth = 0;
    for (; i_ < t_.size(); ++i_) {
      if (opens(t_[i_].text)) ++depth;
      if (closes(t_[i_].text) && --depth == 0) {
        ++i_;
        return;
      }
    }
  }

  // After NAME: "[" IDENT and then anything but "]" opens type parameters, not an array length.
  bool isTypeParameterList() const {
    // "type S[T any] ..." gives "[", "T", "any" and is generic. "type V [4]int" gives "[", "4",
    // "]" and is an array, because the digit is a word token followed by "]".
    return i_ + 2 < t_.size() && t_[i_ + 1].word && t_[i_ + 2].text != "]";
  }

  // Tokens are joined back into text with a blank only between two word tokens, so "map [ string ]
  // int" becomes "map[string]int" while "chan int" keeps its space. Outside brackets, reading
  // stops at a line end or ";" after the first token, at a group's ")", or at an unmatched closer.
  std::string typeExpression(int groupDepth) {
    std::string text;
    int depth = 0;
    bool first = true;
    while (i_ < t_.size()) {
      const Token& token = t_[i_];
      if (depth == 0 && !first && (token.newlineBefore || token.text == ";")) break;
      if (depth == 0 && groupDepth > 0 && token.text == ")") break;
      if (opens(token.text)) ++depth;
      if (closes(token.text)) {
        if (depth == 0) break;
        --depth;
      }
      // A type that begins with struct is recorded as the bare word "struct", and its field list
      // is skipped.
      if (first && token.text == "struct") return skipBody("struct");
      if (!text.empty() && token.word && isWordByte(static_cast<unsigned char>(text.back()))) {
        text += ' ';
      }
      text += token.text;
      first = false;
      ++i_;
    }
    return text;
  }

  // Skips a struct's { ... } and gives `kind` as the type's text.
  std::string skipBody(std::string_view kind) {
    ++i_;
    int depth = 0;
    while (i_ < t_.size()) {
      if (opens(t_[i_].text)) ++depth;
      if (closes(t_[i_].text) && --depth <= 0) {
        ++i_;
        break;
      }
      ++i_;
    }
    return std::string(kind);
  }

  // func (r *T) Name( ...: marks T's UnmarshalText and UnmarshalJSON.
  void method() {
    if (!at("(")) return;
    std::string_view receiver;
    int depth = 0;
    for (; i_ < t_.size(); ++i_) {
      if (opens(t_[i_].text)) ++depth;
      if (closes(t_[i_].text) && --depth == 0) break;
      if (depth == 1 && t_[i_].word) receiver = t_[i_].text;  // the last word at depth 1
    }
    // A receiver list with no word, or one that ends the tokens, records nothing.
    if (i_ + 1 >= t_.size() || receiver.empty()) return;
    const std::string_view name = t_[++i_].text;
    if (name == "UnmarshalText") types_[std::string(receiver)].unmarshalsText = true;
    if (name == "UnmarshalJSON") types_[std::string(receiver)].unmarshalsJson = true;
  }

  const std::vector<Token>& t_;
  DeclaredTypes& types_;
  std::size_t i_ = 0;
};

// Reads the whole size from offset 0 in one readAt call; an unknown size reads as an empty file.
// The file is closed before a short read is reported.
Result<std::string> readWholeFile(const std::string& path) {
  auto opened = platform::openForReading(path);
  if (const auto* failed = std::get_if<platform::SystemFailure>(&opened)) {
    return Result<std::string>::failure(std::string(failed->operation) + " " + path + ": " +
                                        platform::systemErrorText(failed->code));
  }
  const platform::OpenFile file = std::get<platform::OpenFile>(opened);
  std::string data(file.size.value_or(0), '\0');
  const bool read = data.empty() || platform::readAt(file.fd, 0, data.data(), data.size());
  platform::closeFile(file.fd);
  if (!read) return Result<std::string>::failure("read " + path + ": short read");
  return Result<std::string>::success(std::move(data));
}

// Names starting with "." or "_" are left out, as the go tool ignores them.
bool isPackageSource(std::string_view name) {
  return name.ends_with(".go") && !name.ends_with("_test.go") && name != "objs.go" &&
         !name.starts_with(".") && !name.starts_with("_");
}

}  // namespace

void scanGoSource(std::string_view source, DeclaredTypes& types) {
  const std::vector<Token> tokens = Lexer(source).tokens();
  DeclarationReader(tokens, types).run();
}

// Files are scanned in the order listDirectory gives; the first file that cannot be read ends the
// scan, and what was gathered is dropped.
Result<DeclaredTypes> declaredTypesIn(const std::string& dir) {
  Result<std::vector<std::string>> names = gen::listDirectory(dir);
  if (!names) return Result<DeclaredTypes>::failure(names.error());
  DeclaredTypes types;
  for (const std::string& name : names.value()) {
    if (!isPackageSource(name)) continue;
    Result<std::string> source = readWholeFile(gen::joinPath(dir, name));
    if (!source) return Result<DeclaredTypes>::failure(source.error());
    scanGoSource(source.value(), types);
  }
  return Result<DeclaredTypes>::success(std::move(types));
}

}  // namespace sheetgen::check
