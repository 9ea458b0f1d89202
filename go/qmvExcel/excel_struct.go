// Package qmvExcel turns the data rows of a configuration worksheet into maps
// that mapstructure.Decode assigns to a struct as they are.
//
// A worksheet in the standard layout starts with four descriptor rows (field
// type, remark, field name, side) and holds its data rows below them. A struct
// field is bound to the column whose name cell equals the field's `col` tag,
// and each cell text of that column is converted to the field's Go type.
package qmvExcel

import (
	"errors"
	"fmt"
	"reflect"
	"strconv"
)

// layout tells which worksheet rows, counted from 0, hold the field types, the
// field names and the first data row.
type layout struct {
	typeRow int
	nameRow int
	dataRow int
}

// ExcelStruct converts worksheet rows into field maps of one struct type.
type ExcelStruct struct {
	layout layout
	target reflect.Type
	err    error
}

// NewExcelStructDefault gives a processor for the standard layout: row 0 holds
// the types, row 1 the remarks, row 2 the names, row 3 the sides, and the data
// rows start at row 4.
func NewExcelStructDefault() *ExcelStruct {
	return &ExcelStruct{layout: layout{typeRow: 0, nameRow: 2, dataRow: 4}}
}

// SetPointerStruct records the struct type that ptr points to and gives the
// processor back. When ptr does not point to a struct, RowsAllProcess fails.
func (e *ExcelStruct) SetPointerStruct(ptr interface{}) *ExcelStruct {
	t := reflect.TypeOf(ptr)
	if t == nil || t.Kind() != reflect.Ptr || t.Elem().Kind() != reflect.Struct {
		e.target = nil
		e.err = fmt.Errorf("SetPointerStruct|%T is not a pointer to a struct", ptr)
		return e
	}
	e.target, e.err = t.Elem(), nil
	return e
}

// RowsAllProcess calls f, in row order, once for every data row in which a
// column bound to a field holds more than white space, with a map from struct
// field name to the cell value converted to the field's type. A row with text
// only in other columns (a note beside the table, a client-only value) or
// with only spaces is no record. Rows may be shorter than others; missing
// cells count as empty. It stops at the first unconvertible cell and at the
// first error of f, which it returns unchanged.
func (e *ExcelStruct) RowsAllProcess(rows [][]string, f func(map[string]interface{}) error) error {
	if e.err != nil {
		return e.err
	}
	if e.target == nil {
		return errors.New("RowsAllProcess|SetPointerStruct was not called")
	}
	fields, err := bindFields(e.target, rows, e.layout)
	if err != nil {
		return err
	}
	for i := e.layout.dataRow; i < len(rows); i++ {
		if !hasBoundText(fields, rows[i]) {
			continue
		}
		values, err := convertRow(fields, rows[i], i+1)
		if err != nil {
			return err
		}
		if err := f(values); err != nil {
			return err
		}
	}
	return nil
}

func hasBoundText(fields []fieldColumn, row []string) bool {
	for _, fc := range fields {
		if !isBlank(cellAt(row, fc.column)) {
			return true
		}
	}
	return false
}

// convertRow converts the bound cells of one data row; rowNumber is the row as
// the worksheet shows it, counted from 1.
func convertRow(fields []fieldColumn, row []string, rowNumber int) (map[string]interface{}, error) {
	values := make(map[string]interface{}, len(fields))
	for _, fc := range fields {
		text := cellAt(row, fc.column)
		v, err := fc.convert(text)
		if err != nil {
			return nil, fmt.Errorf("RowsAllProcess|row:%d col:%q cell:%s text:%q is err:%v",
				rowNumber, fc.name, cellName(fc.column, rowNumber), text, err)
		}
		values[fc.field] = v.Interface()
	}
	return values, nil
}

// cellName gives the A1 reference of a zero-based column and a row counted
// from 1.
func cellName(column, rowNumber int) string {
	var letters []byte
	for n := column + 1; n > 0; n = (n - 1) / 26 {
		letters = append([]byte{byte('A' + (n-1)%26)}, letters...)
	}
	return string(letters) + strconv.Itoa(rowNumber)
}
