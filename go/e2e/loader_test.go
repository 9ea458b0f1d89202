package e2e

import (
	"os"
	"path/filepath"
	"strings"
	"testing"
)

// generationBooks hold every worksheet with a reader function exactly once,
// next to workbooks and worksheets that the name rule skips.
var generationBooks = append([]book{
	{"heroes.xlsx", []sheet{heroSheet, emptySheet}},
	{"items.xlsx", []sheet{notesSheets[0], itemSheet, notesSheets[1]}},
	{"shared.xlsx", []sheet{sharedSheet("1", "a")}},
}, skippedBooks...)

const (
	item1 = `cfg.Item{Id:1, Name:"长剑", Price:12.5, Levels:[]int{1, 2, 3}, Tags:cfg.StringSlice{"sharp", "rare"}, ` +
		`Open:cfg.HmsTime{h:10, m:30, s:0}, Bonus:cfg.IntMap{"atk":5, "def":2}, Info:cfg.ItemInfo{Id:7, Num:2}, ` +
		`Big:9007199254740993, Weights:[]float64{0.25, 0.75}}`
	item2 = `cfg.Item{Id:2, Name:"", Price:0, Levels:[]int{}, Tags:cfg.StringSlice{}, Open:cfg.HmsTime{h:0, m:0, s:0}, ` +
		`Bonus:cfg.IntMap(nil), Info:cfg.ItemInfo{Id:0, Num:0}, Big:0, Weights:[]float64{}}`
	heroes = `[]interface {}{cfg.Hero{Id:1, Name:"Ann", Skills:cfg.IntSlice{3, 4}}, ` +
		`cfg.Hero{Id:2, Name:"Bob", Skills:cfg.IntSlice{}}}`
	none = `[]interface {}(nil)`
)

func loaded(file, sheet string) string {
	return "readPath: DIR file.Name(): " + file + " sheet.Name: " + sheet + "\n"
}

func TestGeneratedLoader(t *testing.T) {
	prog := buildLoaderProgram(t, generationBooks,
		map[string]string{"notes.txt": "not a workbook", "~$heroes.xlsx": "\x05owner"})

	t.Run("go vet accepts objs.go", func(t *testing.T) {
		runGo(t, prog.module, "vet", "./cfg")
	})

	// Each case is a workbook directory for Start (DIR in want) and what the
	// program prints for the worksheet names in sheets.
	cases := []struct {
		name   string
		books  []book
		raw    map[string]string
		sheets []string
		want   string
	}{
		{"two workbooks load, skipped names stay unread",
			append([]book{
				{"heroes.xlsx", []sheet{heroSheet}},
				{"items.xlsx", []sheet{notesSheets[0], itemSheet, notesSheets[1]}},
			}, skippedBooks...),
			// Excel's owner file of an open workbook is no workbook and is skipped.
			map[string]string{"notes.txt": "not a workbook", "~$items.xlsx": "\x05owner"},
			[]string{"item", "hero", "empty"},
			loaded("heroes.xlsx", "hero") + loaded("items.xlsx", "item") +
				"Start: <nil>\nitem: []interface {}{" + item1 + ", " + item2 + "}\nhero: " + heroes + "\nempty: " + none + "\n"},
		{"worksheet without data rows gives nil",
			[]book{{"e.xlsx", []sheet{emptySheet}}}, nil,
			[]string{"empty"},
			loaded("e.xlsx", "empty") + "Start: <nil>\nempty: " + none + "\n"},
		{"3-row worksheet without reader stops Start, earlier tables stay",
			[]book{{"a.xlsx", []sheet{heroSheet}}, {"b.xlsx", []sheet{orphanSheet}}, {"c.xlsx", []sheet{itemSheet}}}, nil,
			[]string{"hero", "item"},
			loaded("a.xlsx", "hero") + "Start: ReadExcel|sheet.MaxRow:3 < lineNumber:4\nhero: " + heroes + "\nitem: " + none + "\n"},
		{"later workbook wins for a worksheet name that occurs twice",
			[]book{{"a.xlsx", []sheet{sharedSheet("1", "a")}}, {"b.xlsx", []sheet{sharedSheet("2", "b")}}}, nil,
			[]string{"shared"},
			loaded("a.xlsx", "shared") + loaded("b.xlsx", "shared") +
				"Start: <nil>\nshared: []interface {}{cfg.Shared{Id:2, From:\"b\"}}\n"},
		{"bad data cell makes Start fail",
			[]book{
				{"a.xlsx", []sheet{heroSheet}},
				{"items.xlsx", []sheet{{"item", withData(itemHeader, []string{"1"}, []string{"x1"})}}},
			}, nil,
			[]string{"hero", "item"},
			loaded("a.xlsx", "hero") + loaded("items.xlsx", "item") +
				`Start: ReadExcel|fileName:"items.xlsx" sheet:"item" is err:RowsAllProcess|row:6 col:"id" cell:A6 text:"x1" ` +
				"is err:cannot convert to int: invalid syntax\nhero: " + heroes + "\nitem: " + none + "\n"},
		{"unreadable workbook stops Start", nil, map[string]string{"broken.xlsx": "not a zip"}, nil,
			"Start: ReadExcel|xlsx.OpenFile is err :zip: not a valid zip file\n"},
	}
	for _, c := range cases {
		t.Run(c.name, func(t *testing.T) {
			dir := t.TempDir()
			writeBooks(t, dir, c.books...)
			writeFiles(t, dir, c.raw)
			got := prog.run(t, dir, c.sheets...)
			if want := strings.ReplaceAll(c.want, "DIR", dir); got != want {
				t.Errorf("got:\n%s\nwant:\n%s", got, want)
			}
		})
	}

	t.Run("missing directory stops Start", func(t *testing.T) {
		dir := filepath.Join(t.TempDir(), "missing")
		_, statErr := os.ReadDir(dir)
		want := "Start: ReadExcel|ReadDir is err:" + statErr.Error() + "\n"
		if got := prog.run(t, dir); got != want {
			t.Errorf("got %q, want %q", got, want)
		}
	})
}
