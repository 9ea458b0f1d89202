#include "xlsx/content_scanner.h"

#include "common/utf8_decode.h"
#include "xlsx/text_scan.h"

#include <algorithm>
#include <array>

namespace sheetgen::xlsx {
namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

enum : std::uint8_t {
  kSpace = 1,
  kNameStart = 2,
  kNameChar = 4,
  kPlainText = 8,   // text byte passed on as it is
  kPlainValue = 16  // attribute value byte passed on as it is (quotes aside)
};

constexpr std::array<std::uint8_t, 256> makeClasses() {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0x20; c < 0x7f; ++c) {
    if (c != '<' && c != '&') classes[c] |= kPlainValue;
    if (c != '<' && c != '&' && c != ']') classes[c] |= kPlainText;
  }
  for (int c : {' ', '\t', '\n', '\r'}) classes[c] |= kSpace;
  for (int c = 'a'; c <= 'z'; ++c) classes[c] |= kNameStart | kNameChar;
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] |= kNameStart | kNameChar;
  for (int c = '0'; c <= '9'; ++c) classes[c] |= kNameChar;
  classes['_'] |= kNameStart | kNameChar;
  classes['.'] |= kNameChar;
  classes['-'] |= kNameChar;
  return classes;
}
constexpr std::array<std::uint8_t, 256> kClasses = makeClasses();

[[gnu::always_inline]] inline bool is(char c, std::uint8_t mask) {
  return (kClasses[static_cast<unsigned char>(c)] & mask) != 0;
}

// The character a predefined entity stands for; `rest` starts after the '&' and loses the
// entity's name and ';'. Zero for anything else.
char entity(std::string_view& rest) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
  for (const auto& [name, stands] : kEntities) {
    if (rest.starts_with(name)) {
      rest.remove_prefix(name.size());
      return stands;
    }
  }
  return 0;
}

// Text or an attribute value as the library passes it on: a line break (a carriage return and
// line feed together being one) becomes a line feed in text and a space in a value, where a tab
// becomes a space too; entities become their characters. False on a reference other than the
// predefined entities.
bool unescape(std::string_view raw, bool value, std::string& out) {
  const char lineBreak = value ? ' ' : '\n';
  while (!raw.empty()) {
    char c = raw.front();
    raw.remove_prefix(1);
    if (c == '\r' || c == '\n') {
      out += lineBreak;
      if (c == '\r' && raw.starts_with('\n')) raw.remove_prefix(1);
    } else if (c == '\t' && value) {
      out += ' ';
    } else if (c == '&') {
      char stands = entity(raw);
      if (stands == 0) return false;
      out += stands;
    } else {
      out += c;
    }
  }
  return true;
}

// Skips white space inside a tag.
[[gnu::always_inline]] inline void skipSpace(const char*& p, const char* end) {
  while (p < end && is(*p, kSpace)) ++p;
}

// The length of the well-formed UTF-8 sequence of an XML character at `p`: 0 when there is none,
// -1 when the bytes end inside it.
int utf8Length(const char* p, const char* end) {
  Rune rune = decodeRune(std::string_view(p, static_cast<std::size_t>(end - p)));
  if (rune.size == 0) return rune.cutShort ? -1 : 0;
  if (rune.cp == 0xFFFE || rune.cp == 0xFFFF) return 0;  // not XML characters
  return static_cast<int>(rune.size);
}

}  // namespace

// An ASCII name without a colon; done when a byte that is not part of it follows.
[[gnu::always_inline]] inline ContentScanner::Token ContentScanner::name(const char*& p,
                                                                         const char* end) {
  if (p == end) return Token::kNeedMore;
  if (!is(*p, kNameStart)) return Token::kGaveUp;
  for (++p; p < end && is(*p, kNameChar); ++p) {
  }
  return p == end ? Token::kNeedMore : Token::kDone;
}

