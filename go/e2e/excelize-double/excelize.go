// Package excelize is a TEST DOUBLE of github.com/xuri/excelize/v2, written on
// github.com/tealeg/xlsx. It offers only the two calls that a generated
// objs.go makes, OpenFile and File.GetRows, with the row shape of the real
// library: trailing empty cells of a row and trailing empty rows are left
// out, so rows may differ in length. Real programs use the real library.
package excelize

import (
	"fmt"

	"github.com/tealeg/xlsx"
)

// File is an opened workbook.
type File struct {
	book *xlsx.File
}

// OpenFile opens the workbook at path.
func OpenFile(path string) (*File, error) {
	book, err := xlsx.OpenFile(path)
	if err != nil {
		return nil, err
	}
	return &File{book: book}, nil
}

// GetRows gives the cell texts of the named worksheet, row by row.
func (f *File) GetRows(sheet string) ([][]string, error) {
	ws, ok := f.book.Sheet[sheet]
	if !ok {
		return nil, fmt.Errorf("sheet %s does not exist", sheet)
	}
	var rows [][]string
	used := 0
	for _, row := range ws.Rows {
		cells := rowTexts(row)
		rows = append(rows, cells)
		if len(cells) > 0 {
			used = len(rows)
		}
	}
	return rows[:used], nil
}

func rowTexts(row *xlsx.Row) []string {
	if row == nil {
		return nil
	}
	var cells []string
	used := 0
	for _, cell := range row.Cells {
		cells = append(cells, cell.String())
		if cells[len(cells)-1] != "" {
			used = len(cells)
		}
	}
	return cells[:used]
}
