package xlsx

import (
	"errors"
	"strconv"
	"strings"
)

const errUnexpected = "unexpected error"

// Zero-based position of a cell.
type cellPos struct{ row, col uint32 }

type refStatus uint8

const (
	refOK      refStatus = iota
	refNoRow             // column letters (possibly none) and nothing after them: "B", ""
	refInvalid           // no letters, a row that is no number, row 0, or beyond 2^32 positions
)

const positions = uint64(1) << 32

// parseCellRef reads an "A1"-style reference: ASCII letters of either case, then a row number
// from 1 to 2^32 - 1; columns run from A to the 2^32nd.
func parseCellRef(text string) (cellPos, refStatus) {
	var column uint64 // one-based
	tooFar := false
	i := 0
	for ; i < len(text) && letterValue(text[i]) != 0; i++ {
		if column > positions {
			tooFar = true
		}
		if !tooFar {
			column = column*26 + letterValue(text[i])
		}
	}
	if i == len(text) {
		return cellPos{}, refNoRow
	}
	if i == 0 || tooFar || column > positions {
		return cellPos{}, refInvalid
	}
	row, ok := parseDigits(text[i:])
	if !ok || row == 0 || row >= positions {
		return cellPos{}, refInvalid
	}
	return cellPos{uint32(row - 1), uint32(column - 1)}, refOK
}

func letterValue(c byte) uint64 {
	switch {
	case 'A' <= c && c <= 'Z':
		return uint64(c-'A') + 1
	case 'a' <= c && c <= 'z':
		return uint64(c-'a') + 1
	}
	return 0
}

// parseDigits reads a non-empty run of decimal digits that fits in 64 bits.
func parseDigits(text string) (uint64, bool) {
	if text == "" {
		return 0, false
	}
	for i := 0; i < len(text); i++ {
		if text[i] < '0' || text[i] > '9' {
			return 0, false
		}
	}
	n, err := strconv.ParseUint(text, 10, 64)
	return n, err == nil
}

// An optional sign and at least one decimal digit.
func isWholeNumber(text string) bool {
	if text != "" && (text[0] == '+' || text[0] == '-') {
		text = text[1:]
	}
	if text == "" {
		return false
	}
	for i := 0; i < len(text); i++ {
		if text[i] < '0' || text[i] > '9' {
			return false
		}
	}
	return true
}

// The corners of a one- or two-corner range, each with a row number.
func rangeCorners(ref string) ([]cellPos, bool) { return cornersOf(ref, cellCorner) }

// dimensionCorners reads a dimension's one or two corners; a corner may be a row number alone
// ("1:4", as LibreOffice writes it), which gives the row and column 0 (the listing needs rows
// only).
func dimensionCorners(ref string) ([]cellPos, bool) { return cornersOf(ref, dimensionCorner) }

// cornersOf splits a range at its colon and reads each of its one or two corners.
func cornersOf(ref string, corner func(string) (cellPos, bool)) ([]cellPos, bool) {
	pieces := strings.Split(ref, ":")
	if len(pieces) > 2 {
		return nil, false
	}
	corners := make([]cellPos, 0, 2)
	for _, piece := range pieces {
		pos, ok := corner(piece)
		if !ok {
			return nil, false
		}
		corners = append(corners, pos)
	}
	return corners, true
}

func cellCorner(piece string) (cellPos, bool) {
	pos, status := parseCellRef(piece)
	return pos, status == refOK
}

func dimensionCorner(piece string) (cellPos, bool) {
	if pos, ok := cellCorner(piece); ok {
		return pos, true
	}
	row, ok := parseDigits(piece)
	if !ok || row == 0 || row >= positions {
		return cellPos{}, false
	}
	return cellPos{row: uint32(row - 1)}, true
}

// checkValidationRefs checks a data validation's space-separated list of cells and ranges.
func checkValidationRefs(sqref string) error {
	any := false
	for _, rng := range strings.Split(sqref, " ") {
		if rng == "" {
			continue
		}
		any = true
		corners := strings.Split(rng, ":")
		if len(corners) > 2 {
			return errors.New("data validation invalid range " + quoted(rng))
		}
		for _, corner := range corners {
			switch _, status := parseCellRef(corner); status {
			case refNoRow:
				return errors.New("data validation cell reference " + quoted(corner) + " has no row number")
			case refInvalid:
				return errors.New("data validation invalid cell reference " + quoted(corner))
			}
		}
	}
	if !any {
		return errors.New("data validation cell reference " + quoted(sqref) + " has no row number")
	}
	return nil
}

