package xlsx

import (
	"os"
	"path/filepath"
	"reflect"
	"strings"
	"testing"
	utf16enc "unicode/utf16"
)

// Each rule of the listing and each fault of the open, shown on a workbook built in code, with
// what the listing gives; sheetgen's reader (sheetdump) must give the same, or what `cpp` says
// where the listing differs by design.

type fixture struct {
	name string
	file func(t *testing.T, dir string) string // writes the input and gives its path
	want listing
	cpp  *listing
}

func sheets(nameRows ...interface{}) listing {
	l := listing{sheets: []listedSheet{}}
	for i := 0; i < len(nameRows); i += 2 {
		l.sheets = append(l.sheets, listedSheet{nameRows[i].(string), uint64(nameRows[i+1].(int))})
	}
	return l
}

func refused(text string) listing { return listing{err: text, failed: true} }

func built(b *book) func(*testing.T, string) string {
	return func(t *testing.T, dir string) string { return writeFile(t, dir, "book.xlsx", b.bytes(t)) }
}

func rawFile(data []byte) func(*testing.T, string) string {
	return func(t *testing.T, dir string) string { return writeFile(t, dir, "book.xlsx", data) }
}

// oneSheet is a workbook of one worksheet "s" whose part holds body inside <worksheet>.
func oneSheet(body string) *book { return newBook().sheet("s", body) }

// sheetXML is a workbook of one worksheet "s" whose part is exactly xml.
func sheetXML(xml string) func(*testing.T, string) string {
	return built(newBook().rawSheet("s", xml))
}

const oneCell = `<sheetData><row r="2"><c r="B2"><v>1</v></c></row></sheetData>`

// utf16 writes text in UTF-16.
func utf16(bigEndian bool, text string) string {
	var out []byte
	for _, u := range utf16enc.Encode([]rune(text)) {
		if bigEndian {
			out = append(out, byte(u>>8), byte(u))
		} else {
			out = append(out, byte(u), byte(u>>8))
		}
	}
	return string(out)
}

func runFixtures(t *testing.T, fixtures []fixture) {
	dir := t.TempDir()
	paths := make([]string, len(fixtures))
	for i, f := range fixtures {
		sub := filepath.Join(dir, strings.NewReplacer("/", "_", " ", "_").Replace(f.name))
		if err := os.Mkdir(sub, 0o755); err != nil {
			t.Fatal(err)
		}
		paths[i] = f.file(t, sub)
		if got := listWithPackage(paths[i]); !sameListing(got, f.want) {
			t.Errorf("%s: listing %v, want %v", f.name, got, f.want)
		}
	}
	if _, err := os.Stat(sheetdumpPath()); err != nil {
		t.Logf("no sheetdump at %s: the listings are not compared with sheetgen's", sheetdumpPath())
		return
	}
	cpp := listWithSheetdump(t, sheetdumpPath(), paths)
	for i, f := range fixtures {
		want := f.want
		if f.cpp != nil {
			want = *f.cpp
		}
		if got := cpp[paths[i]]; !sameListing(got, want) {
			t.Errorf("%s: sheetgen %v, want %v", f.name, got, want)
		}
	}
}

func sameListing(a, b listing) bool {
	if len(a.sheets) == 0 && len(b.sheets) == 0 {
		return a.failed == b.failed && a.err == b.err
	}
	return reflect.DeepEqual(a, b)
}

