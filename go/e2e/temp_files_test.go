package e2e

import (
	"archive/zip"
	"fmt"
	"os"
	"os/exec"
	"path/filepath"
	"strings"
	"testing"
)

// tempReport is a consuming program that loads its directory and then says
// which of excelize's temporary files (excelize-* in TMPDIR) are left behind
// and which of them it still holds open.
const tempReport = `package main

import (
	"fmt"
	"os"
	"path/filepath"
	"strings"

	"loader/cfg"
)

func main() {
	err := cfg.Start(os.Args[1])
	rows := len(cfg.Cfg_GetConfig("big"))
	left, _ := filepath.Glob(filepath.Join(os.TempDir(), "excelize-*"))
	open := 0
	fds, _ := os.ReadDir("/proc/self/fd")
	for _, fd := range fds {
		target, _ := os.Readlink(filepath.Join("/proc/self/fd", fd.Name()))
		if strings.Contains(filepath.Base(target), "excelize-") {
			open++
		}
	}
	fmt.Printf("Start: %v, rows: %d, files left: %d, open: %d\n", err, rows, len(left), open)
}
`

// writeBigBook writes a workbook whose one worksheet part is larger than
// excelize's 16 MiB limit for keeping parts in memory: one int column id and
// rows data rows.
func writeBigBook(t *testing.T, path string, rows int) {
	t.Helper()
	f, err := os.Create(path)
	if err != nil {
		t.Fatal(err)
	}
	defer f.Close()
	z := zip.NewWriter(f)
	parts := map[string]string{
		"[Content_Types].xml": `<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">` +
			`<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>` +
			`<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>` +
			`<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>`,
		"_rels/.rels": `<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">` +
			`<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>`,
		"xl/workbook.xml": `<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" ` +
			`xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="big" sheetId="1" r:id="rId1"/></sheets></workbook>`,
		"xl/_rels/workbook.xml.rels": `<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">` +
			`<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>`,
	}
	for _, name := range []string{"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels"} {
		w, err := z.Create(name)
		if err == nil {
			_, err = w.Write([]byte(parts[name]))
		}
		if err != nil {
			t.Fatal(err)
		}
	}
	w, err := z.Create("xl/worksheets/sheet1.xml")
	if err != nil {
		t.Fatal(err)
	}
	var b strings.Builder
	b.WriteString(`<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>`)
	for i, text := range []string{"int", "id of the row", "id", "s"} {
		fmt.Fprintf(&b, `<row r="%d"><c r="A%d" t="inlineStr"><is><t>%s</t></is></c></row>`, i+1, i+1, text)
	}
	for r := 5; r < 5+rows; r++ {
		fmt.Fprintf(&b, `<row r="%d"><c r="A%d"><v>%d</v></c></row>`, r, r, r)
		if b.Len() > 1<<20 {
			if _, err := w.Write([]byte(b.String())); err != nil {
				t.Fatal(err)
			}
			b.Reset()
		}
	}
	b.WriteString(`</sheetData></worksheet>`)
	if _, err := w.Write([]byte(b.String())); err != nil {
		t.Fatal(err)
	}
	if err := z.Close(); err != nil {
		t.Fatal(err)
	}
}

// A worksheet part above 16 MiB is kept by excelize in a temporary file that
// only closing the workbook removes; the reader function must close it.
func TestReaderFunctionLeavesNoTemporaryFiles(t *testing.T) {
	const rows = 450000 // about 18 MiB of worksheet XML
	prog := buildLoaderProgram(t, []book{{"big.xlsx", []sheet{{"big", descriptors([4]string{"int", "", "id", "s"})}}}}, nil)
	writeFiles(t, prog.module, map[string]string{"main.go": tempReport})
	binary := filepath.Join(t.TempDir(), "report")
	runGo(t, prog.module, "build", "-o", binary, ".")

	books := t.TempDir()
	writeBigBook(t, filepath.Join(books, "big.xlsx"), rows)
	tmp := t.TempDir()
	cmd := exec.Command(binary, books)
	cmd.Env = append(os.Environ(), "TMPDIR="+tmp)
	out, err := cmd.CombinedOutput()
	if err != nil {
		t.Fatalf("%v\n%s", err, out)
	}
	want := fmt.Sprintf("Start: <nil>, rows: %d, files left: 0, open: 0\n", rows)
	if got := string(out); !strings.HasSuffix(got, want) {
		t.Errorf("got %q, want it to end with %q", got, want)
	}
}
