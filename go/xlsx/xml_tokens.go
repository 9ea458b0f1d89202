package xlsx

import (
	"bytes"
	"encoding/xml"
	"strings"
	"sync"
	"unicode"
	"unicode/utf8"
)

// The form of tokens as the reader this package follows (expat, namespace-aware) tokenizes them,
// for the places where the decoder accepts more or says less: each check gives the index of the
// first byte that does not fit, or -1. A check of a token cut short by its end judges what is
// there.

func isNameStartByte(c byte) bool {
	return 'a' <= c && c <= 'z' || 'A' <= c && c <= 'Z' || c == '_' || c >= 0x80
}

func isNameByte(c byte) bool {
	return isNameStartByte(c) || '0' <= c && c <= '9' || c == '.' || c == '-' || c == ':'
}

// The decoder's rules for characters in names outside ASCII (the XML 1.0 tables, which the reader
// this package follows uses too), asked of it one character at a time and kept.
var nameRunes sync.Map // rune<<1 | first → bool

func isNameRune(r rune, first bool) bool {
	key := r << 1
	if first {
		key |= 1
	}
	if ok, known := nameRunes.Load(key); known {
		return ok.(bool)
	}
	tag := "<a" + string(r) + "/>"
	if first {
		tag = "<" + string(r) + "/>"
	}
	_, err := xml.NewDecoder(strings.NewReader(tag)).RawToken()
	nameRunes.Store(key, err == nil)
	return err == nil
}

// nameRuneEnd reads the character of a name at b[i]: the index past it, or false.
func nameRuneEnd(b []byte, i int, first bool) (int, bool) {
	if c := b[i]; c < 0x80 {
		if first {
			return i + 1, isNameStartByte(c)
		}
		return i + 1, isNameByte(c)
	}
	r, size := utf8.DecodeRune(b[i:])
	if r == utf8.RuneError && size <= 1 {
		return i, false
	}
	return i + size, isNameRune(r, first)
}

// nameEnd reads a qualified name from b[from:]: the index just past it, or with ok false the
// index of the byte that breaks it (in a namespace-aware document a colon may only stand once,
// between two names). A name running to the end of b is not judged.
func nameEnd(b []byte, from int) (end int, ok bool) {
	if from >= len(b) {
		return from, true
	}
	if _, ok := nameRuneEnd(b, from, true); !ok || b[from] == ':' {
		return from, false
	}
	colon := -1
	i := from
	for i < len(b) && isNameByte(b[i]) {
		next, ok := nameRuneEnd(b, i, i == colon+1)
		if !ok {
			if b[i] < 0x80 {
				break
			}
			return i, false
		}
		if b[i] == ':' {
			if colon >= 0 {
				return i, false
			}
			colon = i
		}
		i = next
	}
	if colon >= 0 && colon+1 == i && i < len(b) {
		return i, false
	}
	return i, true
}

// refEnd reads a reference from b[from:] ("&name;", "&#10;" or "&#xA;"): the index past its
// ';', or with ok false the index of the byte that breaks it. Whether it names anything is not
// asked here.
func refEnd(b []byte, from int) (end int, ok bool) {
	i := from + 1
	if i < len(b) && b[i] == '#' {
		i++
		hex := i < len(b) && b[i] == 'x'
		if hex {
			i++
		}
		digits := i
		for i < len(b) && ('0' <= b[i] && b[i] <= '9' || hex && ('a' <= b[i] && b[i] <= 'f' || 'A' <= b[i] && b[i] <= 'F')) {
			i++
		}
		if i < len(b) && (i == digits || b[i] != ';') {
			return i, false
		}
		return i + 1, true
	}
	end, ok = nameEnd(b, i)
	if !ok || end >= len(b) {
		return end, ok
	}
	if end == i || b[end] != ';' {
		return end, false
	}
	return end + 1, true
}

// charEnd reads one character of text: the index past it, or false for bytes that are not UTF-8
// or a character XML does not allow.
func charEnd(b []byte, i int) (int, bool) {
	if c := b[i]; c < 0x80 {
		return i + 1, c >= 0x20 || c == '\t' || c == '\n' || c == '\r'
	}
	r, size := utf8.DecodeRune(b[i:])
	if r == utf8.RuneError && size <= 1 {
		return i, false
	}
	return i + size, isXMLChar(r)
}

// scanStartTag reads a start tag ("<name attr="value" ...>"): its name and its attributes as
// written, and bad >= 0, the index of the first byte out of form.
func scanStartTag(tag []byte, attrs attrSet) (name []byte, out attrSet, bad int) {
	i, ok := nameEnd(tag, 1)
	if !ok {
		return nil, attrs, i
	}
	name = tag[1:i]
	for {
		spaced := false
		for i < len(tag) && isXMLSpace(tag[i]) {
			i++
			spaced = true
		}
		if i >= len(tag) || tag[i] == '>' {
			return name, attrs, -1
		}
		if tag[i] == '/' {
			if i+1 < len(tag) && tag[i+1] != '>' {
				return name, attrs, i + 1
			}
			return name, attrs, -1
		}
		if !spaced {
			return name, attrs, i
		}
		at := i
		if i, ok = nameEnd(tag, i); !ok {
			return name, attrs, i
		}
		qname := tag[at:i]
		for i < len(tag) && isXMLSpace(tag[i]) {
			i++
		}
		if i < len(tag) && tag[i] != '=' {
			return name, attrs, i
		}
		for i++; i < len(tag) && isXMLSpace(tag[i]); i++ {
		}
		if i >= len(tag) {
			return name, attrs, -1
		}
		quote := tag[i]
		if quote != '"' && quote != '\'' {
			return name, attrs, i
		}
		i++
		from := i
		for i < len(tag) && tag[i] != quote {
			switch tag[i] {
			case '<':
				return name, attrs, i
			case '&':
				if i, ok = refEnd(tag, i); !ok {
					return name, attrs, i
				}
			default:
				if i, ok = charEnd(tag, i); !ok {
					return name, attrs, i
				}
			}
		}
		if i >= len(tag) {
			return name, attrs, -1
		}
		attrs = append(attrs, attribute{local: qname, raw: tag[from:i], at: at})
		i++
	}
}

