package xlsx

import (
	"archive/zip"
	"bytes"
	"compress/flate"
	"fmt"
	"hash/crc32"
	"os"
	"path/filepath"
	"strings"
	"testing"
)

// Workbooks built in code, so that each test shows its own input.

const (
	mainNS   = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
	relNS    = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
	pkgRelNS = "http://schemas.openxmlformats.org/package/2006/relationships"
	strictNS = "http://purl.oclc.org/ooxml/officeDocument/relationships"
	xmlDecl  = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>` + "\n"
)

// zipStoreDeflated marks an entry whose data is written as given under the deflate method.
const zipStoreDeflated = 0xFFFF

// One zip entry and how it is written.
type zipEntry struct {
	name   string
	data   []byte
	method uint16 // 0 stored, 8 deflated; others are written deflated under that number
	flags  uint16
	crc    *uint32 // written instead of the data's checksum
	size   *uint64 // declared inflated size written instead of the data's
	extra  []byte
}

type bookSheet struct {
	name, relType, target, xml string
	noRelationship             bool
}

// book builds a workbook: a sheet list with its relationships and parts, then any part replaced,
// added or left out, then any entry damaged.
type book struct {
	sheets   []bookSheet
	extraRel string // more <Relationship> elements
	parts    [][2]string
	removed  []string
	method   uint16
	damage   map[string]func(*zipEntry)
}

func newBook() *book { return &book{method: zip.Deflate, damage: map[string]func(*zipEntry){}} }

// sheet adds a worksheet whose part holds body inside <worksheet>.
func (b *book) sheet(name, body string) *book {
	return b.rawSheet(name, xmlDecl+`<worksheet xmlns="`+mainNS+`" xmlns:r="`+relNS+`">`+body+`</worksheet>`)
}

func (b *book) rawSheet(name, xml string) *book {
	n := len(b.sheets) + 1
	b.sheets = append(b.sheets, bookSheet{name: name, relType: relNS + "/worksheet",
		target: fmt.Sprintf("worksheets/sheet%d.xml", n), xml: xml})
	return b
}

// other adds a sheet of another kind ("chartsheet", "dialogsheet", "macrosheet"...).
func (b *book) other(name, kind string) *book {
	n := len(b.sheets) + 1
	b.sheets = append(b.sheets, bookSheet{name: name, relType: relNS + "/" + kind,
		target: fmt.Sprintf("%ss/sheet%d.xml", kind, n), xml: `<` + kind + ` xmlns="` + mainNS + `"/>`})
	return b
}

// unrelated adds a sheet-list entry whose relationship is not there.
func (b *book) unrelated(name string) *book {
	b.sheets = append(b.sheets, bookSheet{name: name, noRelationship: true})
	return b
}

// related changes the relationship of the last sheet added.
func (b *book) related(relType, target string) *book {
	last := &b.sheets[len(b.sheets)-1]
	last.relType, last.target = relType, target
	return b
}

func (b *book) part(name, data string) *book {
	b.parts = append(b.parts, [2]string{name, data})
	return b
}

func (b *book) without(name string) *book {
	b.removed = append(b.removed, name)
	return b
}

func (b *book) stored() *book {
	b.method = zip.Store
	return b
}

func (b *book) damaged(name string, damage func(*zipEntry)) *book {
	b.damage[name] = damage
	return b
}

func (b *book) entries() []zipEntry {
	parts := [][2]string{
		{"[Content_Types].xml", xmlDecl + `<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>`},
		{"_rels/.rels", xmlDecl + `<Relationships xmlns="` + pkgRelNS + `"><Relationship Id="rId1" Type="` +
			relNS + `/officeDocument" Target="xl/workbook.xml"/></Relationships>`},
	}
	var list, rels strings.Builder
	for i, s := range b.sheets {
		id := fmt.Sprintf("rId%d", i+1)
		fmt.Fprintf(&list, `<sheet name="%s" sheetId="%d" r:id="%s"/>`, escape(s.name), i+1, id)
		if s.noRelationship {
			continue
		}
		fmt.Fprintf(&rels, `<Relationship Id="%s" Type="%s" Target="%s"/>`, id, s.relType, escape(s.target))
		parts = append(parts, [2]string{resolveTarget(s.target), s.xml})
	}
	parts = append(parts,
		[2]string{"xl/_rels/workbook.xml.rels", xmlDecl + `<Relationships xmlns="` + pkgRelNS + `">` +
			rels.String() + b.extraRel + `</Relationships>`},
		[2]string{"xl/workbook.xml", xmlDecl + `<workbook xmlns="` + mainNS + `" xmlns:r="` + relNS +
			`"><sheets>` + list.String() + `</sheets></workbook>`})
	for _, p := range b.parts {
		replaced := false
		for i := range parts {
			if parts[i][0] == p[0] {
				parts[i][1], replaced = p[1], true
			}
		}
		if !replaced {
			parts = append(parts, p)
		}
	}
	var out []zipEntry
next:
	for _, p := range parts {
		for _, r := range b.removed {
			if r == p[0] {
				continue next
			}
		}
		e := zipEntry{name: p[0], data: []byte(p[1]), method: b.method}
		if damage := b.damage[p[0]]; damage != nil {
			damage(&e)
		}
		out = append(out, e)
	}
	return out
}

func (b *book) bytes(t testing.TB) []byte { return zipBytes(t, b.entries()) }

func escape(s string) string {
	return strings.NewReplacer("&", "&amp;", "<", "&lt;", `"`, "&quot;").Replace(s)
}

func deflate(t testing.TB, data []byte) []byte {
	var buf bytes.Buffer
	w, err := flate.NewWriter(&buf, flate.DefaultCompression)
	if err != nil {
		t.Fatal(err)
	}
	w.Write(data)
	if err := w.Close(); err != nil {
		t.Fatal(err)
	}
	return buf.Bytes()
}

func zipBytes(t testing.TB, entries []zipEntry) []byte {
	var buf bytes.Buffer
	w := zip.NewWriter(&buf)
	for _, e := range entries {
		body, method := e.data, e.method
		switch method {
		case zip.Store:
		case zipStoreDeflated:
			method = zip.Deflate
		default:
			body = deflate(t, e.data)
		}
		h := &zip.FileHeader{Name: e.name, Method: method, Flags: e.flags, Extra: e.extra,
			CRC32: crc32.ChecksumIEEE(e.data), CompressedSize64: uint64(len(body)),
			UncompressedSize64: uint64(len(e.data))}
		if e.crc != nil {
			h.CRC32 = *e.crc
		}
		if e.size != nil {
			h.UncompressedSize64 = *e.size
		}
		fw, err := w.CreateRaw(h)
		if err != nil {
			t.Fatal(err)
		}
		fw.Write(body)
	}
	if err := w.Close(); err != nil {
		t.Fatal(err)
	}
	return buf.Bytes()
}

func writeFile(t testing.TB, dir, name string, data []byte) string {
	path := filepath.Join(dir, name)
	if err := os.WriteFile(path, data, 0o644); err != nil {
		t.Fatal(err)
	}
	return path
}
