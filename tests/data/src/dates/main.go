// Writes the workbooks of date and time formats that the agreement test reads
// (tests/data/agreement/dates.xlsx and dates1904.xlsx): one column per format
// code, one row per value, every value under every code. The output is the
// same on every run. Run from this folder, after `source go/go-env.sh` at the
// repository root: go run . ../../agreement
package main

import (
	"fmt"
	"math"
	"math/rand"
	"os"
	"path/filepath"
	"strconv"

	"github.com/xuri/excelize/v2"
)

// builtinIDs are the built-in date and time formats that excelize knows.
var builtinIDs = []int{14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47}

// customCodes are declared codes: dates, times, both, fractions of seconds,
// AM/PM, literal text, elapsed time, and the decorations a code may carry.
var customCodes = []string{
	`yyyy-mm-dd`, `yyyy\-mm\-dd`, `yy/m/d`, `d-mmm-yyyy`, `dd.mm.yyyy`, `mmmm d, yyyy`,
	`dddd`, `ddd dd mmm`, `mmmmm`, `mmm`, `m`, `mm`, `d`, `yyy`, `y`, `yyyyy`, `ddddd`,
	`YYYY-MM-DD`, `D/M/YY`, `"Date: "yyyy-mm-dd`, `yyyy"年"m"月"d"日"`,
	`hh:mm:ss`, `h:mm:ss`, `h:m:s`, `H:MM`, `hh:mm`, `h`, `hh`, `s`, `ss`, `m:s`, `mm:ss`,
	`h:mm AM/PM`, `hh:mm:ss am/pm`, `h:mm A/P`, `h:mm a/p`, `AM/PM`, `hh"h"mm`,
	`hh:mm:ss.0`, `hh:mm:ss.00`, `hh:mm:ss.000`, `ss.00`, `mm:ss.000`, `s.0`,
	`yyyy-mm-dd hh:mm:ss`, `m/d/yyyy h:mm`, `yyyy-mm-dd h:mm:ss AM/PM`, `dd/mm/yyyy hh:mm:ss.000`,
	`[h]:mm:ss`, `[hh]:mm`, `[mm]:ss`, `[ss]`, `[h]:mm:ss.00`,
	`[Red]yyyy-mm-dd`, `[$-409]yyyy-mm-dd`, `[$-409]h:mm AM/PM`, `[$-F800]dddd, mmmm dd, yyyy`,
	`yyyy-mm-dd;@`, `yyyy-mm-dd;yyyy`, `hh:mm;"neg"`, `[>=1]yyyy-mm-dd;hh:mm`,
	`yyyy-mm-dd_);(yyyy-mm-dd)`, `yyyy-mm-dd*x`, `yyyy-mm-dd 0`, `dd "days" hh:mm`,
	`hh dd mm`, `mm yyyy ss`, `h" "mm`, `ss mm`, `mm:ss AM/PM h`, `[mm]:ss.0`, `dd/mm/yyyy\ hh:mm:ss.00`,
	`(yyyy)`, `yyyy/mm/dd`, `yyyy,mm`, `[Blue]hh:mm`, `[Color10]yyyy`, `yyyy_Wmm`, `yyyy_)mm`,
	`yyyy* mm`, `[h]:mm:ss;@`, `yyyy\ \-\ mm`, `"""yyyy"`, `[$-F400]h:mm:ss AM/PM`,
	`hh mmm`, `ss mmmm`, `[h] mmm`,
}

// fixedValues meet the edges: zero and tiny values, halves of a second around
// whole seconds, the ends of a day, serials 59 to 61 (the 1900 leap day),
// real dates, the last day excelize's years reach, huge and negative values.
var fixedValues = []float64{
	0, 1e-9, 1e-6, 0.000005, 0.0000057870370, 0.0000057871, 0.00001157407407, 0.000011574,
	0.25, 0.5, 0.5000057870370, 0.573263888888889, 0.75, 0.99999, 0.999994212962963,
	0.9999942, 0.99999421296, 0.9999999, 0.99999999999, 1, 1.0000001, 1.5, 2, 29, 30, 31, 32,
	58.99999, 59, 59.5, 59.99999, 60, 60.25, 60.99999, 61, 61.5, 62, 365, 366, 367, 1000.123456,
	1462, 1463, 36525, 36526, 43894, 43894.5732638889, 45356, 45356.5, 45356.5732638889,
	45356.9999999884, 45356.99999, 45657, 100000.75, 2958465, 2958465.5, 2958465.99999,
	2958466, 3000000, 1e7, 1e10, 1234567890123.5, 1e15, 1e20, -1e-9, -0.25, -1, -45356.5,
}

