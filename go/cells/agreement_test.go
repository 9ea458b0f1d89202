package cells

// The agreement of sheetcheck with the real runtime, cell by cell: for every
// kind of column that `sheetcheck --cells-as KIND` judges, every workbook of
// the repository (tests/data, examples/workbooks, the workbooks under fuzz/)
// is read twice, by sheetcheck and as a generated objs.go reads it (excelize's
// GetRows with default options, then the runtime's conversion of each cell),
// and the two must agree on every cell: on the text GetRows shows, on the
// value the runtime loads and on the reason it refuses a cell.
//
// SHEETCHECK_BIN names the sheetcheck binary (scripts/go-test sets it); the
// test is skipped without it.

import (
	"bufio"
	"bytes"
	"encoding/json"
	"errors"
	"fmt"
	"io/fs"
	"math"
	"os"
	"os/exec"
	"path/filepath"
	"reflect"
	"sort"
	"strconv"
	"strings"
	"testing"

	"github.com/xuri/excelize/v2"
	"sheetgen.dev/go-excel/qmvExcel"
)

// agreementKinds are the kinds that sheetcheck judges cells as, with the Go
// type of a field of each kind.
var agreementKinds = []struct {
	name string
	typ  reflect.Type
}{
	{"int", reflect.TypeOf(int(0))},
	{"int64", reflect.TypeOf(int64(0))},
	{"uint32", reflect.TypeOf(uint32(0))},
	{"float64", reflect.TypeOf(float64(0))},
	{"float32", reflect.TypeOf(float32(0))},
	{"bool", reflect.TypeOf(false)},
	{"string", reflect.TypeOf("")},
	{"[]int32", reflect.TypeOf([]int32{})},
	{"[]string", reflect.TypeOf([]string{})},
	{"[]float64", reflect.TypeOf([]float64{})},
}

const repoRoot = "../.."

// agreementWorkbooks gives the workbooks of the proof, as paths from this
// directory: every .xlsx under tests/data and examples/workbooks, and under
// fuzz/ every .xlsx and every input of the workbook reader's regression
// corpus (whole workbooks, many broken on purpose, without a file extension).
func agreementWorkbooks(t *testing.T) []string {
	t.Helper()
	var files []string
	walk := func(dir string, take func(path string) bool) {
		root := filepath.Join(repoRoot, dir)
		err := filepath.WalkDir(root, func(path string, d fs.DirEntry, err error) error {
			if err != nil {
				return err
			}
			if d.Type().IsRegular() && take(path) {
				files = append(files, path)
			}
			return nil
		})
		if err != nil && !errors.Is(err, fs.ErrNotExist) {
			t.Fatal(err)
		}
	}
	isXlsx := func(path string) bool { return strings.EqualFold(filepath.Ext(path), ".xlsx") }
	walk("tests/data", isXlsx)
	walk("examples/workbooks", isXlsx)
	regressions := filepath.Join(repoRoot, "fuzz", "regressions") + string(filepath.Separator)
	walk("fuzz", func(path string) bool {
		return isXlsx(path) || strings.HasPrefix(path, regressions) && filepath.Base(path) != "README.md"
	})
	sort.Strings(files)
	return files
}

// checkLine is one line of `sheetcheck --cells-as`.
type checkLine struct {
	File    string          `json:"file"`
	Sheet   string          `json:"sheet"`
	Cell    string          `json:"cell"`
	Kind    string          `json:"kind"`
	Text    *string         `json:"text"`
	Verdict string          `json:"verdict"`
	Value   json.RawMessage `json:"value"`
	Reason  *string         `json:"reason"`
	Class   *string         `json:"class"`
}