func TestSheetList(t *testing.T) {
	spare := newBook().other("c1", "chartsheet").part("xl/worksheets/spare.xml", "<worksheet/>")
	names := `<sheet name="  a&amp;b&#9;&#x4E2D; " r:id="rId1"/><sheet name="tab	crlf` + "\r\n" +
		`lf` + "\n" + `end" r:id="rId1"/>`
	runFixtures(t, []fixture{
		{"tab order, hidden kept, other kinds left out", built(newBook().
			sheet("zeta", oneCell).other("chart", "chartsheet").sheet("secret", `<dimension ref="A1:C7"/>`+oneCell).
			other("dialog", "dialogsheet").other("macro", "macrosheet").sheet("alpha", "")),
			sheets("zeta", 2, "secret", 7, "alpha", 0), nil},
		{"only a chart sheet", built(spare), sheets(), nil},
		{"empty sheet list", built(oneSheet("").part("xl/workbook.xml", "<workbook><sheets/></workbook>")),
			sheets(), nil},
		{"names keep every character, references resolved, whitespace normalized", built(oneSheet(oneCell).
			part("xl/workbook.xml", `<workbook xmlns:r="`+relNS+`"><sheets>`+names+`</sheets></workbook>`)),
			sheets("  a&b\t中 ", 2, "tab crlf lf end", 2), nil},
		{"elements match whatever their prefix", built(oneSheet(oneCell).part("xl/workbook.xml",
			`<x:workbook xmlns:x="urn:main" xmlns:rel="`+relNS+`"><x:sheets><x:sheet name="p" rel:id="rId1"/>`+
				`</x:sheets></x:workbook>`)), sheets("p", 2), nil},
		{"strict relationships namespace", built(newBook().sheet("s", oneCell).
			related(strictNS+"/worksheet", "worksheets/sheet1.xml").
			part("xl/workbook.xml", `<workbook xmlns:r="`+strictNS+`"><sheets><sheet name="s" r:id="rId1"/>`+
				`</sheets></workbook>`)), sheets("s", 2), nil},
		{"sheet list elsewhere than workbook/sheets/sheet is ignored", built(oneSheet(oneCell).part("xl/workbook.xml",
			`<workbook xmlns:r="`+relNS+`"><x><sheets><sheet name="no" r:id="rId1"/></sheets></x>`+
				`<sheets><y><sheet name="no" r:id="rId1"/></y><sheet name="yes" r:id="rId1"/></sheets>`+
				`<sheet name="no" r:id="rId1"/></workbook>`)), sheets("yes", 2), nil},
		{"entries without a relationship id are left out", built(oneSheet(oneCell).part("xl/workbook.xml",
			`<workbook xmlns:r="`+relNS+`"><sheets><sheet name="none"/><sheet name="empty" r:id=""/>`+
				`<sheet name="other" id="rId1"/><sheet name="s" r:id="rId1"/></sheets></workbook>`)), sheets("s", 2), nil},
		{"no workbook root: no sheets", built(oneSheet(oneCell).part("xl/workbook.xml",
			`<book xmlns:r="`+relNS+`"><sheets><sheet name="s" r:id="rId1"/></sheets></book>`)), sheets(), nil},
		{"absolute target", built(newBook().sheet("s", oneCell).related(relNS+"/worksheet", "/xl/worksheets/sheet1.xml")),
			sheets("s", 2), nil},
		{"dot segments in target", built(newBook().sheet("s", oneCell).
			related(relNS+"/worksheet", "./worksheets/../worksheets//./sheet1.xml")), sheets("s", 2), nil},
		{"target out of xl", built(newBook().sheet("s", oneCell).related(relNS+"/worksheet", "../../other/s.xml").
			part("xl/worksheets/keep.xml", "")),
			sheets("s", 2), nil},
		{"any type ending in /worksheet", built(newBook().sheet("s", oneCell).related("urn:x/worksheet", "worksheets/sheet1.xml")),
			sheets("s", 2), nil},
		{"type ending otherwise is left out", built(newBook().sheet("s", oneCell).related(relNS+"/worksheets", "worksheets/sheet1.xml")),
			sheets(), nil},
		{"first relationship of an id counts", func() func(*testing.T, string) string {
			b := newBook().sheet("s", oneCell)
			b.extraRel = `<Relationship Id="rId1" Type="` + relNS + `/worksheet" Target="nowhere.xml"/>`
			return built(b)
		}(), sheets("s", 2), nil},
		{"relationship attributes in a namespace do not count", built(oneSheet(oneCell).part("xl/_rels/workbook.xml.rels",
			`<Relationships xmlns:p="urn:p"><Relationship p:Id="rId1" Type="`+relNS+`/worksheet" Target="worksheets/sheet1.xml"/>`+
				`</Relationships>`)), refused(`sheet "s" has no relationship "rId1"`), nil},
		{"relationships elsewhere are ignored", built(oneSheet(oneCell).part("xl/_rels/workbook.xml.rels",
			`<Rels><Relationship Id="rId1" Type="`+relNS+`/worksheet" Target="worksheets/sheet1.xml"/></Rels>`)),
			refused(`sheet "s" has no relationship "rId1"`), nil},
		{"sheet without relationship", built(newBook().sheet("a", oneCell).unrelated("b")),
			refused(`sheet "b" has no relationship "rId2"`), nil},
		{"worksheet part missing", built(newBook().sheet("s", oneCell).related(relNS+"/worksheet", "worksheets/sheet7.xml").
			without("xl/worksheets/sheet7.xml").part("xl/worksheets/keep.xml", "")), refused(`worksheet part "xl/worksheets/sheet7.xml" of sheet "s" not found`), nil},
		{"relationship of a chart sheet need not lead anywhere", built(newBook().sheet("s", oneCell).
			other("c", "chartsheet").related(relNS+"/chartsheet", "nowhere.xml")), sheets("s", 2), nil},
		{"first of two entries of a name is read", func(t *testing.T, dir string) string {
			entries := oneSheet(oneCell).entries()
			first := zipEntry{name: "xl/worksheets/sheet1.xml", data: []byte(`<worksheet><sheetData><row><c r="Q9"/></row></sheetData></worksheet>`)}
			return writeFile(t, dir, "book.xlsx", zipBytes(t, append([]zipEntry{first}, entries...)))
		}, sheets("s", 9), nil},
		{"NUL in an entry name reads as a space", built(newBook().sheet("s", oneCell).
			related(relNS+"/worksheet", "worksheets/a b.xml").part("xl/worksheets/a\x00b.xml", xmlDecl+"<worksheet>"+oneCell+"</worksheet>")),
			sheets("s", 2), nil},
		{"stored entries", built(newBook().sheet("s", oneCell).stored()), sheets("s", 2), nil},
		{"shared strings are not read", built(oneSheet(`<sheetData><row><c t="s"><v>7</v></c></row></sheetData>`).
			part("xl/sharedStrings.xml", `<sst><si><t>x</t></si></sst>`)), sheets("s", 1),
			&listing{err: "shared string index 7 out of range (table has 1 items)", failed: true}},
		{"a fault after a shared-string cell", built(oneSheet(`<sheetData><row><c t="s"><v>7</v></c><c r="A0"/></row></sheetData>`)),
			refused(`invalid cell reference "A0"`),
			&listing{err: "shared string index 7 but the workbook has no shared-string table", failed: true}},
		{"nor is their table", built(oneSheet(oneCell).part("xl/sharedStrings.xml", `<sst>`)), sheets("s", 2),
			&listing{err: "XML syntax error on line 1: no element found", failed: true}},
	})
}

