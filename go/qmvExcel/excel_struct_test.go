package qmvExcel

import (
	"errors"
	"reflect"
	"testing"
)

type item struct {
	Id     int      `col:"id" client:"id"`
	Name   string   `col:"name"`
	Tags   []string `col:"tags"`
	Memo   string   // no col tag: not read
	hidden int      `col:"hidden"`
}

// header gives the four descriptor rows: types, remarks, names, sides. Column
// C is a client-only column named like B; column D has no type, so it does not
// take part, although its name cell says tags.
func header() [][]string {
	return [][]string{
		{"int", "string", "string", "", "[]string", "int"},
		{"id", "名称\n第二行", "", "note", "", ""},
		{"id", "name", "name", "tags", "tags", "hidden"},
		{"all", "s", "c", "", "s", "s"},
	}
}

func process(t *testing.T, target interface{}, rows [][]string) ([]map[string]interface{}, error) {
	t.Helper()
	var got []map[string]interface{}
	err := NewExcelStructDefault().SetPointerStruct(target).RowsAllProcess(rows, func(m map[string]interface{}) error {
		got = append(got, m)
		return nil
	})
	return got, err
}

func TestRowsAllProcessWalksRowsWithTextInBoundColumns(t *testing.T) {
	rows := append(header(),
		[]string{"1", "sword", "ignored", "memo", "a,b"},
		[]string{},
		[]string{"", "", "", "", "", ""},
		[]string{"2"},
		nil,
		[]string{"", "", "", "only a note"},
		[]string{"", "", "client only"},
		[]string{"", " ", "", "", "\u00a0"},
		[]string{"", " ", "", "", "x"},
	)
	got, err := process(t, &item{}, rows)
	if err != nil {
		t.Fatal(err)
	}
	want := []map[string]interface{}{
		{"Id": 1, "Name": "sword", "Tags": []string{"a", "b"}},
		{"Id": 2, "Name": "", "Tags": []string{}},
		{"Id": 0, "Name": " ", "Tags": []string{"x"}},
	}
	if !reflect.DeepEqual(got, want) {
		t.Errorf("got %#v\nwant %#v", got, want)
	}
}

func TestRowsAllProcessWithoutDataRowsCallsNothing(t *testing.T) {
	for _, rows := range [][][]string{header(), header()[:3]} {
		got, err := process(t, &item{}, rows)
		if err != nil || got != nil {
			t.Errorf("%d rows: got %v, %v", len(rows), got, err)
		}
	}
}

func TestRowsAllProcessErrors(t *testing.T) {
	type unsupported struct {
		P *int `col:"id"`
	}
	cases := []struct {
		name   string
		target interface{}
		rows   [][]string
		want   string
	}{
		{"bad cell names the worksheet row, column and text", &item{},
			append(header(), []string{"1"}, nil, []string{"x1"}),
			`RowsAllProcess|row:7 col:"id" cell:A7 text:"x1" is err:cannot convert to int: invalid syntax`},
		{"bad cell in a later column", &item{},
			append(header(), []string{"1", "", "", "", "#N/A"}),
			`RowsAllProcess|row:5 col:"tags" cell:E5 text:"#N/A" is err:cannot convert to []string: a formula error value; fix the formula`},
		{"missing column names the field", &item{}, header()[:2],
			`RowsAllProcess|field:"Id" col:"id" has no column in name row 3`},
		{"column without type", &struct {
			Note string `col:"tags"`
			Memo string `col:"name"`
		}{}, [][]string{{"", "string"}, nil, {"tags", "name"}},
			`RowsAllProcess|field:"Note" col:"tags" has no column in name row 3`},
		{"unsupported field type", &unsupported{}, header(),
			`RowsAllProcess|field:"P" is err:type:"*int" is not supported`},
		{"not a pointer", item{}, header(),
			"SetPointerStruct|qmvExcel.item is not a pointer to a struct"},
		{"pointer to a non-struct", new(int), header(),
			"SetPointerStruct|*int is not a pointer to a struct"},
	}
	for _, c := range cases {
		_, err := process(t, c.target, c.rows)
		got := ""
		if err != nil {
			got = err.Error()
		}
		if got != c.want {
			t.Errorf("%s: got %q, want %q", c.name, got, c.want)
		}
	}
	err := NewExcelStructDefault().RowsAllProcess(header(), nil)
	if err == nil || err.Error() != "RowsAllProcess|SetPointerStruct was not called" {
		t.Errorf("without SetPointerStruct: got %v", err)
	}
}

func TestRowsAllProcessReturnsTheCallbackErrorAndStops(t *testing.T) {
	stop := errors.New("stop")
	calls := 0
	rows := append(header(), []string{"1"}, []string{"2"})
	err := NewExcelStructDefault().SetPointerStruct(&item{}).RowsAllProcess(rows, func(map[string]interface{}) error {
		calls++
		return stop
	})
	if err != stop || calls != 1 {
		t.Errorf("got %v after %d calls, want stop after 1", err, calls)
	}
}

func TestCellName(t *testing.T) {
	cases := []struct {
		column, row int
		want        string
	}{
		{0, 1, "A1"},
		{25, 5, "Z5"},
		{26, 7, "AA7"},
		{701, 1, "ZZ1"},
		{702, 1, "AAA1"},
		{16383, 1048576, "XFD1048576"},
	}
	for _, c := range cases {
		if got := cellName(c.column, c.row); got != c.want {
			t.Errorf("cellName(%d, %d) = %q, want %q", c.column, c.row, got, c.want)
		}
	}
}