// runCellsAs runs sheetcheck on files as cells of kind: its lines, and the
// files it could not read.
func runCellsAs(t *testing.T, bin, kind string, files []string) ([]checkLine, map[string]string) {
	t.Helper()
	var stdout, stderr bytes.Buffer
	cmd := exec.Command(bin, append([]string{"--cells-as", kind}, files...)...)
	cmd.Stdout, cmd.Stderr = &stdout, &stderr
	err := cmd.Run()
	var exit *exec.ExitError
	if err != nil && !(errors.As(err, &exit) && exit.ExitCode() == 1) {
		t.Fatalf("sheetcheck --cells-as %s: %v\n%s", kind, err, stderr.String())
	}
	unread := map[string]string{}
	for _, msg := range strings.Split(strings.TrimRight(stderr.String(), "\n"), "\n") {
		if msg == "" {
			continue
		}
		found := false
		for _, f := range files {
			if prefix := "sheetcheck: " + f + ": "; strings.HasPrefix(msg, prefix) {
				unread[f], found = strings.TrimPrefix(msg, prefix), true
				break
			}
		}
		if !found {
			t.Fatalf("sheetcheck --cells-as %s: unexpected message on stderr: %s", kind, msg)
		}
	}
	if err != nil && len(unread) == 0 {
		t.Fatalf("sheetcheck --cells-as %s: exit status 1 without naming a file it could not read", kind)
	}
	var lines []checkLine
	sc := bufio.NewScanner(&stdout)
	sc.Buffer(make([]byte, 1<<20), 1<<30)
	for sc.Scan() {
		var l checkLine
		dec := json.NewDecoder(bytes.NewReader(sc.Bytes()))
		dec.DisallowUnknownFields()
		if err := dec.Decode(&l); err != nil {
			t.Fatalf("sheetcheck --cells-as %s: line %q: %v", kind, sc.Text(), err)
		}
		lines = append(lines, l)
	}
	if err := sc.Err(); err != nil {
		t.Fatal(err)
	}
	return lines, unread
}

// shownBook is a workbook as excelize's GetRows shows it: the rows of each
// worksheet, by name, and the order of the sheets.
type shownBook struct {
	sheets map[string][][]string
	order  []string
}

// readShown reads a workbook as a generated objs.go does. excelize may panic
// on a broken file; that counts as not opening it.
func readShown(path string) (book *shownBook, openErr, rowsErr error) {
	defer func() {
		if r := recover(); r != nil {
			book, openErr = nil, fmt.Errorf("excelize panicked: %v", r)
		}
	}()
	f, err := excelize.OpenFile(path)
	if err != nil {
		return nil, err, nil
	}
	defer f.Close()
	book = &shownBook{sheets: map[string][][]string{}}
	for _, name := range f.GetSheetList() {
		rows, err := f.GetRows(name)
		if err != nil {
			return nil, nil, fmt.Errorf("sheet %q: %v", name, err)
		}
		book.sheets[name] = rows
		book.order = append(book.order, name)
	}
	return book, nil, nil
}

// runtimeReason gives the words of a conversion error after its last
// "cannot convert to T: ", which for a list is the element's.
func runtimeReason(err error) string {
	msg := err.Error()
	i := strings.LastIndex(msg, "cannot convert to ")
	if i < 0 {
		return msg
	}
	rest := msg[i+len("cannot convert to "):]
	if j := strings.Index(rest, ": "); j >= 0 {
		return rest[j+2:]
	}
	return msg
}

// sameValue tells whether the runtime's value got is the JSON value want of
// sheetcheck's line, compared as decoded: integers exactly, float64 bit for
// bit, float32 by its %v text, strings, bools and lists element by element.
func sameValue(got interface{}, want json.RawMessage) (bool, error) {
	dec := json.NewDecoder(bytes.NewReader(want))
	dec.UseNumber()
	var w interface{}
	if err := dec.Decode(&w); err != nil {
		return false, err
	}
	return sameDecoded(reflect.ValueOf(got), w)
}