// endTagFault checks an end tag ("</name>"); its name is not checked as a qualified name, as it
// must match the start tag's.
func endTagFault(tag []byte) int {
	i := endTagNameEnd(tag)
	if i == 2 && i < len(tag) {
		return i
	}
	for i < len(tag) && isXMLSpace(tag[i]) {
		i++
	}
	if i < len(tag) && tag[i] != '>' {
		return i
	}
	return -1
}

func endTagNameEnd(tag []byte) int {
	i := 2
	for i < len(tag) && isNameByte(tag[i]) {
		next, ok := nameRuneEnd(tag, i, i == 2)
		if !ok {
			break
		}
		i = next
	}
	return i
}

// piFault checks a processing instruction ("<?target content?>"): a target without a colon, not
// "xml" in any case (the declaration is read apart), then white space or the end.
func piFault(pi []byte) int {
	end, ok := nameEnd(pi, 2)
	if !ok {
		return end
	}
	if colon := bytes.IndexByte(pi[2:end], ':'); colon >= 0 {
		return 2 + colon
	}
	if end < len(pi) && bytes.EqualFold(pi[2:end], []byte("xml")) && !bytes.Equal(pi[2:end], []byte("xml")) {
		return end
	}
	i := end
	if i < len(pi) && !isXMLSpace(pi[i]) {
		if pi[i] != '?' || i+1 < len(pi) && pi[i+1] != '>' {
			return i
		}
	}
	return charsFault(pi[:len(pi)-trailing(pi, "?>")], i)
}

// commentFault checks a comment ("<!--text-->"): no "--" in it, and characters XML allows.
func commentFault(comment []byte) int {
	body := comment
	if len(comment) >= len("<!---->") { // the end is not the opening's own dashes ("<!-->")
		body = comment[:len(comment)-trailing(comment, "-->")]
	}
	if len(body) < len("<!--") {
		return -1
	}
	if at := bytes.Index(body[4:], []byte("--")); at >= 0 {
		return 4 + at + 2
	}
	return charsFault(body, 4)
}

// outsideQuotes finds the first byte `stop` in b that stands outside quoted literals: its index,
// or -1 and the quote still open at b's end (0 when none is).
func outsideQuotes(b []byte, stop byte) (at int, open byte) {
	for i, c := range b {
		switch {
		case open != 0:
			if c == open {
				open = 0
			}
		case c == '"' || c == '\'':
			open = c
		case c == stop:
			return i, 0
		}
	}
	return -1, open
}

// trailing is len(suffix) when b ends with it.
func trailing(b []byte, suffix string) int {
	if bytes.HasSuffix(b, []byte(suffix)) {
		return len(suffix)
	}
	return 0
}

func min(a, b int) int {
	if a < b {
		return a
	}
	return b
}

func charsFault(b []byte, from int) int {
	for i := from; i < len(b); {
		next, ok := charEnd(b, i)
		if !ok {
			return i
		}
		i = next
	}
	return -1
}

// outsideTextFault judges text outside the root element, where only white space may stand.
// It gives the index of the first other thing, and whether it is a token of the prolog's grammar
// (a name, a literal, a bracket...), which is a syntax error before the root and junk after it,
// or not one at all (an invalid token). more tells whether the document goes on after the text.
func outsideTextFault(text []byte, more bool) (at int, isToken bool) {
	i := 0
	for i < len(text) && isXMLSpace(text[i]) {
		i++
	}
	if i == len(text) {
		return -1, false
	}
	c := text[i]
	switch c {
	case '[', ']', '(', ')', '|', ',', '>', '%', '"', '\'':
		return i, true
	case '#':
		if i+1 < len(text) && isNameStartByte(text[i+1]) {
			return i, true
		}
		return i + 1, false
	}
	if !isNameByte(c) {
		return i, false
	}
	if c >= 0x80 {
		if r, _ := utf8.DecodeRune(text[i:]); !unicode.IsLetter(r) && !unicode.IsDigit(r) {
			return i, false
		}
	}
	j := i
	for j < len(text) && isNameByte(text[j]) {
		j++
	}
	if colon := bytes.IndexByte(text[i:j], ':'); colon > 0 {
		if end, ok := nameEnd(text[:j+min(1, len(text)-j)], i); !ok {
			return end, false
		}
	}
	if j == len(text) {
		if more { // the next byte is '<'
			return j, false
		}
		return i, true
	}
	switch text[j] {
	case ' ', '\t', '\n', '\r', '>', ')', ',', '|', '[', '%':
		return i, true
	case '+', '*', '?': // after a name, not after a name token that starts otherwise
		if isNameStartByte(c) {
			return i, true
		}
	}
	return j, false
}