// checkRowSpans checks a row's column span "lower:upper"; both bounds must be whole numbers.
func checkRowSpans(spans string) error {
	colon := strings.IndexByte(spans, ':')
	if colon >= 0 && !isWholeNumber(spans[:colon]) {
		return errors.New("Invalid range (not integer in lower bound) " + spans + "\n")
	}
	if colon < 0 || !isWholeNumber(spans[colon+1:]) {
		return errors.New("Invalid range (not integer in upper bound) " + spans + "\n")
	}
	return nil
}

// Which element each element of a worksheet part is, by its parent and local name.
func worksheetChild(parent node, local string) node {
	switch parent {
	case outside:
		if local == "worksheet" {
			return worksheetRoot
		}
	case worksheetRoot:
		switch local {
		case "dimension":
			return dimension
		case "sheetData":
			return sheetData
		case "mergeCells":
			return mergeCells
		case "dataValidations":
			return dataValidations
		}
	case sheetData:
		if local == "row" {
			return rowNode
		}
	case rowNode:
		if local == "c" {
			return cellNode
		}
	case mergeCells:
		if local == "mergeCell" {
			return mergeCell
		}
	case dataValidations:
		if local == "dataValidation" {
			return dataValidation
		}
	}
	return other
}

// extentHandler works out a worksheet's row extent: the second corner of its last dimension
// element when that has two corners, else the last row holding a cell, and 0 when the sheet
// data holds no row at all. The references on the way (dimension, rows, cells, merged ranges,
// data validations) are checked as the reader this package follows checks them; cell values and
// texts are not looked at.
type extentHandler struct {
	stack       nodeStack
	dimension   *cellPos // second corner of a two-corner dimension
	sawRow      bool
	cellsMaxRow uint64
	row         uint32 // zero-based number of the current row
	cellInRow   bool
	lastCol     uint32 // column of the row's cell before
}

func (h *extentHandler) start(local string, attrs attrSet) error {
	n := other
	if top := h.stack.top(); top != other {
		n = worksheetChild(top, local)
	}
	h.stack = append(h.stack, n)
	switch n {
	case dimension:
		corners, ok := dimensionCorners(attrs.value("ref"))
		if !ok {
			return errors.New(errUnexpected)
		}
		h.dimension = nil
		if len(corners) == 2 {
			h.dimension = &corners[1]
		}
	case rowNode:
		return h.startRow(attrs)
	case cellNode:
		return h.startCell(attrs)
	case mergeCell:
		if _, ok := rangeCorners(attrs.value("ref")); !ok {
			return errors.New(errUnexpected)
		}
	case dataValidation:
		return checkValidationRefs(attrs.value("sqref"))
	}
	return nil
}

func (h *extentHandler) end() { h.stack.pop() }

func (h *extentHandler) startRow(attrs attrSet) error {
	if r, ok := attrs.find("r"); ok {
		number, ok := parseDigits(r)
		if !ok || number == 0 || number > 1<<32-1 {
			return errors.New("invalid row number " + quoted(r))
		}
		h.row = uint32(number - 1)
	} else if h.sawRow {
		if h.row == 1<<32-2 {
			return errors.New("row number after " + strconv.FormatUint(uint64(h.row)+1, 10) + " out of range")
		}
		h.row++
	} else {
		h.row = 0
	}
	if spans, ok := attrs.find("spans"); ok {
		if err := checkRowSpans(spans); err != nil {
			return err
		}
	}
	h.sawRow = true
	h.cellInRow = false
	return nil
}

func (h *extentHandler) startCell(attrs attrSet) error {
	var pos cellPos
	if r, ok := attrs.find("r"); ok {
		var status refStatus
		pos, status = parseCellRef(r)
		switch status {
		case refNoRow:
			return errors.New(errUnexpected)
		case refInvalid:
			return errors.New("invalid cell reference " + quoted(r))
		}
	} else if !h.cellInRow {
		pos = cellPos{h.row, 0}
	} else if h.lastCol == 1<<32-1 {
		return errors.New("cell column after the last one in row " + strconv.FormatUint(uint64(h.row)+1, 10))
	} else {
		pos = cellPos{h.row, h.lastCol + 1}
	}
	switch t, _ := attrs.find("t"); t {
	case "", "n", "b", "d", "e", "str", "s", "inlineStr":
	default:
		return errors.New("invalid cell type")
	}
	h.cellInRow = true
	h.lastCol = pos.col
	if row := uint64(pos.row) + 1; row > h.cellsMaxRow {
		h.cellsMaxRow = row
	}
	return nil
}

func (h *extentHandler) maxRow() uint64 {
	switch {
	case !h.sawRow:
		return 0
	case h.dimension != nil:
		return uint64(h.dimension.row) + 1
	}
	return h.cellsMaxRow
}