func sameDecoded(got reflect.Value, w interface{}) (bool, error) {
	switch got.Kind() {
	case reflect.Int, reflect.Int64, reflect.Int32:
		n, ok := w.(json.Number)
		if !ok {
			return false, fmt.Errorf("%s is no JSON number", jsonText(w))
		}
		i, err := strconv.ParseInt(n.String(), 10, 64)
		return err == nil && i == got.Int(), nil
	case reflect.Uint32:
		n, ok := w.(json.Number)
		if !ok {
			return false, fmt.Errorf("%s is no JSON number", jsonText(w))
		}
		u, err := strconv.ParseUint(n.String(), 10, 64)
		return err == nil && u == got.Uint(), nil
	case reflect.Float64:
		n, ok := w.(json.Number)
		if !ok {
			return false, fmt.Errorf("%s is no JSON number", jsonText(w))
		}
		f, err := strconv.ParseFloat(n.String(), 64)
		return err == nil && math.Float64bits(f) == math.Float64bits(got.Float()), nil
	case reflect.Float32:
		s, ok := w.(string)
		if !ok {
			return false, fmt.Errorf("%s is no JSON string", jsonText(w))
		}
		return s == fmt.Sprint(float32(got.Float())), nil
	case reflect.Bool:
		b, ok := w.(bool)
		if !ok {
			return false, fmt.Errorf("%s is no JSON bool", jsonText(w))
		}
		return b == got.Bool(), nil
	case reflect.String:
		s, ok := w.(string)
		if !ok {
			return false, fmt.Errorf("%s is no JSON string", jsonText(w))
		}
		return s == got.String(), nil
	case reflect.Slice:
		list, ok := w.([]interface{})
		if !ok {
			return false, fmt.Errorf("%s is no JSON array", jsonText(w))
		}
		if len(list) != got.Len() {
			return false, nil
		}
		for i, e := range list {
			if same, err := sameDecoded(got.Index(i), e); !same || err != nil {
				return same, err
			}
		}
		return true, nil
	}
	return false, fmt.Errorf("no comparison for %s", got.Type())
}

func jsonText(v interface{}) string {
	b, _ := json.Marshal(v)
	return string(b)
}

// agreementTally counts one kind's cells.
type agreementTally struct {
	compared, loads, refusals, unchecked, disagreements int
}

// cellKey names a cell of a workbook.
type cellKey struct{ file, sheet, cell string }

// judgeAgreement compares sheetcheck's lines about one cell (none when it
// does not list the cell) with the runtime's reading of shown, the cell's
// GetRows text; it gives the disagreement, "" when they agree.
func judgeAgreement(typ reflect.Type, lines []checkLine, shown string, tally *agreementTally) string {
	value, convErr := qmvExcel.ConvertCell(typ, shown)
	runtimeSide := func() string {
		if convErr != nil {
			return fmt.Sprintf("runtime refuses %q: %q", shown, runtimeReason(convErr))
		}
		return fmt.Sprintf("runtime loads %q as %#v", shown, value)
	}
	if len(lines) == 0 {
		if shown == "" {
			return ""
		}
		return "sheetcheck does not list the cell; GetRows shows it; " + runtimeSide()
	}
	for _, l := range lines {
		sc := fmt.Sprintf("sheetcheck: text %s, %s, value %s, reason %s", quoteOrNull(l.Text), l.Verdict,
			string(l.Value), quoteOrNull(l.Reason))
		if l.Text != nil && *l.Text != shown {
			return fmt.Sprintf("text differs; %s; GetRows shows %q", sc, shown)
		}
		switch l.Verdict {
		case "loads", "differs":
			if convErr != nil {
				return sc + "; " + runtimeSide()
			}
			same, err := sameValue(value, l.Value)
			if err != nil {
				return fmt.Sprintf("%s; value unreadable: %v; %s", sc, err, runtimeSide())
			}
			if !same {
				return sc + "; " + runtimeSide()
			}
		case "refused":
			if convErr == nil || l.Reason == nil || runtimeReason(convErr) != *l.Reason {
				return sc + "; " + runtimeSide()
			}
		case "unchecked":
		default:
			return sc + ": unknown verdict"
		}
	}
	switch lines[0].Verdict {
	case "loads", "differs":
		tally.loads++
	case "refused":
		tally.refusals++
	case "unchecked":
		tally.unchecked++
	}
	return ""
}

func quoteOrNull(s *string) string {
	if s == nil {
		return "null"
	}
	return strconv.Quote(*s)
}

