package xlsx

import (
	"archive/zip"
	"fmt"
	"strings"
	"testing"
)

// FuzzAgreement turns its input into choices that build a workbook (a sheet list with every kind
// of entry, worksheets with dimensions, rows, cells, merged ranges and validations of every form,
// now and then a damaged part or entry) and compares the listing with sheetgen's reader on it.
// fuzz/listing-agreement runs it.
func FuzzAgreement(f *testing.F) {
	for _, seed := range []string{
		"", "\x00", "\x01\x02\x03\x04\x05\x06\x07\x08", "\xff\xfe\xfd\xfc\xfb\xfa",
		"\x03\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12",
		strings.Repeat("\x07\x31\x53", 30), strings.Repeat("\x10\x80\x02\xc4", 40),
	} {
		f.Add([]byte(seed))
	}
	bin := sheetdumpBin(f)
	f.Fuzz(func(t *testing.T, data []byte) {
		c := &chooser{data: data}
		entries := generateWorkbook(t, c)
		path := writeFile(t, t.TempDir(), "fuzz.xlsx", c.damageArchive(zipBytes(t, entries)))
		want := listWithSheetdump(t, bin, []string{path})[path]
		got := listWithPackage(path)
		if _, problem := judge(path, want, got); problem != "" {
			var parts []string
			for _, e := range entries {
				parts = append(parts, fmt.Sprintf("%s (method %d, flags %d): %q", e.name, e.method, e.flags, e.data))
			}
			t.Fatalf("%s\n%s", problem, strings.Join(parts, "\n"))
		}
	})
}

// chooser hands out the fuzz input as choices; past its end every choice is the first option.
type chooser struct {
	data []byte
	pos  int
}

func (c *chooser) next() int {
	if c.pos >= len(c.data) {
		return 0
	}
	c.pos++
	return int(c.data[c.pos-1])
}

func (c *chooser) intn(n int) int { return c.next() % n }

// oneIn is true one time in n (never once the input is used up).
func (c *chooser) oneIn(n int) bool { return c.pos < len(c.data) && c.intn(n) == 0 }

func (c *chooser) pick(options ...string) string { return options[c.intn(len(options))] }

func columnName(col int) string {
	name := ""
	for n := col + 1; n > 0; n = (n - 1) / 26 {
		name = string(rune('A'+(n-1)%26)) + name
	}
	return name
}

func (c *chooser) ref() string {
	row := 1 + c.intn(30)
	ref := columnName(c.intn(30)) + itoa(row)
	switch c.intn(12) {
	case 0:
		return strings.ToLower(ref)
	case 1:
		return c.pick("B", "", "12", "A0", "$A$1", "A1x", "XFD1048576", "A4294967295", "A4294967296",
			"MWLQKWV1", "MWLQKWW1", "A1 ", "a\t1")
	}
	return ref
}

func (c *chooser) rangeRef() string {
	switch c.intn(6) {
	case 0:
		return c.ref()
	case 1:
		return c.pick("A1:D", "A:D", "A1:B2:C3", ":", "A1:", "b2:xfd1048576", "A1:A4294967295",
			"1:4", "A1:6", "7", "0:4", "1:x", "1:4294967295", "1:4294967296", "3:C9")
	}
	return c.ref() + ":" + c.ref()
}

// attr writes name="value", now and then with a literal tab or line break in the value, which
// reads as a space.
func (c *chooser) attr(name, value string) string {
	if c.oneIn(20) {
		value += c.pick("\t", "\n", "\r\n", "&#9;", "&#32;")
	}
	return " " + name + `="` + value + `"`
}

