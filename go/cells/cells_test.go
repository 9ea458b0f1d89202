// Package cells reads the workbooks of tests/data/saved, saved by LibreOffice
// Calc and by openpyxl, the way a generated objs.go reads a worksheet: the
// real excelize's GetRows with default options, then qmvExcel and
// mapstructure. tests/data/saved/README.md describes the worksheet.
package cells

import (
	"fmt"
	"reflect"
	"testing"

	"github.com/mitchellh/mapstructure"
	"github.com/xuri/excelize/v2"
	"sheetgen.dev/go-excel/qmvExcel"
)

const (
	savedDir    = "../../tests/data/saved"
	sheetName   = "cells"
	libreOffice = "libreoffice.xlsx"
	openpyxl    = "openpyxl.xlsx"
)

var fixtures = []string{libreOffice, openpyxl}

// getRows opens a fixture and reads the worksheet as objs.go does.
func getRows(t *testing.T, fileName string) [][]string {
	t.Helper()
	xlsx1, err := excelize.OpenFile(savedDir + "//" + fileName)
	if err != nil {
		t.Fatal(err)
	}
	defer xlsx1.Close()
	rows, err := xlsx1.GetRows(sheetName)
	if err != nil {
		t.Fatal(err)
	}
	return rows
}

// load decodes every record of rows into a new value of the struct type that
// ptr points to, as a generated reader function does, and gives them as a
// slice of that type.
func load(rows [][]string, ptr interface{}) (interface{}, error) {
	structType := reflect.TypeOf(ptr).Elem()
	arr := reflect.MakeSlice(reflect.SliceOf(structType), 0, 0)
	err := qmvExcel.NewExcelStructDefault().SetPointerStruct(ptr).RowsAllProcess(rows, func(maps map[string]interface{}) error {
		item := reflect.New(structType)
		if err2 := mapstructure.Decode(maps, item.Interface()); err2 != nil {
			return err2
		}
		arr = reflect.Append(arr, item.Elem())
		return nil
	})
	return arr.Interface(), err
}

func TestSavedRowsKeepTheirShape(t *testing.T) {
	for _, name := range fixtures {
		rows := getRows(t, name)
		// Row 7 is missing and comes back empty; row 9 holds A9 only, the
		// empty cells after it are dropped.
		if len(rows) != 10 || len(rows[6]) != 0 || !reflect.DeepEqual(rows[8], []string{"3"}) {
			t.Errorf("%s: rows %q", name, rows)
		}
	}
}

type record struct {
	Id   int    `col:"id"`
	Name string `col:"name"`
}

func TestRowsWithoutTextInBoundColumnsAreNoRecords(t *testing.T) {
	// Row 8 has only a note in the untyped column M, row 10 only a space in
	// the name column; neither is a record.
	want := []record{{1, "sword"}, {2, ""}, {3, ""}}
	for _, name := range fixtures {
		got, err := load(getRows(t, name), &record{})
		if err != nil || !reflect.DeepEqual(got, want) {
			t.Errorf("%s: got %+v, %v; want %+v", name, got, err, want)
		}
	}
}

func TestSavedCellsConvertToTheShownValueOrFail(t *testing.T) {
	const (
		exponent = "exponent form, digits may be lost; store the number as a text cell, " +
			"or give the cell the number format 0 when it has at most 15 digits"
		longExponent = "the exponent form of a number of 16 or more digits, digits may be lost; store the number as a text cell"
	)
	fail := func(row int, col, cell, text, typ, reason string) string {
		return fmt.Sprintf("RowsAllProcess|row:%d col:%q cell:%s text:%q is err:cannot convert to %s: %s",
			row, col, cell, text, typ, reason)
	}
	// Each case binds one column to a field of one type; want holds the
	// field's values of the records in row order, or err the error. in names
	// the fixture of a case that differs between the programs, "" both.
	cases := []struct {
		in   string
		col  string
		want interface{}
		err  string
	}{
		{"", "pct", []float64{0.25, 0.125}, ""},
		{"", "pct", []float32{0.25, 0.125}, ""},
		{"", "pct", []string{"25%", "12.50%"}, ""},
		{"", "pct", []int{}, fail(5, "pct", "B5", "25%", "int",
			"a percentage is a fraction; use a float field, or give the cell a number format without %")},
		{"", "grp", []int{1234, 1234567}, ""},
		{"", "grp", []string{"1,234", "1,234,567"}, ""},
		{"", "grp", [][]int{{1, 234}, {1, 234, 567}}, ""},
		{"", "dec", []float64{1234.5, 12.5}, ""},
		{"", "dec", []int{}, fail(5, "dec", "D5", "1,234.50", "int", "not a whole number")},
		{"", "cur", []float64{}, fail(5, "cur", "E5", "$1,234.50", "float64",
			"a currency amount; give the cell a number format without currency symbol")},
		{"", "cur", []string{"$1,234.50"}, ""},
		{libreOffice, "day", []string{"2024-03-05", "03/05/24"}, ""},
		{openpyxl, "day", []string{"2024-03-05", "03-05-24"}, ""},
		{"", "day", []int{}, fail(5, "day", "F5", "2024-03-05", "int", "invalid syntax")},
		{"", "flag", []bool{true, false}, ""},
		{"", "flag", []string{"TRUE", "FALSE"}, ""},
		{"", "big", []int64{}, fail(5, "big", "H5", "1.23456789012346E+15", "int64", exponent)},
		{"", "big", []string{}, fail(5, "big", "H5", "1.23456789012346E+15", "string", longExponent)},
		{"", "big", []float64{1.23456789012346e15}, ""},
		{"", "bigtext", []int64{1234567890123456}, ""},
		{"", "bigtext", []string{"1234567890123456"}, ""},
		{"", "many", []float64{0.3, 123.456789012346}, ""},
		{libreOffice, "calc", []int{}, fail(6, "calc", "J6", "#DIV/0!", "int", "a formula error value; fix the formula")},
		{libreOffice, "text", []string{"abcd"}, ""},
		// openpyxl writes formulas without a cached value: the cells read as empty.
		{openpyxl, "calc", []int{}, ""},
		{openpyxl, "text", []string{}, ""},
		{"", "list", [][]int{{1, 2, 3}, {1, 234}}, ""},
		{"", "name", []string{"sword"}, ""},
	}
	rowsOf := map[string][][]string{}
	for _, name := range fixtures {
		rowsOf[name] = getRows(t, name)
	}
	for _, c := range cases {
		fieldType := reflect.TypeOf(c.want).Elem()
		structType := reflect.StructOf([]reflect.StructField{
			{Name: "V", Type: fieldType, Tag: reflect.StructTag(`col:"` + c.col + `"`)},
		})
		for _, name := range fixtures {
			if c.in != "" && c.in != name {
				continue
			}
			records, err := load(rowsOf[name], reflect.New(structType).Interface())
			if c.err != "" {
				if err == nil || err.Error() != c.err {
					t.Errorf("%s %s as %v: got error %v, want %q", name, c.col, fieldType, err, c.err)
				}
				continue
			}
			if err != nil {
				t.Errorf("%s %s as %v: %v", name, c.col, fieldType, err)
				continue
			}
			values := reflect.MakeSlice(reflect.TypeOf(c.want), 0, 0)
			for i, r := 0, reflect.ValueOf(records); i < r.Len(); i++ {
				values = reflect.Append(values, r.Index(i).Field(0))
			}
			if !reflect.DeepEqual(values.Interface(), c.want) {
				t.Errorf("%s %s as %v: got %#v, want %#v", name, c.col, fieldType, values.Interface(), c.want)
			}
		}
	}
}