func TestRowExtent(t *testing.T) {
	sheet := func(body string) func(*testing.T, string) string { return built(oneSheet(body)) }
	rows := func(n int) string {
		var b strings.Builder
		for r := 1; r <= n; r++ {
			b.WriteString(`<row r="` + itoa(r) + `"><c><v>1</v></c></row>`)
		}
		return b.String()
	}
	runFixtures(t, []fixture{
		{"second corner of the dimension", sheet(`<dimension ref="B2:D10"/><sheetData>` + rows(1) + `</sheetData>`),
			sheets("s", 10), nil},
		{"dimension below the stored rows", sheet(`<dimension ref="A1:D3"/><sheetData>` + rows(10) + `</sheetData>`),
			sheets("s", 3), nil},
		{"no rows", sheet(`<dimension ref="A1:Z99"/><sheetData/>`), sheets("s", 0), nil},
		{"no sheet data", sheet(`<dimension ref="A1:Z99"/>`), sheets("s", 0), nil},
		{"a row without cells keeps the dimension", sheet(`<dimension ref="A1:C4"/><sheetData><row r="1"/></sheetData>`),
			sheets("s", 4), nil},
		{"row-only dimension", sheet(`<dimension ref="1:4"/><sheetData>` + rows(1) + `</sheetData>`),
			sheets("s", 4), nil},
		{"row-only second corner", sheet(`<dimension ref="A1:6"/><sheetData>` + rows(1) + `</sheetData>`),
			sheets("s", 6), nil},
		{"single-corner dimension", sheet(`<dimension ref="A1"/><sheetData><row r="5"><c r="C5"/></row></sheetData>`),
			sheets("s", 5), nil},
		{"row-only single corner counts as none", sheet(`<dimension ref="7"/><sheetData><row r="2"><c r="C2"/></row></sheetData>`),
			sheets("s", 2), nil},
		{"the last dimension holds", sheet(`<dimension ref="A1:B2"/><dimension ref="A1:C3"/><sheetData><row/></sheetData>`),
			sheets("s", 3), nil},
		{"a last single corner undoes the one before", sheet(`<dimension ref="A1:B20"/><dimension ref="C3"/>` +
			`<sheetData><row r="4"><c/></row></sheetData>`), sheets("s", 4), nil},
		{"dimension after the cells", sheet(`<sheetData>` + rows(2) + `</sheetData><dimension ref="A1:E7"/>`),
			sheets("s", 7), nil},
		{"cells only, empty ones included", sheet(`<sheetData><row r="2"><c r="D2"><v>1</v></c></row>` +
			`<row r="3"><c r="B3"/></row></sheetData>`), sheets("s", 3), nil},
		{"rows without cells do not count", sheet(`<sheetData><row r="1"><c r="B1"/></row><row r="9"/></sheetData>`),
			sheets("s", 1), nil},
		{"rows without cells and no dimension", sheet(`<sheetData><row r="3"/></sheetData>`), sheets("s", 0), nil},
		{"rows without r follow the one before", sheet(`<sheetData><row r="3"/><row/><row><c/></row></sheetData>`),
			sheets("s", 5), nil},
		{"the first row without r is row 1", sheet(`<sheetData><row><c/><c/></row></sheetData>`), sheets("s", 1), nil},
		{"a cell's r names its own row", sheet(`<sheetData><row r="1"><c r="A9"/></row><row><c/></row></sheetData>`),
			sheets("s", 9), nil},
		{"lower-case references", sheet(`<dimension ref="b2:xfd1048576"/><sheetData><row/></sheetData>`),
			sheets("s", 1048576), nil},
		{"the last row number", sheet(`<sheetData><row r="4294967295"><c r="A4294967295"/></row></sheetData>`),
			sheets("s", 4294967295), nil},
		{"merged ranges do not count", sheet(`<sheetData><row><c/></row></sheetData>` +
			`<mergeCells><mergeCell ref="A1:A100"/><mergeCell ref="D4"/></mergeCells>`), sheets("s", 1), nil},
		{"elements out of their place are ignored", sheet(`<sheetPr><dimension ref=""/></sheetPr>` +
			`<extLst><dataValidations><dataValidation sqref="A:A"/></dataValidations><row r="x"/><c r="B" t="bogus"/>` +
			`<dimension ref="A1:A50"/></extLst><sheetData><row r="1"><c r="A1"><v>1</v><extLst><c r="A70"/></extLst></c>` +
			`</row><c r="A80"/><mergeCell ref=""/></sheetData>`), sheets("s", 1), nil},
		{"no worksheet root", sheetXML(`<sheet><sheetData><row><c r="A5"/></row></sheetData></sheet>`), sheets("s", 0), nil},
		{"prefixed elements", sheetXML(`<x:worksheet xmlns:x="` + mainNS + `"><x:dimension ref="A1:B6"/><x:sheetData>` +
			`<x:row r="3"><x:c r="D3"/></x:row></x:sheetData></x:worksheet>`), sheets("s", 6), nil},
		{"attributes in a namespace do not count", sheetXML(`<worksheet xmlns:p="urn:p"><sheetData><row p:r="x">` +
			`<c p:r="Z"/></row></sheetData></worksheet>`), sheets("s", 1), nil},
		{"spans of whole numbers", sheet(`<sheetData><row r="1" spans="-1:+3"><c/></row></sheetData>`), sheets("s", 1), nil},
		{"data validations of cells and ranges", sheet(`<sheetData><row><c/></row></sheetData>` +
			`<dataValidations><dataValidation sqref="A1  B2:C3"/></dataValidations>`), sheets("s", 1), nil},
		{"latin-1 document", sheetXML(`<?xml version="1.0" encoding="ISO-8859-1"?>` + "<worksheet a=\"\xe9\">" +
			`<sheetData><row r="3"><c/></row></sheetData></worksheet>`), sheets("s", 3), nil},
		{"UTF-16 with byte order mark", sheetXML(utf16(false, "\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>"+
			"<worksheet a=\"\U0001F600\"><sheetData><row r=\"4\"><c/></row></sheetData></worksheet>")), sheets("s", 4), nil},
		{"UTF-16 big-endian without one", sheetXML(utf16(true, "<worksheet><dimension ref=\"A1:B8\"/>"+
			"<sheetData><row/></sheetData></worksheet>")), sheets("s", 8), nil},
		{"byte order mark, declaration, comments, processing instructions, CDATA", sheetXML("\xEF\xBB\xBF" +
			`<?xml version='1.0' encoding='utf-8' standalone='no' ?><!-- c --><?pi x?><worksheet>` +
			`<sheetData><![CDATA[<row r="9">]]><row r="2"><c/></row></sheetData></worksheet><!-- c --><?pi?>` + "\n"),
			sheets("s", 2), nil},
	})
}