// values gives the fixed values, then values drawn from one seed: whole
// days, times of day to the millisecond, and times close to a whole second.
func values() []float64 {
	out := append([]float64{}, fixedValues...)
	r := rand.New(rand.NewSource(20240305))
	for i := 0; i < 30; i++ {
		day := float64(r.Intn(80000))
		ms := float64(r.Intn(86400000))
		out = append(out, day+ms/86400000)
	}
	for i := 0; i < 20; i++ {
		sec := float64(r.Intn(86400))
		off := (r.Float64() - 0.5) * 2e-3
		out = append(out, float64(r.Intn(60000))+(sec+off)/86400)
	}
	for i := 0; i < 10; i++ {
		out = append(out, math.Round(r.Float64()*1e6)/1e6)
	}
	for i := 0; i < 10; i++ {
		off := (1.5 + 1.5*r.Float64()) * 1e-3
		if i%2 == 1 {
			off = -off
		}
		out = append(out, float64(r.Intn(60000))+(float64(r.Intn(86400))+0.5+off)/86400)
	}
	out = append(out, -1234567.123456789, -0.5, -1e-20)
	return out
}

// codePieces are the pieces of the mixed codes: date and time letters of
// every width, AM/PM, elapsed units, separators, quoted and escaped text,
// decorations, and pieces that are no date at all.
var codePieces = []string{
	"y", "yy", "yyyy", "m", "mm", "mmm", "mmmm", "mmmmm", "d", "dd", "ddd", "dddd", "h", "hh",
	"s", "ss", ".0", ".00", ".000", "AM/PM", "am/pm", "A/P", "a/p", " AM/PM", " a/p", "[h]",
	"[mm]", "[ss]", ":", "-", "/", " ", ",", ".", "(", ")", `"x"`, `""`, `" "`, `\-`, `\ `,
	"_)", "*x", "[Red]", "[$-409]", "[$-407]", "[>1]", ";", "@", "0", "#", "e", "b", "General",
	"h:mm", "mm:ss", "yyyy-mm-dd", "hh:mm:ss.00",
}

// mixedCodes joins one to six pieces at a time, drawn from one seed.
func mixedCodes(r *rand.Rand, count int) []string {
	var out []string
	for len(out) < count {
		code := ""
		for n := 1 + r.Intn(6); n > 0; n-- {
			code += codePieces[r.Intn(len(codePieces))]
		}
		out = append(out, code)
	}
	return out
}

// writeMixed fills the worksheet `mixed`: a code in column A and in column B
// a value under it, one pair a row, the values drawn like the fixed ones.
func writeMixed(f *excelize.File) error {
	if _, err := f.NewSheet("mixed"); err != nil {
		return err
	}
	r := rand.New(rand.NewSource(19040101))
	for i, code := range mixedCodes(r, 4000) {
		code := code
		style, err := f.NewStyle(&excelize.Style{CustomNumFmt: &code})
		if err != nil {
			return err
		}
		v := fixedValues[r.Intn(len(fixedValues))]
		if r.Intn(2) == 0 {
			v = float64(r.Intn(70000)) + float64(r.Intn(86400*8))/(86400*8)
		}
		row := strconv.Itoa(i + 1)
		if err := f.SetCellValue("mixed", "A"+row, code); err != nil {
			return err
		}
		if err := f.SetCellFloat("mixed", "B"+row, v, -1, 64); err != nil {
			return err
		}
		if err := f.SetCellStyle("mixed", "B"+row, "B"+row, style); err != nil {
			return err
		}
	}
	return nil
}

func write(path string, date1904 bool) error {
	f := excelize.NewFile()
	defer f.Close()
	const sheet = "Sheet1"
	if err := f.SetSheetName(sheet, "dates"); err != nil {
		return err
	}
	if err := f.SetWorkbookProps(&excelize.WorkbookPropsOptions{Date1904: &date1904}); err != nil {
		return err
	}
	var styles []int
	var headers []string
	for _, id := range builtinIDs {
		style, err := f.NewStyle(&excelize.Style{NumFmt: id})
		if err != nil {
			return err
		}
		styles, headers = append(styles, style), append(headers, fmt.Sprintf("built-in %d", id))
	}
	for i := range customCodes {
		style, err := f.NewStyle(&excelize.Style{CustomNumFmt: &customCodes[i]})
		if err != nil {
			return err
		}
		styles, headers = append(styles, style), append(headers, customCodes[i])
	}
	if err := f.SetCellValue("dates", "A1", "value"); err != nil {
		return err
	}
	for c, header := range headers {
		cell, _ := excelize.CoordinatesToCellName(c+2, 1)
		if err := f.SetCellValue("dates", cell, header); err != nil {
			return err
		}
	}
	for r, v := range values() {
		for c := 0; c <= len(styles); c++ {
			cell, _ := excelize.CoordinatesToCellName(c+1, r+2)
			if err := f.SetCellFloat("dates", cell, v, -1, 64); err != nil {
				return err
			}
			if c > 0 {
				if err := f.SetCellStyle("dates", cell, cell, styles[c-1]); err != nil {
					return err
				}
			}
		}
	}
	if err := writeMixed(f); err != nil {
		return err
	}
	return f.SaveAs(path)
}

func main() {
	if len(os.Args) != 2 {
		fmt.Fprintln(os.Stderr, "usage: go run . OUTPUT_FOLDER")
		os.Exit(2)
	}
	for name, date1904 := range map[string]bool{"dates.xlsx": false, "dates1904.xlsx": true} {
		if err := write(filepath.Join(os.Args[1], name), date1904); err != nil {
			fmt.Fprintln(os.Stderr, err)
			os.Exit(1)
		}
	}
}
