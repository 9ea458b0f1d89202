package qmvExcel

import (
	"fmt"
	"reflect"
)

// fieldColumn binds one struct field to the worksheet column it is read from.
type fieldColumn struct {
	field   string // struct field name: the key in a row's map
	name    string // column name: the field's `col` tag
	column  int    // zero-based column index
	convert converter
}

// bindFields binds every exported field with a `col` tag (other than "-") to
// its column. A column takes part, as in the generator's scan, only when its
// type cell is not empty; the first such column whose name cell equals the tag
// wins.
func bindFields(t reflect.Type, rows [][]string, l layout) ([]fieldColumn, error) {
	names, types := rowAt(rows, l.nameRow), rowAt(rows, l.typeRow)
	var bound []fieldColumn
	for i := 0; i < t.NumField(); i++ {
		sf := t.Field(i)
		tag, ok := sf.Tag.Lookup("col")
		if !ok || tag == "-" || !sf.IsExported() {
			continue
		}
		conv, err := converterFor(sf.Type)
		if err != nil {
			return nil, fmt.Errorf("RowsAllProcess|field:%q is err:%v", sf.Name, err)
		}
		column := findColumn(names, types, tag)
		if column < 0 {
			return nil, fmt.Errorf("RowsAllProcess|field:%q col:%q has no column in name row %d", sf.Name, tag, l.nameRow+1)
		}
		bound = append(bound, fieldColumn{field: sf.Name, name: tag, column: column, convert: conv})
	}
	return bound, nil
}

func findColumn(names, types []string, name string) int {
	for j, cell := range names {
		if cell == name && cellAt(types, j) != "" {
			return j
		}
	}
	return -1
}

func rowAt(rows [][]string, i int) []string {
	if i < len(rows) {
		return rows[i]
	}
	return nil
}

func cellAt(row []string, j int) string {
	if j < len(row) {
		return row[j]
	}
	return ""
}