func (c *chooser) worksheetBody(prefix string) string {
	var b strings.Builder
	el := func(name string) string { return prefix + name }
	dimension := func() {
		if c.oneIn(6) {
			b.WriteString("<" + el("dimension") + "/>")
			return
		}
		b.WriteString("<" + el("dimension") + c.attr("ref", c.rangeRef()) + "/>")
	}
	if c.intn(3) != 0 {
		dimension()
	}
	if c.oneIn(8) {
		b.WriteString("<sheetPr><" + el("dimension") + ` ref="A1:A90"/></sheetPr>`)
	}
	if c.intn(8) != 0 {
		b.WriteString("<" + el("sheetData") + ">")
		row := 0
		for rows := c.intn(8); rows > 0; rows-- {
			b.WriteString("<" + el("row"))
			switch c.intn(5) {
			case 0:
			case 1:
				b.WriteString(c.attr("r", c.pick("0", "x", "4294967295", "4294967296", "3 ", "+2", "1")))
			default:
				row += 1 + c.intn(4)
				b.WriteString(c.attr("r", itoa(row)))
			}
			if c.oneIn(4) {
				b.WriteString(c.attr("spans", c.pick("1:3", "1:x", "-1:+2", "5", "", "a:3", "1:16384")))
			}
			b.WriteString(">")
			for cells := c.intn(5); cells > 0; cells-- {
				b.WriteString("<" + el("c"))
				switch c.intn(4) {
				case 0:
				case 1:
					b.WriteString(c.attr("r", c.ref()))
				default:
					b.WriteString(c.attr("r", columnName(c.intn(10))+itoa(row+c.intn(2))))
				}
				if c.oneIn(2) {
					b.WriteString(c.attr("t", c.pick("s", "n", "inlineStr", "str", "b", "e", "d", "x", "")))
				}
				switch c.intn(4) {
				case 0:
					b.WriteString("/>")
					continue
				case 1:
					b.WriteString("><" + el("is") + "><" + el("t") + ">x</" + el("t") + "></" + el("is") + ">")
				default:
					b.WriteString("><" + el("v") + ">" + itoa(c.intn(4)) + "</" + el("v") + ">")
				}
				b.WriteString("</" + el("c") + ">")
			}
			b.WriteString("</" + el("row") + ">")
			if c.oneIn(10) {
				b.WriteString(`<c r="A99"/>`)
			}
		}
		b.WriteString("</" + el("sheetData") + ">")
	}
	if c.oneIn(3) {
		b.WriteString("<" + el("mergeCells") + ">")
		for n := 1 + c.intn(3); n > 0; n-- {
			b.WriteString("<" + el("mergeCell") + c.attr("ref", c.rangeRef()) + "/>")
		}
		b.WriteString("</" + el("mergeCells") + ">")
	}
	if c.oneIn(4) {
		b.WriteString("<" + el("dataValidations") + "><" + el("dataValidation"))
		b.WriteString(c.attr("sqref", c.pick(c.rangeRef(), c.ref()+" "+c.rangeRef(), "A:A", "1:1", "", "  ")))
		b.WriteString("/></" + el("dataValidations") + ">")
	}
	if c.oneIn(5) {
		dimension()
	}
	if c.oneIn(8) {
		b.WriteString(`<extLst><row r="x"/><c r="B" t="bogus"/><` + el("dimension") + ` ref=""/></extLst>`)
	}
	return b.String()
}

func (c *chooser) worksheet() string {
	prefix, decl := "", c.pick(xmlDecl, "", "\xEF\xBB\xBF"+xmlDecl, `<?xml version="1.0" encoding="ISO-8859-1"?>`)
	root := "<worksheet xmlns=\"" + mainNS + "\" xmlns:r=\"" + relNS + "\">"
	switch c.intn(8) {
	case 0:
		prefix, root = "x:", "<x:worksheet xmlns:x=\""+mainNS+"\">"
	case 1:
		return decl + "<sheet><sheetData><row><c r=\"C3\"/></row></sheetData></sheet>"
	}
	xml := decl + root + c.worksheetBody(prefix) + "</" + prefix + "worksheet>"
	return c.damageXML(xml)
}

// damageXML now and then makes a part malformed.
func (c *chooser) damageXML(xml string) string {
	if !c.oneIn(10) {
		return xml
	}
	at := c.next() * len(xml) / 256
	switch c.intn(10) {
	case 0:
		return xml[:at]
	case 1:
		return xml + c.pick("<junk/>", "x", "<!-- c -->", "\n")
	case 2:
		return strings.Replace(xml, "</", "</y", 1)
	case 3:
		return strings.Replace(xml, "<row", `<row a="1" a="2"`, 1)
	case 4:
		return strings.Replace(xml, "<row", "<q:row", 1)
	case 5:
		return "<!DOCTYPE worksheet>" + xml
	case 6:
		return strings.Replace(xml, "<v>", "<v>&#1;", 1)
	case 7:
		return strings.ReplaceAll(xml, "><", ">\r<")
	case 8:
		return strings.Replace(xml, "<v>", "<v>]]>", 1)
	}
	return xml[:at] + c.pick("\x01", "<", "&", "&#", "\"", ":", "\xff", "\xc3", "]]>", "<!--", "<?", "?>", "\r",
		"xmlns:p=\"u\" ", "<![CDATA[", "<!DOCTYPE x>", "&#0;", "&lt", "\u4e2d", "\ufeff") + xml[at:]
}