func TestLayoutFaults(t *testing.T) {
	sheet := func(body string) func(*testing.T, string) string { return built(oneSheet(body)) }
	cell := func(attrs string) func(*testing.T, string) string {
		return sheet(`<sheetData><row r="1"><c ` + attrs + `><v>1</v></c></row></sheetData>`)
	}
	const unexpected = "unexpected error"
	runFixtures(t, []fixture{
		{"dimension without row", sheet(`<dimension ref="A1:D"/>`), refused(unexpected), nil},
		{"dimension of columns", sheet(`<dimension ref="A:D"/>`), refused(unexpected), nil},
		{"empty dimension", sheet(`<dimension ref=""/>`), refused(unexpected), nil},
		{"dimension without ref", sheet(`<dimension/>`), refused(unexpected), nil},
		{"dimension of three corners", sheet(`<dimension ref="A1:B2:C3"/>`), refused(unexpected), nil},
		{"dimension of row 0", sheet(`<dimension ref="0:4"/>`), refused(unexpected), nil},
		{"dimension past the last row number", sheet(`<dimension ref="1:4294967296"/>`), refused(unexpected), nil},
		{"dimension of a row and no number", sheet(`<dimension ref="1:x"/>`), refused(unexpected), nil},
		{"dimension past the last row", sheet(`<dimension ref="A1:A4294967296"/>`), refused(unexpected), nil},
		{"cell reference without row", cell(`r="B"`), refused(unexpected), nil},
		{"empty cell reference", cell(`r=""`), refused(unexpected), nil},
		{"cell reference without column", cell(`r="12"`), refused(`invalid cell reference "12"`), nil},
		{"cell reference to row 0", cell(`r="A0"`), refused(`invalid cell reference "A0"`), nil},
		{"cell reference with a tail", cell(`r="A1x"`), refused(`invalid cell reference "A1x"`), nil},
		{"absolute cell reference", cell(`r="$A$1"`), refused(`invalid cell reference "$A$1"`), nil},
		{"cell reference past the last row", cell(`r="A4294967296"`), refused(`invalid cell reference "A4294967296"`), nil},
		{"cell reference past the last column", cell(`r="MWLQKWW1"`), refused(`invalid cell reference "MWLQKWW1"`), nil},
		{"cell reference normalized", cell("r=\"A1\t\""), refused(`invalid cell reference "A1 "`), nil},
		{"cell after the last column", sheet(`<sheetData><row r="1"><c r="MWLQKWV1"/><c/></row></sheetData>`),
			refused("cell column after the last one in row 1"), nil},
		{"cell type", cell(`t="x"`), refused("invalid cell type"), nil},
		{"merged range without row", sheet(`<mergeCells><mergeCell ref="A1:B"/></mergeCells>`), refused(unexpected), nil},
		{"empty merged range", sheet(`<mergeCells><mergeCell ref=""/></mergeCells>`), refused(unexpected), nil},
		{"validation of a column", sheet(`<dataValidations><dataValidation sqref="A:A"/></dataValidations>`),
			refused(`data validation cell reference "A" has no row number`), nil},
		{"validation with a column", sheet(`<dataValidations><dataValidation sqref="A1 C"/></dataValidations>`),
			refused(`data validation cell reference "C" has no row number`), nil},
		{"empty validation", sheet(`<dataValidations><dataValidation sqref="  "/></dataValidations>`),
			refused(`data validation cell reference "  " has no row number`), nil},
		{"validation of a row", sheet(`<dataValidations><dataValidation sqref="1:1"/></dataValidations>`),
			refused(`data validation invalid cell reference "1"`), nil},
		{"validation of three corners", sheet(`<dataValidations><dataValidation sqref="A1:B2:C3"/></dataValidations>`),
			refused(`data validation invalid range "A1:B2:C3"`), nil},
		{"spans upper bound", sheet(`<sheetData><row r="1" spans="1:x"/></sheetData>`),
			refused("Invalid range (not integer in upper bound) 1:x\n"), nil},
		{"spans of one bound", sheet(`<sheetData><row r="1" spans="5"/></sheetData>`),
			refused("Invalid range (not integer in upper bound) 5\n"), nil},
		{"spans lower bound", sheet(`<sheetData><row r="1" spans="a:3"/></sheetData>`),
			refused("Invalid range (not integer in lower bound) a:3\n"), nil},
		{"row number not a number", sheet(`<sheetData><row r="x"/></sheetData>`), refused(`invalid row number "x"`), nil},
		{"row 0", sheet(`<sheetData><row r="0"/></sheetData>`), refused(`invalid row number "0"`), nil},
		{"row past the last", sheet(`<sheetData><row r="4294967296"/></sheetData>`), refused(`invalid row number "4294967296"`), nil},
		{"row number normalized", sheet("<sheetData><row r=\"1\r\n\"/></sheetData>"), refused(`invalid row number "1 "`), nil},
		{"row after the last", sheet(`<sheetData><row r="4294967295"/><row/></sheetData>`),
			refused("row number after 4294967295 out of range"), nil},
		{"the first fault in reading order", built(newBook().sheet("a", `<sheetData><row r="x"/></sheetData>`).
			sheet("b", `<dimension ref=""/>`)), refused(`invalid row number "x"`), nil},
	})
}

