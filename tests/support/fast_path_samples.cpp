// Hand-written worksheet parts for the differential check of the fast worksheet-data reader.
#include "support/fast_path_diff.h"

namespace sheetgen::testing {
namespace {

// XML declaration that opens every part built with opening(). It ends in a newline, so a worksheet
// root built on it starts on the second line. The "document-type" sample also uses it directly so
// that the declaration still comes before its DOCTYPE.
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Main spreadsheet namespace. opening() makes it the root's default namespace, so unprefixed row
// and cell elements belong to it. "prefixed-rows" instead binds it to the prefix x, which gives
// the same names in the same namespace but written with a prefix.
const char* const kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The start of a worksheet part, with `declarations` added to the root's namespaces.
std::string opening(const std::string& declarations = "") {
  // Leaves the root open, which lets "part-ends-in-rows" and "part-ends-after-rows" build parts
  // that stop partway through. `declarations` is pasted straight after the closing quote of the
  // xmlns attribute, so it must begin with a space. For example, opening(" a=\"1\"") gives
  // `<worksheet xmlns="…main" a="1">` after the declaration.
  return std::string(kDeclaration) + "<worksheet xmlns=\"" + kMainNs + "\"" + declarations + ">";
}

// Puts `body` between opening() and the root's end tag verbatim, with no escaping or checking.
// Malformed bodies therefore reach the readers exactly as written. For example,
// worksheet(rows("<row/>")) is the declaration, then `<worksheet xmlns="…">`, then
// `<sheetData><row/></sheetData></worksheet>`.
std::string worksheet(const std::string& body, const std::string& declarations = "") {
  return opening(declarations) + body + "</worksheet>";
}

// Wraps `content` in one sheetData element, the element whose content the fast reader reads. No
// attributes, prefix or self-closing form are produced here. The samples that need those forms
// ("rows-with-attributes", "self-closing-rows", "prefixed-rows") write the element out by hand.
std::string rows(const std::string& content) { return "<sheetData>" + content + "</sheetData>"; }

// Rows as spreadsheet programs write them: shared, numeric, inline and formula cells.
const char* const kPlainRows =
    "<row r=\"1\" spans=\"1:4\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>9</v></c>"
    "<c r=\"C1\"><v>1.5</v></c><c r=\"D1\" t=\"inlineStr\"><is><t>x</t></is></c></row>"
    "<row r=\"2\"><c r=\"A2\" t=\"s\"><v> 3 </v></c><c r=\"B2\" t=\"str\"><f>A1&amp;B1</f>"
    "<v>ab</v></c><c r=\"C2\" t=\"b\"><v>1</v></c><c r=\"D2\" t=\"e\"><v>#N/A</v></c></row>"
    "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c><c/><c><v>7</v></c></row>"
    "<row><c r=\"B4\" s=\"1\"><v>4</v></c></row><row r=\"6\"><c r=\"A6\" t=\"s\"><v>127</v></c>"
    "</row><row r=\"7\"><c r=\"C7\"><v>last</v></c></row>";

// Root declarations used only by "prefixed-attribute". They bind the r and x14ac prefixes that its
// row and cell attributes use. "undeclared-prefix" uses the same x14ac attribute without these
// declarations. Each entry starts with a space because opening() appends the string directly after
// the default namespace attribute.
const char* const kNamespaces =
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\""
    " mc:Ignorable=\"x14ac\"";

// Each entry holds a name, the part's full text and a flag. Every sample flagged true is
// well-formed and contains no comment, CDATA section, processing instruction, character reference
// or document type. Some well-formed samples are also flagged false: empty or self-closing
// sheetData, a prefixed sheetData, a namespace declared below the root, and a declared encoding
// other than UTF-8. Samples that must control the declaration or the root's form
// ("latin1-declared", "no-declaration", "prefixed-rows", "document-type") are spelled out instead
// of going through worksheet().
std::vector<FastPathSample> makeSamples() {
  // The cases are grouped by theme. Some vary line endings and whitespace inside tags and
  // attributes. Some put other markup forms inside the rows. Some carry byte sequences in cell
  // text. Some break cell, row, span, type or shared-index values while keeping the XML
  // well-formed. Others place sheetData unusually: after a look-alike sheetDataX, only under
  // extLst, inside comments, or twice. The rest break the XML before, inside or after the rows.
  return {
      {"plain",
       worksheet("<dimension ref=\"A1:D7\"/><sheetViews><sheetView workbookViewId=\"0\"/>"
                 "</sheetViews>" +
                 rows(kPlainRows) + "<pageMargins left=\"0.7\" right=\"0.7\"/>"),
       true},
      {"crlf",
       worksheet("\r\n<sheetData>\r\n<row r=\"1\"\r\nspans=\"1:2\">\r\n<c r=\"A1\" t=\"inlineStr\">"
                 "<is><t>a\r\nb</t></is></c>\r\n<c r=\"B1\" t=\"s\"><v>3\r\n</v></c></row>\r\n"
                 "<row r=\"2\"><c r=\"A2\" t=\"str\"><v>x\r\n\r\ny</v></c></row>\r\n"
                 "</sheetData>\r\n<mergeCells count=\"1\">\r\n<mergeCell ref=\"A1:B\"/>"
                 "</mergeCells>\r\n"),
       true},
      {"cr",
       worksheet("\r<sheetData>\r<row r=\"1\"\rspans=\"1:1\">\r<c r=\"A1\" t=\"inlineStr\"><is>"
                 "<t>a\rb\r</t></is></c></row>\r</sheetData>\r<foo>\r</foo>"),
       true},
      {"line-breaks-in-attributes",
       worksheet(rows("<row r=\"1\" note=\"a\r\nb\rc\nd\te\"><c r=\"A1\"\tt=\"str\"\n><v>v</v>"
                      "</c></row>") +
                 "\n\n<dataValidations><dataValidation sqref=\"A1 B2:C3\"/><dataValidation "
                 "sqref=\"A1:\"/></dataValidations>"),
       true},
      {"character-reference-in-attribute",
       worksheet(rows("<row r=\"&#49;\"><c r=\"A1\"><v>1</v></c></row>")), false},
      {"entities",
       worksheet(rows("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&lt;&amp;&gt;&quot;&apos;</v></c>"
                      "<c r=\"B1\" t=\"inlineStr\" note=\"&quot;q&quot; &amp; &lt;&gt;&apos;\">"
                      "<is><t>a&amp;b</t></is></c></row>")),
       true},
      {"xml-space",
       worksheet(rows("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> a "
                      "</t></is></c><c r=\"B1\"><v xml:space=\"preserve\">  2 </v></c></row>")),
       true},
      {"prefixed-attribute",
       worksheet(rows("<row r=\"1\" spans=\"1:2\" x14ac:dyDescent=\"0.25\"><c r=\"A1\" "
                      "r:id=\"rId1\"><v>1</v></c></row>"),
                 kNamespaces),
       true},
      {"undeclared-prefix",
       worksheet(rows("<row r=\"1\" x14ac:dyDescent=\"0.25\"><c r=\"A1\"><v>1</v></c></row>")),
       false},
      {"namespace-declared-inside",
       worksheet(rows("<row r=\"1\" xmlns:y=\"urn:y\" y:a=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                      "<row r=\"2\" xmlns=\"urn:other\"><c r=\"A2\"><v>2</v></c></row>")),
       false},
      {"inline-strings",
       worksheet(rows(
           "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t>bo</t></r><r><t "
           "xml:space=\"preserve\">ld </t></r><rPh sb=\"0\" eb=\"1\"><t>ph</t></rPh></is></c>"
           "<c r=\"B1\" t=\"inlineStr\"><is><t> trimmed </t><r><t>run</t></r></is></c>"
           "<c r=\"C1\" t=\"inlineStr\"><is/></c><c r=\"D1\" t=\"inlineStr\"><v>7</v></c></row>")),
       true},
      {"formulas",
       worksheet(
           rows("<row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c><c r=\"B1\"><f t=\"shared\" "
                "ref=\"B1:B3\" si=\"0\">A1*2</f><v>4</v></c><c r=\"C1\" t=\"str\"><f>\"a\"&lt;"
                "\"b\"</f><v>TRUE</v></c><c r=\"D1\"><f t=\"array\" ref=\"D1\"/></c></row>")),
       true},
      {"comment-in-rows",
       worksheet(rows("<row r=\"1\"><!-- a\nnote --><c r=\"A1\"><v>1</v></c></row>")), false},
      {"cdata-in-rows",
       worksheet(rows("<row r=\"1\"><c r=\"A1\" t=\"str\"><v><![CDATA[<x>&]]></v></c></row>")),
       false},
      {"processing-instruction-in-rows",
       worksheet(rows("<row r=\"1\"><?mso-application x?><c r=\"A1\"><v>1</v></c></row>")), false},
      {"character-references",
       worksheet(rows("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&#49;&#x4E2D;&#13;</v></c></row>")),
       false},
      {"non-ascii-text",
       worksheet(rows(
           "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\" note=\"\xc3\xa9\"><is><t>"
           "\xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80 \xc3\xa9\xef\xbf\xbd</t></is></c></row>")),
       true},
      {"bad-utf8", worksheet(rows("<row><c t=\"str\"><v>\xc3\x28 \xc0\xaf</v></c></row>")), false},
      {"utf8-surrogate", worksheet(rows("<row><c t=\"str\"><v>\xed\xa0\x80</v></c></row>")), false},
      {"utf8-not-a-character", worksheet(rows("<row><c t=\"str\"><v>\xef\xbf\xbe</v></c></row>")),
       false},
      {"utf8-past-last-character",
       worksheet(rows("<row><c t=\"str\"><v>\xf4\x90\x80\x80</v></c></row>")), false},
      {"latin1-declared",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><worksheet><sheetData><row><c "
       "t=\"str\"><v>caf\xe9</v></c></row></sheetData></worksheet>",
       false},
      {"no-declaration",
       "<worksheet><sheetData><row><c t=\"str\"><v>\xc3\xa9</v></c></row></sheetData>"
       "</worksheet>",
       true},
      {"mismatched-tag-before-rows",
       worksheet("<sheetViews><sheetView></sheetViews>" + rows(kPlainRows)), false},
      {"bad-dimension-before-rows", worksheet("<dimension ref=\"A0\"/>" + rows(kPlainRows)), true},
      {"mismatched-tag-in-rows", worksheet(rows("<row r=\"1\"><c r=\"A1\"><v>1</c></v></row>")),
       false},
      {"unclosed-cell-at-rows-end", worksheet(rows("<row r=\"1\"><c r=\"A1\"><v>1</v></row>")),
       false},
      {"bad-cell-reference",
       worksheet(rows("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"1A\"><v>2</v></c></row>")),
       true},
      {"cell-reference-without-row", worksheet(rows("<row r=\"1\"><c r=\"B\"><v>1</v></c></row>")),
       true},
      {"bad-row-number", worksheet(rows("<row r=\"1\"/><row r=\"0\"><c><v>1</v></c></row>")), true},
      {"last-row-number",
       worksheet(rows("<row r=\"4294967295\"><c r=\"XFD4294967295\"><v>1</v></c></row><row/>")),
       true},
      {"bad-spans", worksheet(rows("<row r=\"1\" spans=\"1:x\"><c><v>1</v></c></row>")), true},
      {"bad-cell-type", worksheet(rows("<row r=\"1\"><c t=\"q\"><v>1</v></c></row>")), true},
      {"shared-index-out-of-range",
       worksheet(rows("<row r=\"1\"><c t=\"s\"><v>1</v></c></row><row r=\"9\"><c t=\"s\">"
                      "<v>128</v></c></row>")),
       true},
      {"bad-shared-index", worksheet(rows("<row r=\"9\"><c t=\"s\"><v>1e3</v></c></row>")), true},
      {"same-cell-twice",
       worksheet(rows("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"A1\"><v></v></c><c r=\"C1\">"
                      "<v>3</v></c><c r=\"B1\"><v>2</v></c></row><row r=\"1\"><c r=\"A1\"><v>"
                      "again</v></c></row>")),
       true},
      {"error-after-rows",
       worksheet(rows("\n<row r=\"1\">\n<c r=\"A1\"><v>1</v></c>\n</row>\n") +
                 "\n<mergeCells><mergeCell ref=\"A1:B2\"/></mergeCells>\n<foo></bar>"),
       false},
      {"bad-merge-after-rows",
       worksheet(rows(kPlainRows) + "<mergeCells><mergeCell ref=\"A:B2\"/></mergeCells>"), true},
      {"checked-lists-after-rows",
       worksheet(rows(kPlainRows) +
                 "<mergeCells count=\"2\"><mergeCell ref=\"A1:B2\"/><mergeCell ref=\"C3\"/>"
                 "</mergeCells><dataValidations><dataValidation sqref=\"A1 B2:C3\"/>"
                 "</dataValidations>"),
       true},
      {"junk-after-root", worksheet(rows("<row><c><v>1</v></c></row>")) + "<worksheet/>", false},
      {"empty-rows", worksheet("<sheetData></sheetData>"), false},
      {"self-closing-rows", worksheet("<sheetData/><sheetData><row/></sheetData>"), false},
      {"prefixed-rows",
       "<x:worksheet xmlns:x=\"" + std::string(kMainNs) +
           "\"><x:sheetData><x:row r=\"3\"><x:c r=\"D3\" t=\"inlineStr\"><x:is><x:t>v</x:t></x:is>"
           "</x:c></x:row></x:sheetData></x:worksheet>",
       false},
      {"rows-in-comment-first",
       worksheet("<!-- <sheetData> --><!-- <sheetData a=\" -->" + rows(kPlainRows)), false},
      {"look-alike-first",
       worksheet("<sheetDataX><row><c><v>9</v></c></row></sheetDataX>" + rows(kPlainRows)), true},
      {"rows-with-attributes",
       worksheet("<sheetData\n a='1'  b = \"2\"\t>" + std::string(kPlainRows) + "</sheetData >"),
       true},
      {"rows-nested-deeper",
       worksheet("<extLst><sheetData><row><c><v>1</v></c></row></sheetData></extLst>"), true},
      {"document-type",
       std::string(kDeclaration) + "<!DOCTYPE worksheet>" + worksheet(rows(kPlainRows)), false},
      {"space-in-tags",
       worksheet(rows("<row  r = '1' ><c\tr=\"A1\"\n><v >1</v ></c ><c r='B1' /></row >")), true},
      {"duplicate-attribute",
       worksheet(rows("<row r=\"1\"><c r=\"A1\" r=\"B1\"><v>1</v></c></row>")), false},
      {"markup-end-in-text", worksheet(rows("<row><c t=\"str\"><v>a]]>b</v></c></row>")), false},
      {"greater-than-in-text", worksheet(rows("<row><c t=\"str\"><v>a>b</v></c></row>")), true},
      {"less-than-in-attribute", worksheet(rows("<row><c r=\"A<1\"><v>1</v></c></row>")), false},
      {"unknown-entity", worksheet(rows("<row><c t=\"str\"><v>&nbsp;</v></c></row>")), false},
      {"bad-name", worksheet(rows("<row><1c><v>1</v></1c></row>")), false},
      {"missing-space-between-attributes",
       worksheet(rows("<row r=\"1\"spans=\"1:1\"><c><v>1</v></c></row>")), false},
      {"part-ends-in-rows", opening() + "<sheetData><row r=\"1\"><c>", false},
      {"part-ends-after-rows", opening() + rows(kPlainRows) + "<mergeCells><merge", false},
      {"control-character", worksheet(rows("<row><c t=\"str\"><v>a\x01</v></c></row>")), false},
  };
}

}  // namespace

// Gives every caller the same list. A function-local static is initialised once, on the first
// call, and C++ makes that initialisation safe when several threads call at the same time.
const std::vector<FastPathSample>& fastPathSamples() {
  // makeSamples() runs only on the first call. Later calls reuse the stored vector, so the samples
  // keep one order for the whole run.
  static const std::vector<FastPathSample> samples = makeSamples();
  // The returned reference stays valid until the program ends, because the vector has static
  // storage duration.
  return samples;
}

}  // namespace sheetgen::testing
