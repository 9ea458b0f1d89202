// tealeg_dump DIR: opens every .xlsx of DIR with the tealeg xlsx library (every worksheet read
// in full, as xlsx.OpenFile does) and prints the first four rows of every worksheet.
//
// Built in GOPATH mode against Debian's golang-github-tealeg-xlsx-dev (see bench/run).
package main

import (
	"bufio"
	"fmt"
	"os"
	"path/filepath"
	"sort"
	"strings"

	"github.com/tealeg/xlsx"
)

const descriptorRows = 4

func main() {
	if len(os.Args) != 2 {
		fmt.Fprintln(os.Stderr, "usage: tealeg_dump DIR")
		os.Exit(2)
	}
	paths, err := filepath.Glob(filepath.Join(os.Args[1], "*.xlsx"))
	if err != nil {
		fmt.Fprintln(os.Stderr, err)
		os.Exit(1)
	}
	sort.Strings(paths)
	out := bufio.NewWriter(os.Stdout)
	defer out.Flush()
	for _, path := range paths {
		if err := dump(path, out); err != nil {
			out.Flush()
			fmt.Fprintf(os.Stderr, "%s: %v\n", path, err)
			os.Exit(1)
		}
	}
}

func dump(path string, out *bufio.Writer) error {
	file, err := xlsx.OpenFile(path)
	if err != nil {
		return err
	}
	for _, sheet := range file.Sheets {
		fmt.Fprintf(out, "%s\t%s\t%d rows\n", filepath.Base(path), sheet.Name, sheet.MaxRow)
		for r := 0; r < descriptorRows && r < len(sheet.Rows); r++ {
			texts := make([]string, 0, len(sheet.Rows[r].Cells))
			for _, cell := range sheet.Rows[r].Cells {
				texts = append(texts, cell.String())
			}
			fmt.Fprintln(out, strings.Join(texts, "\t"))
		}
	}
	return nil
}