ContentScanner::Progress ContentScanner::scan(std::string_view data) {
  const char* begin = data.data();
  const char* end = begin + data.size();
  const char* p = begin;
  while (p < end) {
    Token token;
    if (*p != '<') {
      token = text(p, end);
    } else if (p + 1 == end) {
      token = Token::kNeedMore;
    } else if (p[1] == '/') {
      if (nameStarts_.empty()) return {static_cast<std::size_t>(p - begin), Stop::kClosed};
      token = endTag(p, end);
    } else {
      token = startTag(p, end);
    }
    if (token == Token::kNeedMore) return {static_cast<std::size_t>(p - begin), Stop::kNeedMore};
    if (token == Token::kGaveUp) return {static_cast<std::size_t>(p - begin), Stop::kGaveUp};
  }
  return {data.size(), Stop::kNeedMore};
}

ContentScanner::Token ContentScanner::text(const char*& p, const char* end) {
  const char* q = p;
  bool decode = false;
  for (; q < end; ++q) {
    char c = *q;
    if (is(c, kPlainText) || c == '\t' || c == '\n') continue;
    if (c == '<') break;
    if (c == '&' || c == '\r') {
      decode = true;
    } else if (c == ']') {
      if (end - q > 2 && q[1] == ']' && q[2] == '>') return Token::kGaveUp;  // not allowed in text
    } else if (Token token = nonAscii(q, end); token != Token::kDone) {
      return token;  // also control characters
    }
  }
  if (q == end) return Token::kNeedMore;
  std::string_view raw(p, static_cast<std::size_t>(q - p));
  if (decode) {
    textScratch_.clear();
    if (!unescape(raw, false, textScratch_)) return Token::kGaveUp;
    raw = textScratch_;
  }
  handler_.characters(raw);
  if (handler_.failed()) return Token::kGaveUp;
  p = q;
  return Token::kDone;
}

// Steps over one character encoded in more than one byte (to its last byte), where the document
// is in UTF-8; gives up on anything else.
ContentScanner::Token ContentScanner::nonAscii(const char*& q, const char* end) const {
  if (!utf8_ || static_cast<unsigned char>(*q) < 0x80) return Token::kGaveUp;
  int length = utf8Length(q, end);
  if (length < 0) return Token::kNeedMore;
  if (length == 0) return Token::kGaveUp;
  q += length - 1;
  return Token::kDone;
}

ContentScanner::Token ContentScanner::startTag(const char*& p, const char* end) {
  const char* q = p + 1;
  const char* nameBegin = q;
  if (Token token = name(q, end); token != Token::kDone) return token;
  if (*q == ':') return Token::kGaveUp;  // prefixed element names are left to the library
  std::string_view tagName(nameBegin, static_cast<std::size_t>(q - nameBegin));
  views_.clear();
  rewrites_.clear();
  bool empty = false;
  for (;;) {
    const char* spaceBegin = q;
    skipSpace(q, end);
    if (q == end) return Token::kNeedMore;
    if (*q == '>') {
      ++q;
      break;
    }
    if (*q == '/') {
      if (q + 1 == end) return Token::kNeedMore;
      if (q[1] != '>') return Token::kGaveUp;
      q += 2;
      empty = true;
      break;
    }
    if (q == spaceBegin) return Token::kGaveUp;  // attributes are set apart by white space
    if (Token token = attribute(q, end); token != Token::kDone) return token;
  }
  if (Token token = dispatchStart(tagName, empty); token != Token::kDone) return token;
  p = q;
  return Token::kDone;
}

ContentScanner::Token ContentScanner::attribute(const char*& p, const char* end) {
  const char* q = p;
  std::string_view prefix;
  const char* localBegin = q;
  if (Token token = name(q, end); token != Token::kDone) return token;
  if (*q == ':') {
    prefix = std::string_view(localBegin, static_cast<std::size_t>(q - localBegin));
    localBegin = ++q;
    if (Token token = name(q, end); token != Token::kDone) return token;
    if (*q == ':') return Token::kGaveUp;
  }
  std::string_view local(localBegin, static_cast<std::size_t>(q - localBegin));
  skipSpace(q, end);
  if (q == end) return Token::kNeedMore;
  if (*q != '=') return Token::kGaveUp;
  ++q;
  skipSpace(q, end);
  if (q == end) return Token::kNeedMore;
  char quote = *q;
  if (quote != '"' && quote != '\'') return Token::kGaveUp;
  const char* valueBegin = ++q;
  bool plain = true;
  for (; q < end && *q != quote; ++q) {
    if (is(*q, kPlainValue)) continue;
    if (*q == '\t' || *q == '\n' || *q == '\r' || *q == '&') {
      plain = false;
    } else if (Token token = nonAscii(q, end); token != Token::kDone) {
      return token;
    }
  }
  if (q == end) return Token::kNeedMore;
  std::string_view value(valueBegin, static_cast<std::size_t>(q - valueBegin));
  if (sameText(prefix.empty() ? local : prefix, "xmlns")) return Token::kGaveUp;
  if (!plain || !prefix.empty())
    rewrites_.push_back(Rewrite{views_.size(), prefix, local, value, plain});
  views_.push_back(XmlAttribute{local, value});
  p = q + 1;
  return Token::kDone;
}

