package e2e

import (
	"os"
	"path/filepath"
	"testing"

	"github.com/tealeg/xlsx"
)

// sheet is one worksheet of a fixture workbook: its name and its cell texts.
type sheet struct {
	name string
	rows [][]string
}

// book is one fixture workbook: a file name and its worksheets in tab order.
type book struct {
	file   string
	sheets []sheet
}

// descriptors gives the four descriptor rows (type, remark, name, side) from
// one line per column.
func descriptors(columns ...[4]string) [][]string {
	rows := make([][]string, 4)
	for _, c := range columns {
		for i := range rows {
			rows[i] = append(rows[i], c[i])
		}
	}
	return rows
}

func withData(header [][]string, data ...[]string) [][]string {
	return append(append([][]string{}, header...), data...)
}

// The item worksheet covers every kind of field conversion that a generated
// struct meets, a remark with a line break and a client-only column.
var itemHeader = descriptors(
	[4]string{"int", "编号", "id", "all"},
	[4]string{"string", "名称\n第二行", "name", "s"},
	[4]string{"float64", "", "price", "s"},
	[4]string{"[]int", "", "levels", "all"},
	[4]string{"StringSlice", "", "tags", "s"},
	[4]string{"HmsTime", "开放时间", "open", "s"},
	[4]string{"IntMap", "", "bonus", "s"},
	[4]string{"ItemInfo", "", "info", "s"},
	[4]string{"int", "client only", "debug", "c"},
	[4]string{"int64", "", "big", "s"},
	[4]string{"[]float64", "", "weights", "s"},
)

var heroHeader = descriptors(
	[4]string{"int", "", "id", "all"},
	[4]string{"string", "", "name", "all"},
	[4]string{"IntSlice", "skills", "skills", "s"},
)

var sharedHeader = descriptors(
	[4]string{"int", "", "id", "all"},
	[4]string{"string", "", "from", "s"},
)

var (
	itemSheet = sheet{"item", withData(itemHeader,
		[]string{"1", "长剑", "12.5", "1,2,3", "sharp,rare", "10:30:00", `{"atk":5,"def":2}`,
			`{"id":7,"num":2}`, "99", "9007199254740993", "0.25,0.75"},
		[]string{},
		[]string{"2"},
	)}
	heroSheet   = sheet{"hero", withData(heroHeader, []string{"1", "Ann", "3,4"}, []string{"2", "Bob", ""})}
	emptySheet  = sheet{"empty", heroHeader}
	orphanSheet = sheet{"orphan", [][]string{{"int"}, {""}, {"id"}}}
	notesSheets = []sheet{
		{"Sheet2", [][]string{{"scratch"}}},
		{"备注", [][]string{{"说明"}}},
	}
)

func sharedSheet(id, from string) sheet {
	return sheet{"shared", withData(sharedHeader, []string{id, from})}
}

// skippedBooks are workbooks that the name rule leaves out. Each holds a
// worksheet of one row, so a workbook that were read would stop the run.
var skippedBooks = []book{
	{"Sheet1.xlsx", []sheet{{"item", [][]string{{"x"}}}}},
	{"说明.xlsx", []sheet{{"item", [][]string{{"x"}}}}},
	{"item.xlsx.bak", []sheet{{"item", [][]string{{"x"}}}}},
}

func writeBooks(t *testing.T, dir string, books ...book) {
	t.Helper()
	if err := os.MkdirAll(dir, 0o755); err != nil {
		t.Fatal(err)
	}
	for _, b := range books {
		writeBook(t, filepath.Join(dir, b.file), b.sheets)
	}
}

func writeBook(t *testing.T, path string, sheets []sheet) {
	t.Helper()
	if err := saveBook(path, sheets); err != nil {
		t.Fatal(err)
	}
}

// saveBook writes one workbook; it fails when tealeg refuses a worksheet name.
func saveBook(path string, sheets []sheet) error {
	file := xlsx.NewFile()
	for _, s := range sheets {
		ws, err := file.AddSheet(s.name)
		if err != nil {
			return err
		}
		for _, cells := range s.rows {
			row := ws.AddRow()
			for _, text := range cells {
				row.AddCell().SetString(text)
			}
		}
	}
	return file.Save(path)
}