// damageArchive now and then changes a few bytes of the archive, or cuts it short.
func (c *chooser) damageArchive(archive []byte) []byte {
	if !c.oneIn(12) {
		return archive
	}
	for n := 1 + c.intn(3); n > 0; n-- {
		at := (c.next()<<8 | c.next()) % len(archive)
		switch c.intn(4) {
		case 0:
			archive = archive[:at]
		case 1:
			archive[at] ^= 1 << uint(c.intn(8))
		default:
			archive[at] = byte(c.next())
		}
		if len(archive) == 0 {
			break
		}
	}
	return archive
}

// generateWorkbook builds the entries of a workbook from the choices.
func generateWorkbook(t *testing.T, c *chooser) []zipEntry {
	b := newBook()
	n := c.intn(5)
	for i := 0; i < n; i++ {
		name := c.pick("s", "中文", "a&b", " padded ", "", "tab\there", "dup", "dup") + itoa(i%2)
		switch c.intn(10) {
		case 0:
			b.other(name, c.pick("chartsheet", "dialogsheet", "macrosheet"))
		case 1:
			b.unrelated(name)
		case 2:
			b.rawSheet(name, c.worksheet()).related(relNS+"/worksheet", "worksheets/missing.xml")
			b.without("xl/worksheets/missing.xml")
		default:
			b.rawSheet(name, c.worksheet())
			target := fmt.Sprintf("worksheets/sheet%d.xml", i+1)
			switch c.intn(6) {
			case 0:
				b.related(strictNS+"/worksheet", "/xl/"+target)
			case 1:
				b.related(relNS+"/worksheet", "./worksheets/../"+target)
			case 2:
				b.related(relNS+"/worksheet", "../xl/"+target)
			}
		}
	}
	if c.oneIn(4) {
		b.part("xl/sharedStrings.xml", c.pick(`<sst><si><t>a</t></si><si><t>b</t></si></sst>`, `<sst/>`, `<sst>`))
	}
	if c.oneIn(12) {
		b.part("xl/workbook.xml", `<workbook xmlns:r="`+strictNS+`"><sheets><sheet name="s" r:id="rId1"/>`+
			c.pick(`<sheet name="t" id="rId2"/>`, `<sheet name="t" r:id=""/>`, `<sheet name="t"/>`,
				`<sheet name="t" r:id="rId9"/>`)+`</sheets></workbook>`)
	}
	if c.oneIn(12) {
		b.part("xl/_rels/workbook.xml.rels", c.damageXML(`<Relationships><Relationship Id="rId1" Type="`+relNS+
			`/worksheet" Target="worksheets/sheet1.xml"/></Relationships>`))
	}
	if c.oneIn(8) {
		b.stored()
	}
	entries := b.entries()
	if c.oneIn(8) && len(entries) > 0 {
		e := &entries[c.intn(len(entries))]
		switch c.intn(7) {
		case 0:
			crc := uint32(c.next())
			e.crc = &crc
		case 1:
			e.flags |= 1
		case 2:
			e.method = uint16(c.pick("\x06", "\x0c", "\x0e", "\x63")[0])
		case 3:
			size := uint64(len(e.data) + c.intn(5) - 2)
			e.size = &size
		case 4:
			i := c.intn(len(entries))
			entries = append(entries[:i], entries[i+1:]...)
		case 5:
			entries = append([]zipEntry{{name: e.name, data: []byte("<worksheet/>"), method: zip.Deflate}}, entries...)
		case 6:
			e.name = strings.Replace(e.name, "/", "\x00", 1)
		}
	}
	return entries
}
