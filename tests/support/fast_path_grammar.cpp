/*
 * Builds test documents from raw bytes: a worksheet or shared-string part in XML, plus setting
 * bytes, for the check of the fast reader against the XML library. Choices hands out the input one
 * byte at a time and gives 0 once it is used up, which makes every chance false and every pick the
 * first option. Loops therefore stop, and any input, the empty one included, yields a finished
 * document. Generator reads the settings, a Mood, the part kind and the layout, then writes
 * prolog, root and epilogue into one string by recursive descent, taking each choice in a fixed
 * order. grammarDifference and grammarFastPathUse feed the document to fastPathDifference and
 * fastPathUse, and cStringLiteral prints a document so it can be pasted into a test.
 */
#include "support/fast_path_grammar.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace sheetgen::testing {
namespace {

using Pieces = std::span<const std::string_view>;

// Namespace URIs for xmlns declarations; the main one is the default namespace and the one an x:
// prefix is bound to.
constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kMcNs = "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr std::string_view kAcNs = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac";

// The input as choices; past its end every choice is 0: the first option, and no more.
class Choices {
 public:
  explicit Choices(std::string_view bytes) : bytes_(bytes) {}

  // Each call takes the next byte; past the end it returns 0 and the position stays put.
  std::uint8_t byte() {
    return at_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at_++]) : std::uint8_t{0};
  }
  // One byte modulo count, so count must be nonzero; below(7) with byte 200 gives 4. A byte is
  // taken even when count is 1.
  std::size_t below(std::size_t count) { return byte() % count; }
  // True about `per256` times in 256; never once the input is used up, and never for 0, which
  // takes no byte.
  bool chance(unsigned per256) { return per256 != 0 && byte() >= 256 - per256; }
  // The pieces must not be empty; one byte picks the index.
  std::string_view pick(Pieces pieces) { return pieces[below(pieces.size())]; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// How far a document strays from the plain form, chosen once per document. Most documents hold
// nothing the fast reader leaves to the library, so that most are read fast to their end.
struct Mood {
  unsigned rare = 0;     // per 256 pieces: markup or characters the fast reader does not read
  unsigned corrupt = 0;  // per 256 chances: a fault in the document's structure
  unsigned invalid = 0;  // per 256 values: a number or reference the worksheet reader refuses
};

// From two choices: how much the markup strays, and how many values are invalid (which leaves
// the whole worksheet, not the events, to the library).
Mood moodOf(std::uint8_t markup, std::uint8_t values) {
  // Markup bytes 224-255 give rare 20 and corrupt 10, and 160-223 give 4 and 3. The 160 lower
  // values give none, so about five documents in eight hold neither rare pieces nor faults. Value
  // bytes 170-229 give 3 invalid values per 256, 230-255 give 30, and lower bytes give none.
  Mood mood;
  if (markup >= 224) {
    mood.rare = 20;
    mood.corrupt = 10;
  } else if (markup >= 160) {
    mood.rare = 4;
    mood.corrupt = 3;
  }
  mood.invalid = values < 170 ? 0 : values < 230 ? 3 : 30;
  return mood;
}

// Pieces of text and attribute values, all read by the fast reader.
constexpr std::string_view kWords[] = {"alpha",      "x",       "Hello world", "TRUE",   "#N/A",
                                       "SUM(A1:B2)", "a-b_c.d", "0x1F",        "id: 7;", "-"};
// The five entities XML predefines.
constexpr std::string_view kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
// Spaces, tabs and every line-end form, including lone and doubled carriage returns, which XML
// end-of-line handling rewrites; entries 3 to 5 are the three line breaks generate chooses from.
constexpr std::string_view kSpaces[] = {" ",  "  ",     "\t",   "\n",  "\r\n",
                                        "\r", "\r\r\n", "\n\r", " \t "};
constexpr std::string_view kUtf8[] = {
    "\xC3\xA9",                  // e acute
    "\xE4\xB8\xAD\xE6\x96\x87",  // Chinese
    "\xF0\x9F\x98\x80",          // emoji
    "\xEF\xBF\xBD",              // U+FFFD
    "\xEE\x80\x80",              // U+E000
    "\xF4\x8F\xBF\xBF",          // U+10FFFF
    "\xC2\x80",                  // U+0080
    "\xDF\xBF",                  // U+07FF
    "\xE0\xA0\x80",              // U+0800
    "\xED\x9F\xBF",              // U+D7FF
    "\xF0\x90\x80\x80",          // U+10000
    "\xEF\xBB\xBF",              // U+FEFF inside text
    "\xE2\x80\xA8",              // U+2028
    "\xEF\xB7\x90",              // U+FDD0, a noncharacter XML allows
    "\xF0\x9F\xBF\xBE",          // U+1FFFE, another
    "\xC2\x9F",                  // U+009F
};
// Bracket runs near ]]>, which may not stand literally in character data; two pieces in a row,
// such as "]]" then ">", can still form it.
constexpr std::string_view kBrackets[] = {"]", "]]", ">", "]>", "] ]>", "[", "]]]", "]x]>"};
// Quotes in text and values; writeAttribute escapes only the one matching the value's delimiter.
constexpr std::string_view kQuotes[] = {"'", "\"", "''", "\"'"};

// Pieces the fast reader leaves to the library, some of them faults.
constexpr std::string_view kRarePieces[] = {"&#10;",
                                            "&#x41;",
                                            "&#13;",
                                            "&#x1F600;",
                                            "&#0;",
                                            "&#xD800;",
                                            "&#9;",
                                            "<!-- note -->",
                                            "<!---->",
                                            "<![CDATA[a<b]]>",
                                            "<![CDATA[]]>",
                                            "<?pi data?>",
                                            "\x01",
                                            "\x0B",
                                            "\x7F",
                                            "\x1F",
                                            "\xC0\xAF",
                                            "\xED\xA0\x80",
                                            "\xEF\xBF\xBE",
                                            "\xEF\xBF\xBF",
                                            "\x80",
                                            "\xE4\xB8",
                                            "\xF4\x90\x80\x80",
                                            "\xE0\x80\xAF",
                                            "\xF8\x88\x80\x80\x80",
                                            "\xFF",
                                            "\xC3",
                                            "]]>",
                                            "<",
                                            "&",
                                            "& ",
                                            "&unknown;",
                                            "&amp",
                                            "&#;",
                                            std::string_view("\0", 1),
                                            "&#x;",
                                            "\xC2",
                                            "&#x10FFFF;"};

// A plain space fills five of the eleven entries, so most tags separate attributes with one space.
constexpr std::string_view kTagSpaces[] = {" ",  " ",  " ",    " ",  " ",   "  ",
                                           "\t", "\n", "\r\n", "\r", "\n\t"};
// White space around the equals sign, which XML allows.
constexpr std::string_view kEquals[] = {" =", "= ", " = ", "\n=\n", "\t=\t", "\r\n=\r"};
// Unprefixed attribute names that neither reader knows.
constexpr std::string_view kUnknownNames[] = {"foo", "data-x", "a.b", "_u", "Z9", "uid", "x-y.z"};
// Local names that extraAttributes joins to a declared prefix.
constexpr std::string_view kPrefixedLocals[] = {"id", "ext", "dy"};
// Local names that other attributes of the tag may have too (which the fast reader leaves to the
// library, though the names differ in their namespaces).
constexpr std::string_view kClashingLocals[] = {"r", "t", "foo", "dyDescent", "space"};
// Numeric texts with exponents, a negative zero, leading zeros and a leading dot.
constexpr std::string_view kNumbers[] = {
    "1E+300",  "1e-5",  "0.1", "-0", "3.14159265358979", "1.7976931348623157E+308",
    "45291.5", "00012", ".5"};

// Row texts written only at the invalid rate: zero, empty, letters, signs, spaces, a leading zero
// and very large values.
constexpr std::string_view kBadRowNumbers[] = {"0",  "",   "abc",        "12a",
                                               " 3", "+3", "-1",         "4294967296",
                                               "03", "1 ", "4294967295", "18446744073709551617"};
// References written only at the invalid rate: no row, no column, row zero, lowercase, dollar
// signs, inner spaces and overlong column or row parts.
constexpr std::string_view kBadRefs[] = {
    "A0",  "XFE1",     "ZZZZZZ1",     "1A",  "",    "B",        "a1",         "$A$1",
    "A 1", "AAAAAAA1", "A4294967296", "A-1", "A1B", "FXSHRXX1", "A4294967295"};
// "128" is one past the last of the 128 items in the table that fast_path_diff builds.
constexpr std::string_view kBadIndices[] = {"128", "99999", "-1", "x", "4294967296", "1.5", "1 2"};
// Cell types in the wrong case, with extra characters, or empty.
constexpr std::string_view kBadTypes[] = {"x", "", "S", "inlinestr", "s ", "str2"};
// Picked by byte % 12: the empty type twice and "s" three times, so cells without t and
// shared-string cells are the commonest.
constexpr std::string_view kCellTypes[] = {"",    "",          "s",         "s", "s", "n",
                                           "str", "inlineStr", "inlineStr", "b", "e", "d"};
// Formulas as they stand in XML, with entities for &, > and quotes.
constexpr std::string_view kFormulas[] = {"SUM(A1:B2)",   "A1&amp;B1", "IF(A1&gt;0,\"y\",\"n\")",
                                          "\"a&quot;b\"", "B2*2",      "_xlfn.CONCAT(A1,\"]\")"};

// The XML declaration and what may stand before the root. The last two name other encodings
// than UTF-8, in which the fast reader reads ASCII only.
constexpr std::string_view kDeclarations[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
    "<?xml version=\"1.0\"?>",
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
    "<?xml version='1.0' encoding='UTF-8'?>",
    "",
    "<?xml version = \"1.0\"  encoding = \"Utf-8\" ?>",
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
    "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>",
};
// The number of entries at the end of kDeclarations that name another encoding; prolog compares
// the picked index with the list's size minus this.
constexpr std::size_t kOtherEncodings = 2;
// Written only at the corrupt rate: a space before the declaration, encoding names other than
// those above, and version 1.1.
constexpr std::string_view kRareDeclarations[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "<?xml version=\"1.0\" encoding=\"UTF8\"?>",
    " <?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>",
    "<?xml version=\"1.1\"?>"};
// Comments, a processing instruction, a document type declaration and blank lines between the
// declaration and the root, at the rare rate.
constexpr std::string_view kPrologExtras[] = {"<!-- made by hand -->", "<?app x?>",
                                              "<!DOCTYPE worksheet>", "\n\n"};
// What may follow the root without a fault: white space, a comment or a processing instruction.
constexpr std::string_view kTrailers[] = {"\n", "\r\n", "<!-- end -->", "<?pi x?>", "  "};
// Text after the root that makes the document malformed, at the corrupt rate.
constexpr std::string_view kJunk[] = {"<x/>", "junk",  "</worksheet>", "<worksheet/>",
                                      "]]>",  "&amp;", "</sst>",       "<"};

// Children of rPr.
constexpr std::string_view kPropertyElements[] = {"b",       "i",      "u",         "strike",
                                                  "sz",      "color",  "rFont",     "family",
                                                  "charset", "scheme", "vertAlign", "outline"};
// Values for val; ASCII documents use "Arial" instead (see runProperties).
constexpr std::string_view kPropertyValues[] = {"11",    "2",           "134",
                                                "minor", "superscript", "\xE5\xAE\x8B\xE4\xBD\x93",
                                                "0",     "Calibri",     "FFFF0000"};
// Includes names the readers know, such as row, c, v, si and sheetData, so they also appear where
// they do not belong.
constexpr std::string_view kOtherNames[] = {"extLst", "ext", "foo", "a.b",       "_x",  "x-y",
                                            "Z",      "v",   "t",   "r",         "c",   "row",
                                            "is",     "si",  "f",   "sheetData", "sst", "rPh"};
// Element names the fast reader leaves to the library: prefixed (some prefixes undeclared), not
// ASCII, or no names at all.
constexpr std::string_view kRareNames[] = {
    "x14ac:foo", "zz:bar", "r:ext", "mc:AlternateContent", "x:ext",
    "1a",        "-x",     "a:b:c", "\xC3\xA9t\xC3\xA9",   ":c"};
// Namespace declarations written on any element at the rare rate, among them a new default
// namespace and the reserved xml prefix.
constexpr std::string_view kDeclarationNames[] = {"xmlns:q2", "xmlns", "xmlns:x14ac", "xmlns:xml",
                                                  "xmlns:r"};

// The name as written, prefix and all, and the value unescaped; writeAttribute adds the quotes and
// the escapes.
struct Attribute {
  std::string name;
  std::string value;
};
using Attributes = std::vector<Attribute>;

// Zero-based column to letters, in base 26 with no zero digit: 0 gives "A", 25 "Z", 26 "AA" (n =
// 27 writes 'A', then n = 1 writes 'A'), and 701 "ZZ". The count runs in 64 bits, so col + 1
// cannot wrap.
std::string columnName(std::uint32_t col) {
  std::string name;
  for (std::uint64_t n = std::uint64_t{col} + 1; n > 0; n = (n - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return name;
}

// Writes one document by recursive descent into out_, taking a choice at each step. The order in
// which methods take choices is the document's whole encoding: moving a call or adding a choice
// shifts every later byte, so existing inputs then produce other documents.
class Generator {
 public:
  explicit Generator(std::string_view input) : in_(input) {}

  // Bytes 0-2 are the settings, taken in order as a braced list guarantees; 3 and 4 set the mood;
  // 5 the part (192 and up, 64 values in 256, for a shared-string table); and 6 the layout. Layout
  // 7 gives 7 % 3 = 1, laid out in lines, and 7 / 3 % 3 = 2, entry 5 of kSpaces, a lone carriage
  // return.
  GrammarDocument generate() {
    GrammarDocument document;
    document.settings = FastPathSettings{in_.byte(), in_.byte(), in_.byte()};
    // Taken before the call because the order in which a call's arguments are evaluated is
    // unspecified, and with it which byte would set which half of the mood.
    std::uint8_t markup = in_.byte();
    mood_ = moodOf(markup, in_.byte());
    document.part = in_.byte() >= 192 ? GrammarPart::kSharedStrings : GrammarPart::kWorksheet;
    std::uint8_t layout = in_.byte();
    pretty_ = layout % 3 != 0;
    lineBreak_ = kSpaces[3 + layout / 3 % 3];  // "\n", "\r\n" or "\r"
    prolog(document.element());
    if (document.part == GrammarPart::kWorksheet) {
      worksheet();
    } else {
      sharedStrings();
    }
    epilogue();
    document.text = std::move(out_);
    return document;
  }

 private:
  // Around the root.

  void prolog(std::string_view element) {
    // The bytes kUtf8 labels U+FEFF, at the very start about 24 times in 256.
    if (in_.chance(24)) out_ += "\xEF\xBB\xBF";
    if (in_.chance(mood_.corrupt)) {
      out_ += in_.pick(kRareDeclarations);
    } else {
      // Only a plain declaration may set ascii_; a rare one leaves it false, and piece and
      // runProperties then write non-ASCII text too.
      std::size_t declaration = in_.below(std::size(kDeclarations));
      out_ += kDeclarations[declaration];
      // Mostly ASCII text in a document in another encoding, so that it may be read fast.
      ascii_ = declaration >= std::size(kDeclarations) - kOtherEncodings && in_.chance(170);
    }
    if (in_.chance(200)) out_ += lineBreak_;
    if (in_.chance(mood_.rare)) out_ += in_.pick(kPrologExtras);
    // At the corrupt rate, a decoy before the root.
    if (in_.chance(mood_.corrupt)) decoy(element);
  }

  // Something that looks like the fast-read element's start tag but is none.
  void decoy(std::string_view element) {
    // Each case puts the element's name where a scan of the text for its start tag could stop:
    // inside a comment or processing instruction, in a comment holding an opened quote, or as a
    // longer name sharing its prefix.
    std::string name(element);
    switch (in_.below(7)) {
      case 0:
        out_ += "<!-- <" + name + "> -->";
        break;
      case 1:
        out_ += "<!--<" + name + " a='-->";
        break;
      case 2:
        out_ += "<!--<" + name + " a=\"-->";
        break;
      case 3:
        out_ += "<?pi <" + name + "?>";
        break;
      case 4:
        out_ += "<" + name + "X/>";
        break;
      case 5:
        out_ += "<" + name + "2></" + name + "2>";
        break;
      default:
        out_ += "<!--<" + name;
        out_ += "-->";
        break;
    }
  }

  // The trailer comes before the junk and the truncation comes last, so the cut can fall into
  // either.
  void epilogue() {
    if (in_.chance(40)) out_ += in_.pick(kTrailers);
    if (in_.chance(mood_.corrupt)) out_ += in_.pick(kJunk);
    if (in_.chance(mood_.corrupt)) {  // the document ends early
      // Keeps size * (b + 1) / 257 bytes: from 1000 bytes, b = 0 keeps 3 and b = 255 keeps 996, so
      // at least one byte is always cut from a nonempty document.
      std::size_t keep = out_.size() * (std::size_t{in_.byte()} + 1) / 257;
      out_.resize(keep);
    }
  }

  Attributes rootAttributes() {
    Attributes attributes;
    // A default namespace 250 times in 256, so a few roots have none.
    if (in_.chance(250)) attributes.push_back({"xmlns", std::string(kMainNs)});
    if (in_.chance(200)) declare(attributes, "r", kRelNs);
    // The mc and x14ac declarations come together, with mc:Ignorable naming x14ac; only this
    // declares x14ac, which lets rows and sheetFormatPr carry x14ac:dyDescent.
    if (in_.chance(128)) {
      declare(attributes, "mc", kMcNs);
      attributes.push_back({"mc:Ignorable", "x14ac"});
      declare(attributes, "x14ac", kAcNs);
    }
    return attributes;
  }

  // Records the prefix so that extraAttributes may use it and declared can find it.
  void declare(Attributes& attributes, std::string_view prefix, std::string_view uri) {
    attributes.push_back({"xmlns:" + std::string(prefix), std::string(uri)});
    prefixes_.emplace_back(prefix);
  }

  // A linear search; the list holds a handful of prefixes.
  bool declared(std::string_view prefix) const {
    for (const std::string& known : prefixes_) {
      if (known == prefix) return true;
    }
    return false;
  }

  // A worksheet part.

  void worksheet() {
    std::string root = "worksheet";
    Attributes attributes = rootAttributes();
    // A root with the x prefix bound to the main namespace, about 8 times in 256.
    if (in_.chance(8)) {
      root = "x:worksheet";
      declare(attributes, "x", kMainNs);
    }
    startTag(root, attributes, false);
    if (in_.chance(60)) leaf(1, "sheetPr", {{"filterMode", "0"}});
    if (in_.chance(180)) leaf(1, "dimension", {{"ref", dimensionRef()}});
    if (in_.chance(80)) sheetViews();
    if (in_.chance(100)) sheetFormat();
    // The decoy sits just before the real sheetData, at the corrupt rate.
    if (in_.chance(mood_.corrupt)) decoy("sheetData");
    sheetData();
    // A second sheetData after the first, at the corrupt rate.
    if (in_.chance(mood_.corrupt)) sheetData();  // a second one
    if (in_.chance(60)) mergeCells();
    if (in_.chance(40)) dataValidations();
    if (in_.chance(150)) {
      leaf(1, "pageMargins", {{"left", "0.7"}, {"right", "0.7"}, {"top", "0.75"}});
    }
    if (in_.chance(20)) other(1);
    // Puts the root's end tag on a line of its own when the document is laid out.
    gap(0);
    endTag(root);
  }

  std::string dimensionRef() {
    if (in_.chance(mood_.invalid)) return std::string(in_.pick(kBadRefs));
    if (in_.chance(40)) return "A1";
    // below(40) = 2 and byte 9 give "A1:C10".
    return "A1:" + columnName(in_.below(40)) + std::to_string(std::size_t{in_.byte()} + 1);
  }

  void sheetViews() {
    gap(1);
    startTag("sheetViews", {}, false);
    leaf(2, "sheetView", {{"tabSelected", "1"}, {"workbookViewId", "0"}});
    gap(1);
    endTag("sheetViews");
  }

  void sheetFormat() {
    Attributes attributes = {{"defaultRowHeight", "15"}};
    if (declared("x14ac")) attributes.push_back({"x14ac:dyDescent", "0.25"});
    leaf(1, "sheetFormatPr", attributes);
  }

  void sheetData() {
    gap(1);
    std::string name = "sheetData";
    Attributes attributes;
    if (in_.chance(mood_.corrupt)) {
      // Half the time a fault makes sheetData an empty element with no rows. Otherwise it takes
      // the x prefix, declared on the element itself rather than recorded in prefixes_.
      if (in_.chance(128)) return leaf(1, name, {});
      name = "x:sheetData";
      attributes.push_back({"xmlns:x", std::string(kMainNs)});
    }
    // Prefixes declared from here on, by contentElementAttributes, are in scope only inside this
    // element and are dropped after its end tag.
    std::size_t outerPrefixes = prefixes_.size();
    if (in_.chance(30)) contentElementAttributes(attributes);
    startTag(name, attributes, false);
    // Each further row comes with probability 232/256, about 9.7 rows on average.
    while (in_.chance(232)) {
      if (in_.chance(6)) {
        other(2);
      } else {
        row(2);
      }
    }
    if (in_.chance(10)) text(2);  // text among the rows, which no reader keeps
    gap(1);
    endTag(name);
    prefixes_.resize(outerPrefixes);
  }

  // Attributes of the fast-read element's own start tag, which the library reads.
  void contentElementAttributes(Attributes& attributes) {
    // The cases are values holding > or '/>, which end the tag only for a reader that ignores
    // quotes; a default namespace other than the main one; or a new prefix, recorded for the
    // element's descendants.
    switch (in_.below(4)) {
      case 0:
        attributes.push_back({"foo", "a>b"});
        break;
      case 1:
        attributes.push_back({"xmlns:q", "urn:q"});
        prefixes_.emplace_back("q");
        break;
      case 2:
        attributes.push_back({"xmlns", "urn:other"});
        break;
      default:
        attributes.push_back({"note", "'/>"});
        break;
    }
  }

  void row(int depth) {
    // Mostly the next row; 40 times in 256 the number jumps by 1 to 4, leaving up to three rows
    // out. col_ restarts so that the first cell is column 1.
    rowNumber_ += in_.chance(40) ? 1 + in_.below(4) : 1;
    col_ = 0;
    gap(depth);
    Attributes attributes;
    // The r attribute is left out 36 times in 256.
    if (in_.chance(220)) attributes.push_back({"r", decorated(rowNumberText())});
    if (in_.chance(100)) attributes.push_back({"spans", spans()});
    if (in_.chance(25)) attributes.push_back({"s", "3"});
    if (in_.chance(40)) {
      attributes.push_back({"ht", "20.25"});
      attributes.push_back({"customHeight", "1"});
    }
    if (declared("x14ac") && in_.chance(100)) attributes.push_back({"x14ac:dyDescent", "0.25"});
    extraAttributes(attributes);
    // An empty row element, with no cells, 16 times in 256.
    if (in_.chance(16)) return startTag("row", attributes, true);
    startTag("row", attributes, false);
    // About 5.2 cells per row on average, from 215/41.
    while (in_.chance(215)) {
      if (in_.chance(10)) {
        other(depth + 1);
      } else {
        cell(depth + 1);
      }
    }
    gap(depth);
    endTag("row");
  }

  std::string rowNumberText() {
    if (in_.chance(mood_.invalid)) return std::string(in_.pick(kBadRowNumbers));
    return std::to_string(rowNumber_);
  }

  std::string spans() {
    if (in_.chance(mood_.invalid)) {
      static constexpr std::string_view kBad[] = {"2:1", "x:1", "1", "", " 1:2", "1:y", "1:2:3"};
      return std::string(in_.pick(kBad));
    }
    // below(30) = 4 gives "1:5".
    return "1:" + std::to_string(1 + in_.below(30));
  }

  void cell(int depth) {
    // Mostly the next column; 30 times in 256 it skips ahead by 1 to 3.
    col_ += in_.chance(30) ? 1 + static_cast<std::uint32_t>(in_.below(3)) : 1;
    gap(depth);
    std::string type(in_.pick(kCellTypes));
    if (in_.chance(mood_.invalid)) type = in_.pick(kBadTypes);
    Attributes attributes;
    if (in_.chance(210)) attributes.push_back({"r", decorated(cellRefText())});
    if (in_.chance(60)) attributes.push_back({"s", std::to_string(in_.below(20))});
    // t is written for every non-empty type; the empty type is written as t="" only at the invalid
    // rate.
    if (!type.empty() || in_.chance(mood_.invalid)) attributes.push_back({"t", type});
    if (in_.chance(6)) attributes.push_back({"cm", "1"});
    extraAttributes(attributes);
    // An empty cell element, 25 times in 256, with no content whatever its type.
    if (in_.chance(25)) return startTag("c", attributes, true);
    startTag("c", attributes, false);
    cellContent(type, depth + 1);
    if (in_.chance(12)) other(depth + 1);
    gap(depth);
    endTag("c");
  }

  std::string cellRefText() {
    if (in_.chance(mood_.invalid)) return std::string(in_.pick(kBadRefs));
    // columnName counts from 0 and col_ from 1: col_ 3 in row 10 gives "C10".
    return columnName(col_ - 1) + std::to_string(rowNumber_);
  }

  // Content follows the type. Inline strings get <is>, and s, b and e get a fixed kind of value.
  // The remaining types (none, n, str, d or an invalid one) get a number, or a word for str,
  // perhaps after a formula.
  void cellContent(std::string_view type, int depth) {
    if (type == "inlineStr") return inlineString(depth);
    if (type == "s") return value(depth, sharedIndexText(), false);
    if (type == "b") return value(depth, in_.chance(128) ? "1" : "0", false);
    if (type == "e") return value(depth, "#N/A", false);
    // A formula before str values 150 times in 256, before others 40.
    if (in_.chance(type == "str" ? 150 : 40)) formula(depth);
    if (type == "str") return value(depth, std::string(in_.pick(kWords)), true);
    // 20 times in 256 the cell ends here without a <v>.
    if (in_.chance(20)) return;  // a formula without a value
    value(depth, number(), true);
  }

  std::string sharedIndexText() {
    if (in_.chance(mood_.invalid)) return std::string(in_.pick(kBadIndices));
    // Below 128, the size of the table fast_path_diff builds, so valid indices stay inside that
    // table.
    return std::to_string(in_.below(128));
  }

  std::string number() {
    // Six kinds by below(6); cases 4 and 5 both pick from kNumbers.
    switch (in_.below(6)) {
      case 0:
        return std::to_string(in_.byte());
      case 1: {
        std::string digits;
        // 1 to 20 digits, leading zeros allowed; twenty digits can pass the largest 64-bit
        // unsigned value.
        for (std::size_t n = 1 + in_.below(20); n > 0; --n) {
          digits += static_cast<char>('0' + in_.below(10));
        }
        return digits;
      }
      case 2:
        return "-" + std::to_string(in_.byte());
      case 3:
        // Two bytes as integer and fraction: 12 and 7 give "12.7".
        return std::to_string(in_.byte()) + "." + std::to_string(in_.byte());
      default:
        return std::string(in_.pick(kNumbers));
    }
  }

  // <v>: the value, perhaps with white space around it, and in free text more pieces.
  void value(int depth, const std::string& primary, bool free) {
    gap(depth);
    // An empty <v/> 8 times in 256.
    if (in_.chance(8)) return startTag("v", {}, true);
    startTag("v", {}, false);
    if (in_.chance(40)) out_ += in_.pick(kSpaces);
    out_ += primary;
    // Free text gets further pieces at 90/256 each. A fixed value, such as an index or a boolean,
    // gets at most one extra piece and only at the invalid rate, which spoils it.
    if (free) {
      while (in_.chance(90)) piece(out_);
    } else if (in_.chance(mood_.invalid)) {
      piece(out_);
    }
    if (in_.chance(40)) out_ += in_.pick(kSpaces);
    endTag("v");
  }

  void formula(int depth) {
    gap(depth);
    Attributes attributes;
    // A shared formula 40 times in 256; a quarter of those are written as an empty <f/> with the
    // attributes only.
    if (in_.chance(40)) {
      attributes = {{"t", "shared"}, {"ref", "B2:B5"}, {"si", "0"}};
      if (in_.chance(64)) return startTag("f", attributes, true);
    }
    startTag("f", attributes, false);
    out_ += in_.pick(kFormulas);
    endTag("f");
  }

  // Rich text, in an inline string or a shared-string item.

  void inlineString(int depth) {
    gap(depth);
    startTag("is", {}, false);
    richText(depth + 1);
    gap(depth);
    endTag("is");
  }

  void richText(int depth) {
    // A plain <t> 200 times in 256; otherwise one or more runs, each further run at 128/256.
    if (in_.chance(200)) {
      textElement(depth, "t");
    } else {
      do {
        run(depth);
      } while (in_.chance(128));
    }
    // A phonetic run, phonetic properties and an unknown element may follow the text, each now and
    // then.
    if (in_.chance(20)) phoneticRun(depth);
    if (in_.chance(20)) leaf(depth, "phoneticPr", {{"fontId", "1"}, {"type", "noConversion"}});
    if (in_.chance(8)) other(depth);
  }

  void textElement(int depth, std::string_view name) {
    gap(depth);
    Attributes attributes;
    // xml:space="preserve" 60 times in 256; extraAttributes adds it only when it is absent.
    if (in_.chance(60)) attributes.push_back({"xml:space", "preserve"});
    extraAttributes(attributes);
    // An empty text element 10 times in 256.
    if (in_.chance(10)) return startTag(name, attributes, true);
    startTag(name, attributes, false);
    text(depth);
    endTag(name);
  }

  // The depth is unused, as text has no tags to indent. There is at least one piece, then more at
  // 150/256, about 2.4 pieces on average.
  void text(int) {
    do {
      piece(out_);
    } while (in_.chance(150));
  }

  void run(int depth) {
    gap(depth);
    startTag("r", {}, false);
    // Run properties 170 times in 256; otherwise the run holds only its <t>.
    if (in_.chance(170)) runProperties(depth + 1);
    textElement(depth + 1, "t");
    gap(depth);
    endTag("r");
  }

  void runProperties(int depth) {
    gap(depth);
    startTag("rPr", {}, false);
    while (in_.chance(180)) {
      std::string_view name = in_.pick(kPropertyElements);
      Attributes attributes;
      if (in_.chance(160)) {
        std::string_view value = in_.pick(kPropertyValues);
        // In an ASCII document every val is "Arial", which keeps the non-ASCII font name out.
        attributes.push_back({"val", ascii_ ? "Arial" : std::string(value)});
      }
      // Most properties are self-closing; the rest are written as a start tag and an end tag with
      // nothing between.
      if (in_.chance(200)) {
        leaf(depth + 1, name, attributes);
      } else {
        gap(depth + 1);
        startTag(name, attributes, false);
        endTag(name);
      }
    }
    gap(depth);
    endTag("rPr");
  }

  void phoneticRun(int depth) {
    gap(depth);
    // sb and eb are fixed; the phonetic text is generated like any <t>.
    startTag("rPh", {{"sb", "0"}, {"eb", "1"}}, false);
    textElement(depth + 1, "t");
    gap(depth);
    endTag("rPh");
  }

  // A shared-string table.

  void sharedStrings() {
    std::string root = "sst";
    Attributes attributes = rootAttributes();
    if (in_.chance(180)) {
      // One byte gives both counts, so they need not match the number of items written.
      std::string count = std::to_string(in_.byte());
      attributes.push_back({"count", count});
      attributes.push_back({"uniqueCount", count});
    }
    if (in_.chance(mood_.corrupt)) {
      // Half of the faults make the root self-closing with no items; otherwise it takes the x
      // prefix, this time recorded through declare.
      if (in_.chance(128)) return startTag(root, attributes, true);
      root = "x:sst";
      declare(attributes, "x", kMainNs);
    }
    // The root's own start tag may get the same additions as sheetData's.
    if (in_.chance(30)) contentElementAttributes(attributes);
    startTag(root, attributes, false);
    // About 11.2 items on average, from 235/21.
    while (in_.chance(235)) {
      if (in_.chance(6)) {
        other(1);
      } else {
        item(1);
      }
    }
    if (in_.chance(10)) other(1);
    gap(0);
    endTag(root);
  }

  void item(int depth) {
    gap(depth);
    // An empty <si/> 10 times in 256.
    if (in_.chance(10)) return startTag("si", {}, true);
    startTag("si", {}, false);
    richText(depth + 1);
    gap(depth);
    endTag("si");
  }

  // Worksheet elements after the rows, which the library reads on either path.

  void mergeCells() {
    gap(1);
    startTag("mergeCells", {{"count", "1"}}, false);
    // At the invalid rate the range lacks its end row.
    leaf(2, "mergeCell", {{"ref", in_.chance(mood_.invalid) ? "A1:B" : "A1:B2"}});
    gap(1);
    endTag("mergeCells");
  }

  void dataValidations() {
    gap(1);
    startTag("dataValidations", {{"count", "1"}}, false);
    gap(2);
    // At the invalid rate a whole-column range replaces the list of cells.
    std::string sqref = in_.chance(mood_.invalid) ? "A:A" : "A1:A3 C1";
    startTag("dataValidation", {{"type", "list"}, {"sqref", sqref}}, false);
    startTag("formula1", {}, false);
    // The formula is a quoted list, written as it stands.
    out_ += "\"a,b\"";
    endTag("formula1");
    endTag("dataValidation");
    gap(1);
    endTag("dataValidations");
  }

  // Any other element: unknown names, names of known elements out of place, and rarely
  // prefixed ones; with text and further elements inside.
  void other(int depth) {
    gap(depth);
    // Names come from kOtherNames, and at the rare rate from kRareNames.
    std::string name(in_.pick(kOtherNames));
    if (in_.chance(mood_.rare)) name = in_.pick(kRareNames);
    Attributes attributes;
    if (in_.chance(60)) attributes.push_back({"uri", "{7E03D99C-DC04-49d9-9315-930204A7B6E9}"});
    extraAttributes(attributes);
    // Self-closing 100 times in 256.
    if (in_.chance(100)) return startTag(name, attributes, true);
    startTag(name, attributes, false);
    while (in_.chance(120)) {
      // Nesting stops at depth 8, past which only text pieces are added, so recursion stays
      // bounded for any input.
      if (depth < 8 && in_.chance(100)) {
        other(depth + 1);
      } else {
        piece(out_);
      }
    }
    endTag(name);
  }

  // Attributes any element may carry: unknown ones, ones in a declared namespace, and rarely
  // namespace declarations, undeclared prefixes and a name given twice.
  void extraAttributes(Attributes& attributes) {
    // An unknown attribute 40 times in 256.
    if (in_.chance(40)) attributes.push_back({std::string(in_.pick(kUnknownNames)), freeValue()});
    // The has check keeps xml:space from being written twice here; a repeated name comes only from
    // the duplicate below.
    if (in_.chance(8) && !has(attributes, "xml:space")) {
      attributes.push_back({"xml:space", in_.chance(128) ? "default" : "preserve"});
    }
    // Needs a declared prefix, so a document without declarations never gets prefixed attributes
    // here. At the rare rate the local name may clash with another attribute's local name.
    if (!prefixes_.empty() && in_.chance(12)) {
      std::string prefix = prefixes_[in_.below(prefixes_.size())];
      std::string_view local =
          in_.chance(mood_.rare) ? in_.pick(kClashingLocals) : in_.pick(kPrefixedLocals);
      attributes.push_back({prefix + ":" + std::string(local), freeValue()});
    }
    if (in_.chance(mood_.rare)) {
      std::string name(in_.pick(kDeclarationNames));
      // Half the declarations bind the main namespace, half another URI.
      attributes.push_back({name, in_.chance(128) ? std::string(kMainNs) : "urn:q2"});
    }
    // A prefix that is never declared.
    if (in_.chance(mood_.rare)) attributes.push_back({"zz:foo", "1"});
    if (!attributes.empty() && in_.chance(mood_.rare)) {
      // Repeats one of the attributes already listed, name and value, so the tag names it twice.
      attributes.push_back(attributes[in_.below(attributes.size())]);
    }
  }

  static bool has(const Attributes& attributes, std::string_view name) {
    for (const Attribute& attribute : attributes) {
      if (attribute.name == name) return true;
    }
    return false;
  }

  // A value from any pieces.
  std::string freeValue() {
    std::string value;
    // 0 to 3 pieces, so the value may be empty.
    for (std::size_t n = in_.below(4); n > 0; --n) piece(value);
    return value;
  }

  // A value with white space, an entity or other text around it now and then, which makes
  // numbers and references invalid.
  std::string decorated(std::string value) {
    // Only at the invalid rate, and even then each side gets a piece only 128 times in 256, so a
    // chosen value may come back unchanged.
    if (!in_.chance(mood_.invalid)) return value;
    std::string before, after;
    if (in_.chance(128)) piece(before);
    if (in_.chance(128)) piece(after);
    return before + value + after;
  }

  // One piece of text, as it stands in the document.
  void piece(std::string& to) {
    // At the rare rate a rare piece replaces the ordinary one.
    if (in_.chance(mood_.rare)) {
      to += in_.pick(kRarePieces);
      return;
    }
    // Ten kinds by below(10). Words come on 0 and 9, where 9 adds a trailing space; non-ASCII text
    // comes on 4 and 5 unless the document keeps to ASCII.
    switch (in_.below(10)) {
      case 0:
        to += in_.pick(kWords);
        break;
      case 1:
        to += number();
        break;
      case 2:
        to += in_.pick(kEntities);
        break;
      case 3:
        to += in_.pick(kSpaces);
        break;
      case 4:
      case 5:
        to += ascii_ ? in_.pick(kWords) : in_.pick(kUtf8);
        break;
      case 6:
        to += in_.pick(kBrackets);
        break;
      case 7:
        to += in_.pick(kQuotes);
        break;
      case 8:
        // Text like a cell reference: byte 255 gives column "IV", and bytes 0 and 5 give "A5".
        to += columnName(in_.byte()) + std::to_string(in_.byte());
        break;
      default:
        to += in_.pick(kWords);
        to += ' ';
        break;
    }
  }

  // Tags.

  void leaf(int depth, std::string_view name, const Attributes& attributes) {
    gap(depth);
    startTag(name, attributes, true);
  }

  void startTag(std::string_view name, const Attributes& attributes, bool empty) {
    out_ += '<';
    out_ += name;
    for (const Attribute& attribute : attributes) {
      // At the corrupt rate the attribute follows the name or previous value with no white space
      // between.
      if (!in_.chance(mood_.corrupt)) out_ += in_.pick(kTagSpaces);  // else run together
      writeAttribute(attribute);
    }
    // White space before the closing bracket 24 times in 256.
    if (in_.chance(24)) out_ += in_.pick(kTagSpaces);
    if (!empty) {
      out_ += '>';
    } else {
      // At the corrupt rate a space between the slash and the bracket, which is malformed.
      out_ += in_.chance(mood_.corrupt) ? "/ >" : "/>";
    }
  }

  void writeAttribute(const Attribute& attribute) {
    out_ += attribute.name;
    // A spaced equals sign 20 times in 256.
    out_ += in_.chance(20) ? in_.pick(kEquals) : "=";
    // Single quotes 60 times in 256, double quotes otherwise.
    char quote = in_.chance(60) ? '\'' : '"';
    std::string_view stands = quote == '"' ? "&quot;" : "&apos;";
    // Only the delimiter character is escaped; at the corrupt rate not even that, so the value
    // ends early at its first such quote.
    bool escape = !in_.chance(mood_.corrupt);
    out_ += quote;
    for (char c : attribute.value) {
      if (c == quote && escape) {
        out_ += stands;
      } else {
        out_ += c;
      }
    }
    out_ += quote;
  }

  void endTag(std::string_view name) {
    out_ += "</";
    // At the corrupt rate the end tag names something else. It is the same name with its first
    // letter upper-cased, which differs as names are case-sensitive, or, half the time, a name
    // from kWrong, the empty one included.
    if (in_.chance(mood_.corrupt)) {
      static constexpr std::string_view kWrong[] = {"row", "c", "v", "sheetData", "x", "", "t"};
      std::string wrong(name);  // the same name in another case, or another name
      if (wrong.front() >= 'a' && wrong.front() <= 'z') wrong.front() -= 'a' - 'A';
      if (in_.chance(128)) wrong = in_.pick(kWrong);
      out_ += wrong;
    } else {
      out_ += name;
    }
    // White space before > 20 times in 256.
    if (in_.chance(20)) out_ += in_.pick(kTagSpaces);
    out_ += '>';
  }

  // White space between elements, when the document is laid out in lines.
  void gap(int depth) {
    // In compact documents gap writes nothing.
    if (!pretty_) return;
    out_ += lineBreak_;
    // Two spaces per level after the line break.
    out_.append(static_cast<std::size_t>(depth) * 2, ' ');
  }

  Choices in_;
  // Set once per document in generate.
  Mood mood_;
  // Whether elements go on lines of their own, from the layout byte.
  bool pretty_ = false;
  bool ascii_ = false;  // no characters beyond ASCII but the rare pieces
  // Replaced in generate by one of the three line-break forms.
  std::string_view lineBreak_ = "\n";
  std::string out_;
  std::vector<std::string> prefixes_;  // declared on the root or the fast-read element
  std::uint32_t rowNumber_ = 0;        // of the row being written, from 1
  std::uint32_t col_ = 0;              // of the cell being written, from 1
};

}  // namespace

// A fresh Generator per call, so the same input always gives the same document.
GrammarDocument generateGrammarDocument(std::string_view input) {
  return Generator(input).generate();
}

// On a difference, appends the settings, the element read fast and the document as a C string
// literal, enough to rebuild the case by hand.
std::optional<std::string> grammarDifference(std::string_view input) {
  GrammarDocument document = generateGrammarDocument(input);
  std::optional<std::string> difference =
      fastPathDifference(document.settings, document.text, document.element());
  if (!difference) return std::nullopt;
  return *difference + "\nsettings " + std::to_string(document.settings.chunk) + ", " +
         std::to_string(document.settings.keep) + ", " + std::to_string(document.settings.fault) +
         "; the content of " + std::string(document.element()) + " read fast; the document:\n" +
         cStringLiteral(document.text);
}

FastPathUse grammarFastPathUse(std::string_view input) {
  GrammarDocument document = generateGrammarDocument(input);
  // Only the text and the element count here; the chunk byte plays no part.
  return fastPathUse(document.text, document.element());
}

// Writes the text as adjacent C string literals that concatenate back to it.
std::string cStringLiteral(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      // Each line feed closes the literal and opens a new one on the next line, so the document's
      // lines stay lines.
      out += "\\n\"\n\"";  // one line of the document per line of the literal
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      char octal[8];
      // Octal escapes stop after three digits, so a printable digit that follows cannot join the
      // escape as it would a hex one; 0xFF gives \377 and 0 gives \000.
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      out += octal;
    }
  }
  return out + "\"";
}

}  // namespace sheetgen::testing