func TestSheetcheckAgreesWithTheRuntime(t *testing.T) {
	bin := os.Getenv("SHEETCHECK_BIN")
	if bin == "" {
		t.Skip("SHEETCHECK_BIN is not set: the agreement of sheetcheck with the runtime needs the " +
			"sheetcheck binary (scripts/go-test sets it)")
	}
	files := agreementWorkbooks(t)
	if len(files) == 0 {
		t.Fatal("no workbooks found under " + repoRoot)
	}

	// Every workbook as GetRows shows it, or why excelize cannot show it.
	shown := map[string]*shownBook{}
	notOpened, rowsFailed := map[string]string{}, map[string]string{}
	for _, f := range files {
		book, openErr, rowsErr := readShown(f)
		switch {
		case openErr != nil:
			notOpened[f] = openErr.Error()
		case rowsErr != nil:
			rowsFailed[f] = rowsErr.Error()
		default:
			shown[f] = book
		}
	}
	t.Logf("%d workbooks: excelize cannot open %d, GetRows fails on %d", len(files), len(notOpened), len(rowsFailed))

	const maxPrinted = 20
	printed, total := 0, 0
	var unreadFirst map[string]string
	for _, kind := range agreementKinds {
		lines, unread := runCellsAs(t, bin, kind.name, files)
		if unreadFirst == nil {
			unreadFirst = unread
		}
		byCell := map[cellKey][]checkLine{}
		var order []cellKey
		for _, l := range lines {
			if l.Kind != kind.name {
				t.Fatalf("sheetcheck --cells-as %s gave a line of kind %q", kind.name, l.Kind)
			}
			k := cellKey{l.File, l.Sheet, l.Cell}
			if byCell[k] == nil {
				order = append(order, k)
			}
			byCell[k] = append(byCell[k], l)
		}
		// Every non-empty GetRows cell of the workbooks that both read.
		for _, f := range files {
			book := shown[f]
			if book == nil || unread[f] != "" {
				continue
			}
			for _, sheet := range book.order {
				for r, row := range book.sheets[sheet] {
					for c, text := range row {
						if text == "" {
							continue
						}
						name, err := excelize.CoordinatesToCellName(c+1, r+1)
						if err != nil {
							t.Fatal(err)
						}
						if k := (cellKey{f, sheet, name}); byCell[k] == nil {
							order = append(order, k)
						}
					}
				}
			}
		}

		var tally agreementTally
		for _, k := range order {
			book := shown[k.file]
			if book == nil || unread[k.file] != "" {
				continue
			}
			tally.compared++
			var disagreement string
			if rows, ok := book.sheets[k.sheet]; !ok {
				disagreement = "sheetcheck lists a sheet that excelize does not have"
			} else if col, row, err := excelize.CellNameToCoordinates(k.cell); err != nil {
				disagreement = "sheetcheck names no cell: " + err.Error()
			} else {
				text := ""
				if row <= len(rows) && col <= len(rows[row-1]) {
					text = rows[row-1][col-1]
				}
				disagreement = judgeAgreement(kind.typ, byCell[k], text, &tally)
			}
			if disagreement == "" {
				continue
			}
			tally.disagreements++
			total++
			if printed < maxPrinted {
				printed++
				t.Errorf("%s [%s] %s as %s: %s", k.file, k.sheet, k.cell, kind.name, disagreement)
			}
		}
		t.Logf("%-9s cells compared %d, agreed loads %d, agreed refusals %d, unchecked %d, disagreements %d",
			kind.name, tally.compared, tally.loads, tally.refusals, tally.unchecked, tally.disagreements)
	}
	if total > printed {
		t.Errorf("%d disagreements in all, the first %d shown", total, printed)
	}

	t.Logf("sheetcheck cannot read %d of the workbooks", len(unreadFirst))
	for _, f := range files {
		_, excelizeReads := shown[f]
		_, failed := rowsFailed[f]
		_, unread := unreadFirst[f]
		switch {
		case unread && excelizeReads:
			t.Logf("excelize reads %s, sheetcheck does not: %s", f, unreadFirst[f])
		case !unread && !excelizeReads && !failed:
			t.Logf("sheetcheck reads %s, excelize cannot open it: %s", f, notOpened[f])
		case !unread && failed:
			t.Logf("sheetcheck reads %s, excelize's GetRows fails: %s", f, rowsFailed[f])
		}
	}
}
