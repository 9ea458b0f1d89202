package xlsx

import (
	"archive/zip"
	"strings"
)

// Elements by where they nest, in the parts this package reads; other is anything it does not
// look at, and so is everything inside such an element.
type node uint8

const (
	outside node = iota
	other
	relationshipList
	relationshipItem
	workbookRoot
	sheetList
	sheetItem
	worksheetRoot
	dimension
	sheetData
	rowNode
	cellNode
	mergeCells
	mergeCell
	dataValidations
	dataValidation
)

type nodeStack []node

func (s nodeStack) top() node {
	if len(s) == 0 {
		return outside
	}
	return s[len(s)-1]
}

func (s *nodeStack) pop() node {
	top := s.top()
	if len(*s) != 0 {
		*s = (*s)[:len(*s)-1]
	}
	return top
}

type relationship struct{ id, typ, target string }

// The workbook part's relationships: <Relationships><Relationship Id Type Target/>.
type relationshipsHandler struct {
	stack nodeStack
	items []relationship
}

func (h *relationshipsHandler) start(local string, attrs attrSet) error {
	n := other
	switch {
	case h.stack.top() == outside && local == "Relationships":
		n = relationshipList
	case h.stack.top() == relationshipList && local == "Relationship":
		n = relationshipItem
	}
	h.stack = append(h.stack, n)
	if n == relationshipItem {
		h.items = append(h.items, relationship{attrs.value("Id"), attrs.value("Type"), attrs.value("Target")})
	}
	return nil
}

func (h *relationshipsHandler) end() { h.stack.pop() }

// The first relationship with this id.
func byID(items []relationship, id string) *relationship {
	for i := range items {
		if items[i].id == id {
			return &items[i]
		}
	}
	return nil
}

type sheetEntry struct{ name, relationshipID string }

// The workbook part's sheet list: <workbook><sheets><sheet name r:id/>, in tab order. The id is
// the one in any namespace whose name ends with "/relationships", transitional or strict.
type sheetListHandler struct {
	stack  nodeStack
	sheets []sheetEntry
}

func (h *sheetListHandler) start(local string, attrs attrSet) error {
	n := other
	switch top := h.stack.top(); {
	case top == outside && local == "workbook":
		n = workbookRoot
	case top == workbookRoot && local == "sheets":
		n = sheetList
	case top == sheetList && local == "sheet":
		n = sheetItem
		id, _ := attrs.findNamespaced("/relationships", "id")
		h.sheets = append(h.sheets, sheetEntry{attrs.value("name"), id})
	}
	h.stack = append(h.stack, n)
	return nil
}

func (h *sheetListHandler) end() { h.stack.pop() }

// resolveTarget gives the archive entry name of a relationship target given relative to the
// workbook part's folder "xl/"; a target starting with "/" is taken from the package root.
// "." and ".." segments are resolved, empty ones dropped.
func resolveTarget(target string) string {
	var segments []string
	if strings.HasPrefix(target, "/") {
		target = target[1:]
	} else {
		segments = append(segments, "xl")
	}
	for _, segment := range strings.Split(target, "/") {
		switch segment {
		case "..":
			if len(segments) > 0 {
				segments = segments[:len(segments)-1]
			}
		case "", ".":
		default:
			segments = append(segments, segment)
		}
	}
	return strings.Join(segments, "/")
}

// parsePart reads one entry through the XML parser.
func (a *archive) parsePart(f *zip.File, h elementHandler) error {
	r, err := a.openEntry(f)
	if err != nil {
		return err
	}
	return parseXML(r.next, h)
}