func TestXMLFaults(t *testing.T) {
	ws := func(inner string) func(*testing.T, string) string { return sheetXML(inner) }
	syntax := func(line int, text string) listing {
		return refused("XML syntax error on line " + itoa(line) + ": " + text)
	}
	runFixtures(t, []fixture{
		{"mismatched tag in the relationships", built(oneSheet("").part("xl/_rels/workbook.xml.rels",
			"<Relationships>\n<Relationship></Relationships>")), syntax(2, "mismatched tag"), nil},
		{"unclosed workbook part", built(oneSheet("").part("xl/workbook.xml", "<workbook><sheets>")), syntax(1, "no element found"), nil},
		{"empty part", ws(""), syntax(1, "no element found"), nil},
		{"blank part", ws("  \n "), syntax(2, "no element found"), nil},
		{"open element at the end", ws("<worksheet>\n<a>\n"), syntax(3, "no element found"), nil},
		{"unclosed tag", ws("<worksheet>\n<a"), syntax(2, "unclosed token"), nil},
		{"element after the root", ws("<worksheet/>\n\n<junk/>"), syntax(3, "junk after document element"), nil},
		{"text after the root", ws("<worksheet/>\n\nxx"), syntax(3, "junk after document element"), nil},
		{"CDATA after the root", ws("<worksheet/><![CDATA[x]]>"), syntax(1, "junk after document element"), nil},
		{"text before the root", ws("\nxx<worksheet/>"), syntax(2, "not well-formed (invalid token)"), nil},
		{"undefined entity in an attribute", ws(`<worksheet><c t="&bogus;"/></worksheet>`), syntax(1, "undefined entity"), nil},
		{"bare ampersand", ws("<worksheet>a & b</worksheet>"), syntax(1, "not well-formed (invalid token)"), nil},
		{"unbound element prefix", ws("<worksheet>\n<x:a/></worksheet>"), syntax(2, "unbound prefix"), nil},
		{"unbound attribute prefix", ws("<worksheet>\n<a\n x:b=\"1\"/></worksheet>"), syntax(2, "unbound prefix"), nil},
		{"attribute twice", ws("<worksheet>\n<a b=\"1\"\n b=\"2\"/></worksheet>"), syntax(3, "duplicate attribute"), nil},
		{"attribute twice in one namespace", ws("<worksheet xmlns:p=\"u\" xmlns:q=\"u\">\n<a p:b=\"1\"\n q:b=\"2\"/></worksheet>"),
			syntax(2, "duplicate attribute"), nil},
		{"attributes without space", ws(`<worksheet><a b="1"c="2"/></worksheet>`), syntax(1, "not well-formed (invalid token)"), nil},
		{"two colons in a name", ws(`<worksheet><a:b:c xmlns:a="u"/></worksheet>`), syntax(1, "not well-formed (invalid token)"), nil},
		{"undeclared prefix", ws(`<worksheet xmlns:p=""/>`), syntax(1, "must not undeclare prefix"), nil},
		{"xmlns declared", ws(`<worksheet xmlns:xmlns="u"/>`),
			syntax(1, "reserved prefix (xmlns) must not be declared or undeclared"), nil},
		{"xml bound elsewhere", ws(`<worksheet xmlns:xml="u"/>`),
			syntax(1, "reserved prefix (xml) must not be undeclared or bound to another namespace name"), nil},
		{"xml namespace bound to a prefix", ws(`<worksheet xmlns:p="` + xmlNamespace + `"/>`),
			syntax(1, "prefix must not be bound to one of the reserved namespace names"), nil},
		{"document type", ws("\n<!DOCTYPE x>\n<worksheet/>"), syntax(2, "document type declaration not allowed"), nil},
		{"declaration not at the start", ws("\n<?xml version=\"1.0\"?><worksheet/>"),
			syntax(2, "XML or text declaration not at start of entity"), nil},
		{"declaration without version", ws(`<?xml encoding="UTF-8"?><worksheet/>`), syntax(1, "XML declaration not well-formed"), nil},
		{"declaration out of order", ws(`<?xml version="1.0" standalone="yes" encoding="UTF-8"?><worksheet/>`),
			syntax(1, "XML declaration not well-formed"), nil},
		{"declaration of another version", ws(`<?xml version="1.1"?><worksheet/>`), sheets("s", 0), nil},
		{"unknown encoding", ws(`<?xml version="1.0" encoding="windows-1252"?><worksheet/>`), syntax(1, "unknown encoding"), nil},
		{"encoding of two-byte units", ws(`<?xml version="1.0" encoding="UTF-16"?><worksheet/>`),
			syntax(1, "encoding specified in XML declaration is incorrect"), nil},
		{"UTF-16 declared as UTF-8", ws(utf16(false, `<?xml version="1.0" encoding="UTF-8"?><worksheet/>`)),
			syntax(1, "encoding specified in XML declaration is incorrect"), nil},
		{"first half of a surrogate pair in UTF-16 takes any unit after it",
			ws(utf16(false, "<worksheet>\n") + "\x00\xD8a\x00" + utf16(false, "</worksheet>")), sheets("s", 0), nil},
		{"second half of a surrogate pair alone in UTF-16",
			ws(utf16(false, "<worksheet>\n") + "\x00\xDC" + utf16(false, "</worksheet>")),
			syntax(2, "not well-formed (invalid token)"), nil},
		{"byte outside US-ASCII", ws("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><worksheet>\n\xe9</worksheet>"),
			syntax(2, "not well-formed (invalid token)"), nil},
		{"processing instruction named XML", ws(`<worksheet><?XML x?></worksheet>`), syntax(1, "not well-formed (invalid token)"), nil},
		{"double hyphen in a comment", ws(`<worksheet><!-- a -- b --></worksheet>`), syntax(1, "not well-formed (invalid token)"), nil},
		{"control character in a comment", ws("<worksheet><!-- \x01 --></worksheet>"), syntax(1, "not well-formed (invalid token)"), nil},
		{"control character in text", ws("<worksheet>\n a\x01</worksheet>"), syntax(2, "not well-formed (invalid token)"), nil},
		{"bytes that are not UTF-8", ws("<worksheet>\n\xff</worksheet>"), syntax(2, "not well-formed (invalid token)"), nil},
		{"reference to character 1", ws("<worksheet>\n&#1;</worksheet>"), syntax(2, "reference to invalid character number"), nil},
		{"reference to a surrogate", ws(`<worksheet a="&#xD800;"/>`), syntax(1, "reference to invalid character number"), nil},
		{"]]> in text", ws(`<worksheet>a]]>b</worksheet>`), syntax(1, "not well-formed (invalid token)"), nil},
		{"lines counted at carriage returns", ws("<worksheet>\r\r\r</x></worksheet>"), syntax(4, "mismatched tag"), nil},
		{"lines counted at CR LF", ws("<worksheet>\r\n\r\n</x></worksheet>"), syntax(3, "mismatched tag"), nil},
		{"the worksheet's fault after the workbook's", built(oneSheet(`<sheetData><row r="x"/></sheetData>`).
			part("xl/workbook.xml", "<workbook")), syntax(1, "unclosed token"), nil},
	})
}

