// Package xlsx lists the worksheets of an .xlsx workbook and the row extent of each, as
// sheetgen's own workbook reader (src/xlsx) sees them, for the generated objs.go:
//
//	wb, err := xlsx.OpenFile(path)
//	for _, sheet := range wb.Sheets { ... sheet.Name ... sheet.MaxRow ... }
//
// It reads only what the listing needs: the workbook part's relationships
// (xl/_rels/workbook.xml.rels), its sheet list (xl/workbook.xml) and each worksheet part, which is
// streamed through encoding/xml token by token; no cell is built and no cell text kept.
//
// # What it lists
//
// Sheets are the worksheets of the sheet list in tab order, hidden ones included. A sheet whose
// relationship type does not end in "/worksheet" (chart, dialog and macro sheets) is left out, and
// so is an entry without a relationship id or with an empty one, which names no part.
// Elements are matched by local name whatever their prefix or namespace; a sheet's relationship
// id is its "id" attribute in any namespace whose name ends with "/relationships", so that the
// transitional and the strict (purl.oclc.org) namespaces both hold; of two relationships with one
// id the first counts. Targets resolve against "xl/", or against the package root when they start
// with "/", with "." and ".." resolved. Of two archive entries with one name the first in the
// central directory is read; a NUL byte in an entry name reads as a space. Sheet names are kept as
// stored, references resolved, a tab, line feed or carriage return written as such read as a
// space (XML's attribute-value normalization).
//
// MaxRow is 0 when the sheet data holds no row; else the row of the second corner of the last
// dimension element when that one has two corners ("B2:D10" gives 10, "A1" none), a corner being
// a cell or a row number alone ("1:4" gives 4, as LibreOffice writes it); else the last
// row that holds a cell, empty cells included. Rows without an r attribute follow the row before
// (the first is row 1), cells without one the cell before in their row; a cell's own reference
// names its row. Merged ranges and data validations are checked but do not count.
//
// # Faults
//
// OpenFile fails where sheetgen's reader fails on what the listing reads, with the same text:
//   - the file: "open PATH: No such file or directory", "read PATH: Is a directory";
//   - the archive, read by archive/zip and held to what libzip checks: "zip: not a valid zip
//     file" (also for a multi-disk archive, a central directory that its declared size does not
//     fit exactly, a bad extra field, a name flagged UTF-8 that is not), "zip: unsupported
//     compression algorithm" (any method but stored and deflated, WinZip's AES method 99 too, and
//     for the whole archive when an entry of that method lacks its AES extra field),
//     "zip: encrypted entries are not supported", "zip: checksum error", "zip: Zlib error: data
//     error", a part that does not match its declared size or is declared larger than 2 GiB, and
//     libzip's "zip: Invalid argument" and "zip: Premature end of file" for entries placed past
//     the end of the file; a local header is only read for the lengths of its name and extra
//     field, as libzip does;
//   - the package: "xl/_rels/workbook.xml.rels not found in input xlsx.", "Input xlsx contains no
//     worksheets." (no entry at all under xl/worksheets/), "xl/workbook.xml not found in input
//     xlsx.", `sheet "S" has no relationship "rId9"`, `worksheet part "P" of sheet "S" not found`;
//   - malformed XML, in expat's words with its line numbers ("XML syntax error on line N:
//     mismatched tag", "no element found", "unclosed token", "junk after document element",
//     "unbound prefix", "duplicate attribute", "undefined entity", "reference to invalid character
//     number", "document type declaration not allowed", "XML declaration not well-formed",
//     "unknown encoding", "not well-formed (invalid token)"...), including what encoding/xml lets
//     through: a second root, unmatched end tags, namespace prefixes and declarations, attributes
//     without space between them, "]]>" in attribute values (allowed) and in text (not), character
//     references to non-characters, names with two colons, misplaced declarations. Documents in
//     UTF-8, UTF-16, ISO-8859-1 and US-ASCII are read, as expat reads them;
//   - the worksheet's references: "unexpected error" (a dimension of neither cells nor row
//     numbers, a merged range without row numbers), `invalid row number "x"`, `invalid cell reference "A0"`, "invalid cell type", the
//     row-overflow and column-overflow texts, and those of data validations and row spans.
//
// Known differences:
//   - The shared-string table is not read, so its faults (malformed XML, a damaged entry) and the
//     faults of shared-string cells (an index out of range or not a number, no table at all) are
//     not seen: where sheetgen refuses such a workbook, OpenFile lists it, or fails at a later
//     fault of the same or a later worksheet. The 4 GiB bound on all parts inflated counts the
//     parts the listing reads only.
//   - The words of an XML fault are the decoder's, mapped onto expat's, with the position worked
//     out from the bytes; for a few malformed documents (text or markup outside the root element,
//     which expat reads by the grammar of a document type declaration; garbled UTF-16) the text or
//     line can differ from expat's. Such a part is refused all the same.
//   - Where deflated data is damaged, libzip keeps the bytes it inflated before the damage in
//     steps of its own; the listing drops the whole chunk of up to 256 KiB that meets it. A part
//     that is malformed just before the damage can be refused for the damage instead.
//   - Archives that archive/zip and libzip read apart in other ways (several end-of-directory
//     records, directory offsets counted from leading bytes) are refused by both, possibly in
//     other words.
package xlsx

