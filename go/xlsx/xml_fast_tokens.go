package xlsx

import (
	"bytes"
	"unicode/utf8"
)

// The tokens that make up nearly all of a worksheet (start tags, end tags and text of ordinary
// form) are read here straight from the source's window, several times faster than the decoder
// reads them, and each is checked as run() checks what the decoder hands it. A token of any other
// form (a reference, a "]", a comment, a processing instruction, CDATA, a tag with a byte outside
// printable ASCII, anything the tag checks find out of form) is left where it stands and the
// decoder reads it from there. So a token read here is one the decoder takes just as it stands:
// the same bytes, the same checks, the same outcome.

type fastToken uint8

const (
	fastNone fastToken = iota
	fastStart
	fastEnd
	fastText
)

// A token longer than this is left to the decoder, so that one that runs over many chunks is
// not looked at again for each of them.
const maxFastToken = 1 << 20

// fastTokens reads tokens from the window until one is not of ordinary form or the part ends,
// and gives the first fault of the checks. REQUIRES: the decoder has handed out every byte it
// read (it holds none read ahead) and owes no end of an empty-element tag.
func (p *xmlParser) fastTokens() error {
	s := p.src
	for len(p.open) != 0 {
		end, kind := p.fastTokenEnd()
		if kind == fastNone {
			return nil
		}
		start, offset := s.pos, s.winOff+int64(s.pos)
		raw := s.win[start:end]
		var name []byte
		switch kind {
		case fastStart:
			var bad int
			if name, p.attrs, bad = scanStartTag(raw, p.attrs[:0]); bad >= 0 {
				return nil
			}
		case fastEnd:
			if endTagFault(raw) >= 0 ||
				!bytes.Equal(raw[2:endTagNameEnd(raw)], p.names[p.nameStart(len(p.open)-1):]) {
				return nil
			}
		}
		s.pos = end
		p.skipped += int64(end - start)
		var err error
		switch kind {
		case fastStart:
			err = p.startScanned(raw, name, p.attrs, offset)
			if err == nil && raw[len(raw)-2] == '/' {
				err = p.closeElement()
			}
		case fastEnd:
			err = p.endElement(raw, offset)
		case fastText:
			err = p.text(raw, offset)
		}
		if err != nil {
			return err
		}
	}
	return nil
}

// fastTokenEnd finds the token of ordinary form that starts at the window's next byte, reading
// on as far as it goes: the index just past it in the window, and its kind; or fastNone.
func (p *xmlParser) fastTokenEnd() (int, fastToken) {
	s := p.src
	s.keep = s.winOff + int64(s.pos)
	for {
		end, kind, complete := ordinaryToken(s.win[s.pos:])
		switch {
		case kind == fastNone:
			return -1, fastNone
		case complete:
			return s.pos + end, kind
		case len(s.win)-s.pos > maxFastToken || s.fill() != nil:
			return -1, fastNone
		}
	}
}

// ordinaryToken reads the token at the start of b: its length and kind when b holds all of it
// (complete), the kind it may be when b ends first, or fastNone when it is of another form.
func ordinaryToken(b []byte) (end int, kind fastToken, complete bool) {
	switch {
	case len(b) == 0:
		return 0, fastText, false
	case b[0] != '<':
		return ordinaryText(b)
	case len(b) < 2:
		return 0, fastStart, false
	case b[1] == '/':
		kind = fastEnd
	case 'a' <= b[1] && b[1] <= 'z' || 'A' <= b[1] && b[1] <= 'Z' || b[1] == '_':
		kind = fastStart
	default:
		return 0, fastNone, false
	}
	var quote byte
	for i := 1; i < len(b); i++ {
		c := b[i]
		switch {
		case !ordinaryTagByte(c):
			return 0, fastNone, false
		case quote != 0:
			if c == quote {
				quote = 0
			}
		case c == '"' || c == '\'':
			if kind == fastEnd {
				return 0, fastNone, false
			}
			quote = c
		case c == '>':
			return i + 1, kind, true
		}
	}
	return 0, kind, false
}

// Printable ASCII and the three white-space controls, but for the bytes that start markup or a
// reference, and "]" (of "]]>", which the decoder refuses wherever it stands).
func ordinaryTagByte(c byte) bool {
	return 0x20 <= c && c < 0x7F && c != '<' && c != '&' && c != ']' ||
		c == '\t' || c == '\n' || c == '\r'
}

// ordinaryText reads text up to the next '<': XML characters in UTF-8 without references or "]".
func ordinaryText(b []byte) (end int, kind fastToken, complete bool) {
	for i := 0; i < len(b); {
		c := b[i]
		switch {
		case c == '<':
			return i, fastText, true
		case c < utf8.RuneSelf:
			if !ordinaryTagByte(c) {
				return 0, fastNone, false
			}
			i++
		case !utf8.FullRune(b[i:]):
			return 0, fastText, false
		default:
			r, size := utf8.DecodeRune(b[i:])
			if r == utf8.RuneError && size <= 1 || !isXMLChar(r) {
				return 0, fastNone, false
			}
			i += size
		}
	}
	return 0, fastText, false
}
