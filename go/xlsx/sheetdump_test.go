package xlsx

import (
	"bufio"
	"bytes"
	"encoding/json"
	"fmt"
	"io"
	"os"
	"os/exec"
	"path/filepath"
	"strings"
	"testing"
)

// What a reader makes of one workbook: its worksheets, or the text of its refusal.
type listing struct {
	sheets []listedSheet
	err    string
	failed bool
}

type listedSheet struct {
	name   string
	maxRow uint64
}

func (l listing) String() string {
	if l.failed {
		return "error " + quoted(l.err)
	}
	var parts []string
	for _, s := range l.sheets {
		parts = append(parts, fmt.Sprintf("%q:%d", s.name, s.maxRow))
	}
	return "[" + strings.Join(parts, " ") + "]"
}

func listWithPackage(path string) listing {
	f, err := OpenFile(path)
	if err != nil {
		return listing{err: err.Error(), failed: true}
	}
	var l listing
	for _, s := range f.Sheets {
		l.sheets = append(l.sheets, listedSheet{s.Name, uint64(s.MaxRow)})
	}
	return l
}

func repoRoot() string { return filepath.Join("..", "..") }

// sheetdumpPath is $SHEETDUMP_BIN, else the release build's sheetdump.
func sheetdumpPath() string {
	bin := os.Getenv("SHEETDUMP_BIN")
	if bin == "" {
		bin = filepath.Join(repoRoot(), "build", "release", "sheetdump")
	}
	if abs, err := filepath.Abs(bin); err == nil {
		bin = abs
	}
	return bin
}

// sheetdumpBin is the C++ tool that prints what sheetgen's reader makes of workbooks; the test
// is skipped without it.
func sheetdumpBin(t testing.TB) string {
	bin := sheetdumpPath()
	if _, err := os.Stat(bin); err != nil {
		t.Skipf("no sheetdump at %s (build it with scripts/build release, or set SHEETDUMP_BIN)", bin)
	}
	return bin
}

// listWithSheetdump runs sheetdump over the files, some hundreds at a time, and reads the name
// and row extent of each worksheet, or the error, from the start of each line; the cells, which
// can be very many, are passed over.
func listWithSheetdump(t testing.TB, bin string, files []string) map[string]listing {
	out := make(map[string]listing, len(files))
	const batch = 200
	for from := 0; from < len(files); from += batch {
		to := from + batch
		if to > len(files) {
			to = len(files)
		}
		cmd := exec.Command(bin, files[from:to]...)
		cmd.Stderr = os.Stderr
		stdout, err := cmd.StdoutPipe()
		if err != nil {
			t.Fatal(err)
		}
		if err := cmd.Start(); err != nil {
			t.Fatal(err)
		}
		r := bufio.NewReaderSize(stdout, 1<<20)
		for {
			head, err := lineHead(r)
			if err == io.EOF {
				break
			}
			if err != nil {
				t.Fatalf("sheetdump output: %v", err)
			}
			file, sheet, refusal, err := parseLineHead(head)
			if err != nil {
				t.Fatalf("sheetdump output %.200q: %v", head, err)
			}
			l := out[file]
			if sheet != nil {
				l.sheets = append(l.sheets, *sheet)
			} else {
				l.failed, l.err = true, refusal
			}
			out[file] = l
		}
		// Exit status 1 says some file could not be opened, which the lines say too.
		if err := cmd.Wait(); err != nil {
			if exit, ok := err.(*exec.ExitError); !ok || exit.ExitCode() != 1 {
				t.Fatalf("sheetdump: %v", err)
			}
		}
	}
	for _, f := range files {
		if _, ok := out[f]; !ok {
			out[f] = listing{} // a workbook without worksheets prints no line
		}
	}
	return out
}

// lineHead gives the first bytes of the next line (up to the reader's buffer) and skips the rest.
func lineHead(r *bufio.Reader) ([]byte, error) {
	line, err := r.ReadSlice('\n')
	if err == io.EOF && len(line) == 0 {
		return nil, io.EOF
	}
	head := append([]byte(nil), line...)
	for err == bufio.ErrBufferFull {
		_, err = r.ReadSlice('\n')
	}
	if err != nil && err != io.EOF {
		return nil, err
	}
	return head, nil
}

// parseLineHead reads {"file":F,"sheet":NAME,"maxRow":R,... or {"file":F,"error":TEXT}.
func parseLineHead(head []byte) (file string, sheet *listedSheet, refusal string, err error) {
	dec := json.NewDecoder(bytes.NewReader(head))
	dec.UseNumber()
	next := func() (json.Token, error) { return dec.Token() }
	if tok, err := next(); err != nil || tok != json.Delim('{') {
		return "", nil, "", fmt.Errorf("no object: %v", err)
	}
	values := map[string]json.Token{}
	for _, key := range []string{"file", "sheet", "maxRow"} {
		k, err := next()
		if err != nil {
			return "", nil, "", err
		}
		v, err := next()
		if err != nil {
			return "", nil, "", err
		}
		if k == "error" {
			return values["file"].(string), nil, v.(string), nil
		}
		if k != key {
			return "", nil, "", fmt.Errorf("key %v where %s was expected", k, key)
		}
		values[key] = v
	}
	row, err := values["maxRow"].(json.Number).Int64()
	if err != nil {
		return "", nil, "", err
	}
	return values["file"].(string), &listedSheet{values["sheet"].(string), uint64(row)}, "", nil
}