import (
	"errors"
)

// File is an opened workbook: its worksheets in sheet-list order.
type File struct {
	Sheets []*Sheet
	Sheet  map[string]*Sheet // by name; of sheets sharing a name, the first
}

// Sheet is one worksheet.
type Sheet struct {
	Name string
	// Rows counted from row 1 to the last row (see the package comment); 0 when there are none.
	MaxRow int
}

const (
	workbookRels = "xl/_rels/workbook.xml.rels"
	workbookPart = "xl/workbook.xml"
)

// OpenFile lists the worksheets of the workbook at path, or gives the first fault met.
func OpenFile(path string) (*File, error) {
	a, err := openArchive(path)
	if err != nil {
		return nil, err
	}
	defer a.close()
	return a.list()
}

func (a *archive) list() (*File, error) {
	relsEntry, ok := a.names[workbookRels]
	if !ok {
		return nil, errors.New(workbookRels + " not found in input xlsx.")
	}
	if !a.hasEntryUnder("xl/worksheets/") {
		return nil, errors.New("Input xlsx contains no worksheets.")
	}
	rels := &relationshipsHandler{}
	if err := a.parsePart(relsEntry, rels); err != nil {
		return nil, err
	}
	workbookEntry, ok := a.names[workbookPart]
	if !ok {
		return nil, errors.New(workbookPart + " not found in input xlsx.")
	}
	list := &sheetListHandler{}
	if err := a.parsePart(workbookEntry, list); err != nil {
		return nil, err
	}

	type worksheetPart struct {
		name string
		path string
	}
	var parts []worksheetPart
	for _, sheet := range list.sheets {
		// Excel writes sheet entries without a relationship id (or an empty one) and opens the
		// file without showing them; they name no part and are left out like chart sheets.
		if sheet.relationshipID == "" {
			continue
		}
		rel := byID(rels.items, sheet.relationshipID)
		if rel == nil {
			return nil, errors.New("sheet " + quoted(sheet.name) + " has no relationship " +
				quoted(sheet.relationshipID))
		}
		if !hasSuffix(rel.typ, "/worksheet") {
			continue // chart, dialog and macro sheets
		}
		path := resolveTarget(rel.target)
		if _, ok := a.names[path]; !ok {
			return nil, errors.New("worksheet part " + quoted(path) + " of sheet " + quoted(sheet.name) +
				" not found")
		}
		parts = append(parts, worksheetPart{sheet.name, path})
	}

	file := &File{Sheet: make(map[string]*Sheet, len(parts))}
	for _, part := range parts {
		extent := &extentHandler{}
		if err := a.parsePart(a.names[part.path], extent); err != nil {
			return nil, err
		}
		sheet := &Sheet{Name: part.name, MaxRow: int(extent.maxRow())}
		file.Sheets = append(file.Sheets, sheet)
		if _, ok := file.Sheet[sheet.Name]; !ok {
			file.Sheet[sheet.Name] = sheet
		}
	}
	return file, nil
}

func hasSuffix(s, suffix string) bool {
	return len(s) >= len(suffix) && s[len(s)-len(suffix):] == suffix
}