ContentScanner::Token ContentScanner::endTag(const char*& p, const char* end) {
  const char* q = p + 2;
  const char* nameBegin = q;
  if (Token token = name(q, end); token != Token::kDone) return token;
  std::string_view tagName(nameBegin, static_cast<std::size_t>(q - nameBegin));
  skipSpace(q, end);
  if (q == end) return Token::kNeedMore;
  if (*q != '>') return Token::kGaveUp;
  std::size_t start = nameStarts_.back();
  if (!sameText(std::string_view(openNames_).substr(start), tagName)) return Token::kGaveUp;
  openNames_.resize(start);
  nameStarts_.pop_back();
  handler_.endElement();
  if (handler_.failed()) return Token::kGaveUp;
  p = q + 1;
  return Token::kDone;
}

ContentScanner::Token ContentScanner::dispatchStart(std::string_view tagName, bool empty) {
  if (!buildAttributes()) return Token::kGaveUp;
  handler_.startElement(tagName, XmlAttributes(views_.data(), views_.size()));
  if (handler_.failed()) return Token::kGaveUp;
  if (empty) {
    handler_.endElement();
    if (handler_.failed()) return Token::kGaveUp;
  } else {
    nameStarts_.push_back(static_cast<std::uint32_t>(openNames_.size()));
    openNames_.append(tagName);
  }
  return Token::kDone;
}

// Lays the attributes out as the library does: "name" or "namespace\x01name", and the value.
// False for what the library would treat otherwise or may refuse: unknown prefixes and two
// attributes of one local name.
bool ContentScanner::buildAttributes() {
  std::size_t count = views_.size();
  for (std::size_t i = 1; i < count; ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (sameText(views_[j].name, views_[i].name)) return false;
    }
  }
  return rewrites_.empty() || rewriteAttributes();
}

// Writes out the names with a namespace and the values with entities or white space to rewrite.
bool ContentScanner::rewriteAttributes() {
  scratch_.clear();
  placed_.assign(rewrites_.size(), Placed{});
  for (std::size_t i = 0; i < rewrites_.size(); ++i) {
    const Rewrite& rewrite = rewrites_[i];
    if (!rewrite.prefix.empty()) {
      const std::string* uri = uriOf(rewrite.prefix);
      if (uri == nullptr) return false;
      placed_[i].name = scratch_.size();
      scratch_ += *uri;
      scratch_ += '\x01';
      scratch_ += rewrite.local;
      placed_[i].nameLength = scratch_.size() - placed_[i].name;
    }
    if (!rewrite.plainValue) {
      placed_[i].value = scratch_.size();
      if (!unescape(rewrite.value, true, scratch_)) return false;
      placed_[i].valueLength = scratch_.size() - placed_[i].value;
    }
  }
  std::string_view all(scratch_);  // stays put from here on
  for (std::size_t i = 0; i < rewrites_.size(); ++i) {
    const Placed& placed = placed_[i];
    XmlAttribute& view = views_[rewrites_[i].index];
    if (placed.name != Placed::kInTag) view.name = all.substr(placed.name, placed.nameLength);
    if (placed.value != Placed::kInTag) view.value = all.substr(placed.value, placed.valueLength);
  }
  return true;
}

const std::string* ContentScanner::uriOf(std::string_view prefix) const {
  static const std::string kXml(kXmlNamespace);
  if (prefix == "xml") return &kXml;
  if (prefix == "xmlns") return nullptr;
  for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding) {
    if (binding->prefix == prefix) return &binding->uri;
  }
  return nullptr;
}

}  // namespace sheetgen::xlsx