func TestArchiveFaults(t *testing.T) {
	const sheetPart = "xl/worksheets/sheet1.xml"
	valid := func() *book { return oneSheet(oneCell) }
	crc := func(e *zipEntry) { c := uint32(12345); e.crc = &c }
	size := func(delta int) func(*zipEntry) {
		return func(e *zipEntry) { s := uint64(len(e.data) + delta); e.size = &s }
	}
	method := func(m uint16) func(*zipEntry) { return func(e *zipEntry) { e.method = m } }
	validBytes := func(t *testing.T) []byte { return valid().bytes(t) }
	const notZip = "zip: not a valid zip file"
	runFixtures(t, []fixture{
		{"empty file", rawFile(nil), refused(notZip), nil},
		{"text", rawFile([]byte("hello, this is text")), refused(notZip), nil},
		{"zeros", rawFile(make([]byte, 4096)), refused(notZip), nil},
		{"first half of an archive", func(t *testing.T, dir string) string {
			b := validBytes(t)
			return writeFile(t, dir, "book.xlsx", b[:len(b)/2])
		}, refused(notZip), nil},
		{"AES method without its field, in a part not read", built(valid().
			damaged("docProps/app.xml", method(methodAES)).part("docProps/app.xml", "x")),
			refused("zip: unsupported compression algorithm"), nil},
		{"AES method with its field", built(valid().damaged(sheetPart, func(e *zipEntry) {
			e.method, e.flags, e.extra = methodAES, 1, []byte("\x01\x99\x07\x00\x02\x00AE\x03\x08\x00")
		})), refused("zip: unsupported compression algorithm"), nil},
		{"AES method with its field, in a part not read", built(valid().part("docProps/app.xml", "x").
			damaged("docProps/app.xml", func(e *zipEntry) {
				e.method, e.flags, e.extra = methodAES, 1, []byte("\x01\x99\x07\x00\x02\x00AE\x03\x08\x00")
			})), sheets("s", 2), nil},
		{"unsupported method", built(valid().damaged(sheetPart, method(6))), refused("zip: unsupported compression algorithm"), nil},
		{"bzip2", built(valid().damaged(sheetPart, method(12))), refused("zip: unsupported compression algorithm"), nil},
		{"checksum", built(valid().damaged(sheetPart, crc)), refused("zip: checksum error"), nil},
		{"checksum of a stored entry", built(valid().stored().damaged(sheetPart, crc)), refused("zip: checksum error"), nil},
		{"checksum of the workbook part", built(valid().damaged("xl/workbook.xml", crc)), refused("zip: checksum error"), nil},
		{"checksum of a part not read", built(valid().damaged("[Content_Types].xml", crc)), sheets("s", 2), nil},
		{"encrypted", built(valid().damaged("xl/_rels/workbook.xml.rels", func(e *zipEntry) { e.flags |= 1 })),
			refused("zip: encrypted entries are not supported"), nil},
		{"inflates to more than declared", built(valid().damaged(sheetPart, size(-3))),
			refused(`zip: part "xl/worksheets/sheet1.xml" does not match its declared size`), nil},
		{"inflates to less than declared", built(valid().damaged(sheetPart, size(3))),
			refused(`zip: part "xl/worksheets/sheet1.xml" does not match its declared size`), nil},
		{"stored, shorter than declared", built(valid().stored().damaged(sheetPart, size(3))), refused(notZip), nil},
		{"declared larger than 2 GiB", built(valid().damaged(sheetPart, func(e *zipEntry) { s := uint64(1)<<31 + 1; e.size = &s })),
			refused(`zip: part "xl/worksheets/sheet1.xml" larger than 2 GiB when inflated`), nil},
		{"checksum, the deflate stream ending inside a character", func(t *testing.T, dir string) string {
			// Compressed bytes follow the stream's end, and the entry declares more than it gives.
			entries := valid().entries()
			for i := range entries {
				if entries[i].name == sheetPart {
					cut := []byte("<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>\xe7\xac\xac\xe4")
					entries[i].method = zipStoreDeflated
					entries[i].data = append(deflate(t, cut), make([]byte, 40)...)
					c, s := uint32(12345), uint64(len(cut)+100)
					entries[i].crc, entries[i].size = &c, &s
				}
			}
			return writeFile(t, dir, "book.xlsx", zipBytes(t, entries))
		}, refused("zip: checksum error"), nil},
		{"XML before the size", built(valid().part(sheetPart, "<worksheet><a></b></worksheet>").damaged(sheetPart, size(3))),
			refused("XML syntax error on line 1: mismatched tag"), nil},
		{"damaged deflate data", func(t *testing.T, dir string) string {
			entries := valid().entries()
			for i := range entries {
				if entries[i].name == sheetPart {
					entries[i].method = zipStoreDeflated
					entries[i].data = []byte{0xff, 0xff, 0xff, 0xff}
				}
			}
			return writeFile(t, dir, "book.xlsx", zipBytes(t, entries))
		}, refused("zip: Zlib error: data error"), nil},
		{"no relationships", built(valid().without("xl/_rels/workbook.xml.rels")),
			refused("xl/_rels/workbook.xml.rels not found in input xlsx."), nil},
		{"no worksheets", built(valid().without(sheetPart)), refused("Input xlsx contains no worksheets."), nil},
		{"no relationships nor worksheets", built(valid().without(sheetPart).without("xl/_rels/workbook.xml.rels")),
			refused("xl/_rels/workbook.xml.rels not found in input xlsx."), nil},
		{"no workbook part", built(valid().without("xl/workbook.xml")), refused("xl/workbook.xml not found in input xlsx."), nil},
		{"any entry under xl/worksheets/ counts", built(valid().without(sheetPart).part("xl/worksheets/other.bin", "x")),
			refused(`worksheet part "xl/worksheets/sheet1.xml" of sheet "s" not found`), nil},
		{"local header without signature", func(t *testing.T, dir string) string {
			b := validBytes(t)
			at := strings.Index(string(b), "PK\x03\x04")
			b[at+3] = 0x05
			return writeFile(t, dir, "book.xlsx", b)
		}, sheets("s", 2), nil},
	})
}

func TestFileFaults(t *testing.T) {
	dir := t.TempDir()
	missing := filepath.Join(dir, "missing.xlsx")
	directory := filepath.Join(dir, "dir.xlsx")
	if err := os.Mkdir(directory, 0o755); err != nil {
		t.Fatal(err)
	}
	runFixtures(t, []fixture{
		{"no such file", func(*testing.T, string) string { return missing },
			refused("open " + missing + ": No such file or directory"), nil},
		{"a directory", func(*testing.T, string) string { return directory },
			refused("read " + directory + ": Is a directory"), nil},
	})
}
