package xlsx

import (
	"fmt"
	"io"
	"strings"
	"testing"
)

// recordingHandler writes down every call the parser makes, attributes as written.
type recordingHandler struct{ calls strings.Builder }

func (h *recordingHandler) start(local string, attrs attrSet) error {
	fmt.Fprintf(&h.calls, "<%s", local)
	for _, a := range attrs {
		fmt.Fprintf(&h.calls, " %s:%s=%q(%s,%v)", a.prefix, a.local, a.raw, a.uri, a.declaration)
	}
	h.calls.WriteString(">")
	if local == "stop" {
		return fmt.Errorf("handler stops at %q", attrs.value("at"))
	}
	return nil
}

func (h *recordingHandler) end() { h.calls.WriteString("</>") }

// parseInChunks parses doc handed out `size` bytes at a time, and gives the calls and outcome.
func parseInChunks(doc []byte, size int, fast bool) string {
	rest := doc
	next := func() ([]byte, error) {
		if len(rest) == 0 {
			return nil, io.EOF
		}
		n := size
		if n > len(rest) {
			n = len(rest)
		}
		chunk := append([]byte(nil), rest[:n]...)
		rest = rest[n:]
		return chunk, nil
	}
	h := &recordingHandler{}
	err := parseXMLTokens(next, h, fast)
	return fmt.Sprintf("%s\nerror: %v", h.calls.String(), err)
}

// FuzzFastTokens parses its input as one part, in chunks of a size it picks, with the fast token
// reader and with the decoder alone, and requires the same handler calls and the same outcome.
// Its seeds (run by every go test) are worksheets of the forms spreadsheet programs write and the
// forms the fast reader leaves to the decoder, well-formed and not.
func FuzzFastTokens(f *testing.F) {
	const root = `<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" ` +
		`xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" ` +
		`xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac">`
	sheet := func(body string) string {
		return `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>` + "\r\n" + root +
			`<dimension ref="A1:B3"/><sheetData>` + body + `</sheetData></worksheet>`
	}
	for _, body := range []string{
		`<row r="1" spans="1:2" x14ac:dyDescent="0.25"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1"><v>12.5</v></c></row>`,
		`<row r="2"><c r="A2" t="inlineStr"><is><t xml:space="preserve"> 第一 text </t></is></c></row><row r="3"/>`,
		`<row r='4'><c r='A4'><f>SUM(A1:A3)</f><v>3</v></c><c r="B4" t="str"><v>a &amp; b</v></c></row>`,
		"<row\tr=\"5\"\n><c r=\"A5\" ><v>1</v ></c></row >",
		`<row r="6"><c r="A6"><v>]]&gt;</v></c><!-- note --><?pi x?><c r="B6"><v><![CDATA[<x>]]></v></c></row>`,
		`<row r="7"><c r="A7" t="s" t="n"><v>1</v></c></row>`,
		`<row r="8"><x:c r="A8"/><c r="B8" y:z="1"/></row>`,
		`<row r="9"><c r="A9"><v>1</v></c></rov>`,
		`<row r="10"><c r="A10"><v>` + "\x01" + `</v></c></row>`,
		`<row r="11"><c r="A11"><v>` + "\xe7\xac" + `</v></c></row>`,
		`<row r="12"><c r="A12" v="a<b"/></row>`,
		`<row r="13"><c r="A13" v="]]>"/><c r="B13"><v>1</v></c><c 1="x"/></row>`,
		`<row r="18"><c r="A18" v="é"/><c r="B18"><v>]]></v></c></row>`,
		`<row r="14"><stop at="here"/><c r="A14"/></row>`,
		`<row r="15"><c r="A15"a="1"/><c r="B15" / ></row>`,
		`<row xmlns:p="urn:p" p:r="16"><p:c r="A16"/></row><row xmlns="urn:other"/>`,
		`<row r="17"><c r="A17"><v>` + "\uFFFE" + `</v></c><c><v>&#1;</v></c></row>`,
	} {
		for _, size := range []uint16{1, 7, 64, 4096} {
			f.Add(size, []byte(sheet(body)))
		}
	}
	f.Add(uint16(3), []byte(root+`<sheetData><row><c><v>1</v></c></row></sheetData></worksheet>trailing`))
	f.Add(uint16(5), []byte(root+`<sheetData><row><c><v>1</v></c></row></sheetData>`))
	f.Fuzz(func(t *testing.T, size uint16, doc []byte) {
		chunk := int(size)%8192 + 1
		fast, slow := parseInChunks(doc, chunk, true), parseInChunks(doc, chunk, false)
		if fast != slow {
			t.Fatalf("chunks of %d bytes of %q:\nwith the fast reader:\n%s\ndecoder alone:\n%s", chunk, doc, fast, slow)
		}
	})
}
