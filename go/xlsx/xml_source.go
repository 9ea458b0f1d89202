package xlsx

import (
	"bytes"
	"errors"
	"io"
	"unicode/utf8"
)

// xmlSource hands the bytes of one part to the XML decoder, one at a time, and keeps them from a
// mark on, so that the bytes of each token can be looked at again: the decoder does not say
// everything the reader this package follows checks (attribute values as written, where a
// character reference stands, what lies between attributes).
type xmlSource struct {
	next   func() ([]byte, error) // the part's next chunk; io.EOF at its end
	win    []byte                 // bytes from the mark on; win[0] is at offset winOff
	winOff int64
	pos    int     // index in win of the next byte to hand out
	keep   int64   // offset of the first byte that must stay in win
	breaks int     // line breaks before winOff
	lastCR bool    // the byte before winOff is a carriage return
	err    error   // what ended the chunks: io.EOF or a fault
	hidden []int64 // offsets of the '>' of "]]>" in attribute values, hidden from the decoder
	// Turns the bytes of a document in a one-byte encoding other than UTF-8 into UTF-8.
	transcode func([]byte) []byte
	unitCut   func() bool // whether the last bytes transcoded are part of a character
}

func (s *xmlSource) ReadByte() (byte, error) {
	if s.pos < len(s.win) {
		b := s.win[s.pos]
		s.pos++
		return b, nil
	}
	if err := s.fill(); err != nil {
		return 0, err
	}
	b := s.win[s.pos]
	s.pos++
	return b, nil
}

// Read is there for the decoder, which asks for an io.Reader when a document switches encodings;
// this package never lets it switch.
func (s *xmlSource) Read(p []byte) (int, error) {
	if len(p) == 0 {
		return 0, nil
	}
	if s.pos >= len(s.win) {
		if err := s.fill(); err != nil {
			return 0, err
		}
	}
	n := copy(p, s.win[s.pos:])
	s.pos += n
	return n, nil
}

// fill appends the next chunk to the window, first dropping the bytes before the mark.
func (s *xmlSource) fill() error {
	for {
		if s.err != nil {
			return s.err
		}
		chunk, err := s.next()
		if err == io.EOF && s.unitCut != nil && s.unitCut() {
			// A document in UTF-16 that ends inside a unit or a pair of them.
			err = syntaxError(s.lineAt(s.winOff+int64(len(s.win))), xmlUnclosed)
		}
		if err != nil {
			s.err = err
			return err
		}
		if len(chunk) == 0 {
			continue
		}
		if s.transcode != nil {
			// A chunk of one byte of UTF-16 gives no character yet.
			if chunk = s.transcode(chunk); len(chunk) == 0 {
				continue
			}
		}
		s.drop()
		from := len(s.win)
		s.win = append(s.win, chunk...)
		s.hideCDATAEnds(from)
		return nil
	}
}

func (s *xmlSource) drop() {
	n := int(s.keep - s.winOff)
	if n > s.pos {
		n = s.pos
	}
	if n <= 0 {
		return
	}
	s.breaks += lineBreaks(s.win[:n], s.lastCR)
	s.lastCR = s.win[n-1] == '\r'
	s.win = s.win[:copy(s.win, s.win[n:])]
	s.winOff += int64(n)
	s.pos -= n
}

// The decoder refuses "]]>" in attribute values, where XML allows it. Each one in the bytes
// appended to the window from `from` on that stands in a quoted value of a start tag has its '>'
// written as hiddenGT, which the decoder takes, until the token is read and restore puts it back.
func (s *xmlSource) hideCDATAEnds(from int) {
	if from -= 2; from < 0 {
		from = 0
	}
	for {
		i := bytes.Index(s.win[from:], []byte("]]>"))
		if i < 0 {
			return
		}
		at := from + i
		from = at + 3
		tag := bytes.LastIndexByte(s.win[:at], '<')
		if tag < 0 || tag+1 >= at || !isNameStart(s.win[tag+1]) {
			continue
		}
		if end, quote := outsideQuotes(s.win[tag+1:at], '>'); end < 0 && quote != 0 {
			s.win[at+2] = hiddenGT
			s.hidden = append(s.hidden, s.winOff+int64(at+2))
		}
	}
}

const hiddenGT = 0x7F

func isNameStart(c byte) bool {
	return 'a' <= c && c <= 'z' || 'A' <= c && c <= 'Z' || c == '_' || c == ':' || c >= 0x80
}

// restore puts back the '>' of each "]]>" hidden in the bytes before offset `to`.
func (s *xmlSource) restore(to int64) {
	kept := s.hidden[:0]
	for _, at := range s.hidden {
		if at < to {
			s.win[at-s.winOff] = '>'
		} else {
			kept = append(kept, at)
		}
	}
	s.hidden = kept
}

// partialCharAtEnd tells whether the document ends inside a character: the last bytes start a
// UTF-8 sequence that they do not complete. It gives their offset.
func (s *xmlSource) partialCharAtEnd() (int64, bool) {
	if s.err != io.EOF || s.pos < len(s.win) {
		return 0, false
	}
	for back := 1; back <= 3 && back <= len(s.win); back++ {
		c := s.win[len(s.win)-back]
		if c < 0xC0 {
			continue // ASCII, or a continuation byte
		}
		need := 2
		switch {
		case c >= 0xF0:
			need = 4
		case c >= 0xE0:
			need = 3
		}
		return s.winOff + int64(len(s.win)-back), back < need
	}
	return 0, false
}

// cutByFault tells whether the chunks ended with the archive's fault (not the part's end) in the
// middle of a character: the window's last bytes start one and do not finish it.
func (s *xmlSource) cutByFault() bool {
	var syntax *xmlSyntaxError
	if s.err == nil || s.err == io.EOF || errors.As(s.err, &syntax) || s.pos != len(s.win) {
		return false
	}
	return len(withoutCutChar(s.win)) < len(s.win)
}

// findAhead tells whether byte b comes in the rest of the document, reading on for it (a few
// megabytes at most, and past them it is taken to come); for after the part is known to be
// refused.
func (s *xmlSource) findAhead(b byte) bool {
	from := s.winOff + int64(s.pos)
	for {
		if bytes.IndexByte(s.win[from-s.winOff:], b) >= 0 || len(s.win) > 4<<20 {
			return true
		}
		from = s.winOff + int64(len(s.win))
		if s.fill() != nil {
			return false
		}
	}
}

// startTagAt tells whether a start tag begins at `offset`.
func (s *xmlSource) startTagAt(offset int64) bool {
	i := int(offset - s.winOff)
	return i+1 < len(s.win) && s.win[i] == '<' && isNameStartByte(s.win[i+1])
}

// readTag reads on to the end of the tag that begins at `offset` (its '>' outside quotes), or
// as far as the bytes go; for after the decoder has given up.
func (s *xmlSource) readTag(offset int64) {
	var quote byte
	for at := offset + 1; ; at++ {
		if at-s.winOff >= int64(len(s.win)) {
			s.pos = len(s.win)
			if s.fill() != nil { // which may drop the bytes before the token
				return
			}
		}
		i := int(at - s.winOff)
		c := s.win[i]
		switch {
		case quote != 0:
			if c == quote {
				quote = 0
			}
		case c == '"' || c == '\'':
			quote = c
		case c == '>':
			s.pos = i + 1
			return
		}
	}
}

// fillTo reads until the window holds at least n bytes from its start, or the chunks end.
func (s *xmlSource) fillTo(n int) error {
	for len(s.win) < n {
		if err := s.fill(); err != nil {
			return err
		}
	}
	return nil
}

// The bytes at offsets [from, to), which must lie in the window.
func (s *xmlSource) bytes(from, to int64) []byte {
	return s.win[from-s.winOff : to-s.winOff]
}

// The one-based line of the byte at `offset` (in the window, or just past it), counting a
// carriage return, a line feed and the pair of them as one line break each.
func (s *xmlSource) lineAt(offset int64) int {
	n := int(offset - s.winOff)
	if n > len(s.win) {
		n = len(s.win)
	}
	if n < 0 {
		n = 0
	}
	return 1 + s.breaks + lineBreaks(s.win[:n], s.lastCR)
}

func lineBreaks(b []byte, afterCR bool) int {
	n := bytes.Count(b, []byte{'\n'})
	if cr := bytes.Count(b, []byte{'\r'}); cr > 0 {
		n += cr - bytes.Count(b, []byte("\r\n"))
	}
	if afterCR && len(b) > 0 && b[0] == '\n' {
		n--
	}
	return n
}

func syntaxError(line int, text string) error {
	return &xmlSyntaxError{line: line, text: text}
}

// xmlSyntaxError is a document that is not well-formed XML, in the words of the reader this
// package follows.
type xmlSyntaxError struct {
	line int
	text string
}

func (e *xmlSyntaxError) Error() string {
	return "XML syntax error on line " + itoa(e.line) + ": " + e.text
}

func itoa(n int) string {
	if n == 0 {
		return "0"
	}
	var digits [20]byte
	i := len(digits)
	for ; n > 0; n /= 10 {
		i--
		digits[i] = byte('0' + n%10)
	}
	return string(digits[i:])
}

// Texts of the faults, as the reader this package follows words them.
const (
	xmlInvalidToken  = "not well-formed (invalid token)"
	xmlNoElement     = "no element found"
	xmlUnclosed      = "unclosed token"
	xmlBadDecl       = "XML declaration not well-formed"
	xmlMisplacedDecl = "XML or text declaration not at start of entity"
	xmlJunk          = "junk after document element"
	xmlBadCharRef    = "reference to invalid character number"
)

// prepareStart looks at the start of the document: a UTF-8 byte order mark is passed over, and
// an XML declaration is checked and read here, its encoding put in place, and then hidden from
// the decoder (which has rules of its own for declarations) as spaces.
func (s *xmlSource) prepareStart() error {
	if err := s.fillTo(5); err != nil && err != io.EOF {
		return err
	}
	start := s.win
	utf16 := ""
	switch {
	case bytes.HasPrefix(start, []byte{0xFE, 0xFF}), bytes.HasPrefix(start, []byte{0, '<'}):
		utf16 = "UTF-16BE"
	case bytes.HasPrefix(start, []byte{0xFF, 0xFE}), bytes.HasPrefix(start, []byte{'<', 0}):
		utf16 = "UTF-16LE"
	}
	at := 0
	if utf16 != "" {
		if start[0] >= 0xFE {
			start = start[2:] // the byte order mark
		}
		s.transcode, s.unitCut = utf16ToUTF8(utf16 == "UTF-16BE")
		s.win = append([]byte(nil), s.transcode(start)...)
	} else if bytes.HasPrefix(start, []byte("\xEF\xBB\xBF")) {
		copy(start, "   ")
		at = 3
	}
	if err := s.fillTo(at + 6); err != nil && err != io.EOF {
		return err
	}
	if !bytes.HasPrefix(s.win[at:], []byte("<?xml")) || len(s.win) < at+6 {
		return nil
	}
	switch s.win[at+5] {
	case ' ', '\t', '\n', '\r':
	case '?':
		if len(s.win) > at+6 && s.win[at+6] != '>' {
			return nil // no declaration: the processing instruction is refused as such
		}
	default:
		return nil // a processing instruction whose target only starts with "xml"
	}
	end := -1
	for {
		if i := bytes.Index(s.win[at+5:], []byte("?>")); i >= 0 {
			end = at + 5 + i + 2
			break
		}
		if err := s.fill(); err != nil {
			if err == io.EOF {
				return nil // unclosed: the decoder says so
			}
			if bad := charsFault(s.win, at); bad >= 0 {
				return syntaxError(s.lineAt(int64(bad)), xmlInvalidToken)
			}
			return err
		}
	}
	decl := s.win[at:end]
	if bad := charsFault(decl, 0); bad >= 0 {
		return syntaxError(s.lineAt(int64(at+bad)), xmlInvalidToken)
	}
	encoding, encodingAt, bad := parseDeclaration(decl)
	if bad >= 0 {
		return syntaxError(s.lineAt(int64(at+bad)), xmlBadDecl)
	}
	var declared func([]byte) []byte // the encoding the declaration names, when not UTF-8
	if encoding != nil && utf16 != "" {
		switch name := upperASCII(encoding); name {
		case "UTF-16", utf16:
		case "UTF-8", "ISO-8859-1", "US-ASCII", "UTF-16BE", "UTF-16LE":
			return syntaxError(s.lineAt(int64(at+encodingAt)), "encoding specified in XML declaration is incorrect")
		default:
			return syntaxError(s.lineAt(int64(at+encodingAt)), "unknown encoding")
		}
	} else if encoding != nil {
		switch upperASCII(encoding) {
		case "UTF-8":
		case "ISO-8859-1":
			declared = latin1ToUTF8
		case "US-ASCII":
			declared = asciiOnly
		case "UTF-16", "UTF-16BE", "UTF-16LE":
			return syntaxError(s.lineAt(int64(at+encodingAt)), "encoding specified in XML declaration is incorrect")
		default:
			return syntaxError(s.lineAt(int64(at+encodingAt)), "unknown encoding")
		}
	}
	for i := at; i < end; i++ {
		if s.win[i] != '\n' && s.win[i] != '\r' {
			s.win[i] = ' '
		}
	}
	if declared != nil {
		s.transcode = declared
		s.win = append(s.win[:end:end], declared(s.win[end:])...)
	}
	return nil
}

// utf16ToUTF8 turns UTF-16 into UTF-8, chunk by chunk, as the reader this package follows reads
// it: a second half of a pair on its own becomes a byte that is never valid UTF-8, so that the
// decoder refuses it where it stands.
func utf16ToUTF8(bigEndian bool) (transcode func([]byte) []byte, cut func() bool) {
	var carry []byte // an odd byte, or a high surrogate waiting for its pair, from the chunk before
	cut = func() bool { return len(carry) != 0 }
	return func(chunk []byte) []byte {
		in := append(carry, chunk...)
		carry = nil
		out := make([]byte, 0, len(in)*3/2)
		for i := 0; i+1 < len(in); i += 2 {
			u := rune(in[i])<<8 | rune(in[i+1])
			if !bigEndian {
				u = rune(in[i+1])<<8 | rune(in[i])
			}
			switch {
			case u >= 0xD800 && u < 0xDC00:
				if i+3 >= len(in) {
					carry = append(carry, in[i:]...)
					return out
				}
				low := rune(in[i+2])<<8 | rune(in[i+3])
				if !bigEndian {
					low = rune(in[i+3])<<8 | rune(in[i+2])
				}
				// Whatever unit follows is taken as the pair's second half, by its low ten bits.
				out = utf8.AppendRune(out, 0x10000+(u-0xD800)<<10+low&0x3FF)
				i += 2
			case u >= 0xDC00 && u <= 0xDFFF:
				out = append(out, 0xFF)
			default:
				out = utf8.AppendRune(out, u)
			}
		}
		if len(in)%2 == 1 {
			carry = append(carry, in[len(in)-1])
		}
		return out
	}, cut
}

func upperASCII(b []byte) string {
	out := make([]byte, len(b))
	for i, c := range b {
		if 'a' <= c && c <= 'z' {
			c -= 'a' - 'A'
		}
		out[i] = c
	}
	return string(out)
}

func latin1ToUTF8(b []byte) []byte {
	high := 0
	for _, c := range b {
		if c >= 0x80 {
			high++
		}
	}
	if high == 0 {
		return b
	}
	out := make([]byte, 0, len(b)+high)
	for _, c := range b {
		out = utf8.AppendRune(out, rune(c))
	}
	return out
}

// asciiOnly turns every byte outside ASCII into one that is never valid UTF-8, so that the
// decoder refuses it where it stands.
func asciiOnly(b []byte) []byte {
	for i, c := range b {
		if c >= 0x80 {
			b[i] = 0xFF
		}
	}
	return b
}

// parseDeclaration checks an XML declaration ("<?xml" to "?>") as the reader this package
// follows does: pseudo-attributes version (required), encoding and standalone, in that order,
// each value of ASCII letters, digits, '.', '-' and '_'. It gives the encoding name (nil when
// none) and where it stands, or with bad >= 0 the index of the fault.
func parseDeclaration(decl []byte) (encoding []byte, encodingAt, bad int) {
	end := len(decl) - 2
	at := func(i int) int {
		if i >= end || decl[i] >= 0x80 {
			return -1
		}
		return int(decl[i])
	}
	isSpace := func(c int) bool { return c == ' ' || c == '\t' || c == '\n' || c == '\r' }
	// One pseudo-attribute from ptr: name < 0 when there is none left.
	pseudo := func(ptr int) (name, nameEnd, val, next int, ok bool) {
		if ptr == end {
			return -1, 0, 0, ptr, true
		}
		if !isSpace(at(ptr)) {
			return 0, 0, 0, ptr, false
		}
		for ptr++; isSpace(at(ptr)); ptr++ {
		}
		if ptr == end {
			return -1, 0, 0, ptr, true
		}
		name = ptr
		for {
			c := at(ptr)
			if c == -1 {
				return 0, 0, 0, ptr, false
			}
			if c == '=' {
				nameEnd = ptr
				break
			}
			if isSpace(c) {
				nameEnd = ptr
				for ptr++; isSpace(at(ptr)); ptr++ {
				}
				if at(ptr) != '=' {
					return 0, 0, 0, ptr, false
				}
				break
			}
			ptr++
		}
		if ptr == name {
			return 0, 0, 0, ptr, false
		}
		ptr++
		for isSpace(at(ptr)) {
			ptr++
		}
		open := at(ptr)
		if open != '"' && open != '\'' {
			return 0, 0, 0, ptr, false
		}
		ptr++
		val = ptr
		for ; ; ptr++ {
			c := at(ptr)
			if c == open {
				break
			}
			if !('a' <= c && c <= 'z' || 'A' <= c && c <= 'Z' || '0' <= c && c <= '9' || c == '.' ||
				c == '-' || c == '_') {
				return 0, 0, 0, ptr, false
			}
		}
		return name, nameEnd, val, ptr + 1, true
	}
	is := func(from, to int, word string) bool { return string(decl[from:to]) == word }

	ptr := 5
	name, nameEnd, val, next, ok := pseudo(ptr)
	if !ok {
		return nil, 0, next
	}
	if name < 0 {
		return nil, 0, ptr
	}
	ptr = next
	if !is(name, nameEnd, "version") {
		return nil, 0, name
	}
	if name, nameEnd, val, next, ok = pseudo(ptr); !ok {
		return nil, 0, next
	}
	if name < 0 {
		return nil, 0, -1
	}
	ptr = next
	if is(name, nameEnd, "encoding") {
		if c := at(val); !('a' <= c && c <= 'z' || 'A' <= c && c <= 'Z') {
			return nil, 0, val
		}
		encoding, encodingAt = decl[val:ptr-1], val
		if name, nameEnd, val, next, ok = pseudo(ptr); !ok {
			return nil, 0, next
		}
		if name < 0 {
			return encoding, encodingAt, -1
		}
		ptr = next
	}
	if !is(name, nameEnd, "standalone") {
		return nil, 0, name
	}
	if value := string(decl[val : ptr-1]); value != "yes" && value != "no" {
		return nil, 0, val
	}
	for isSpace(at(ptr)) {
		ptr++
	}
	if ptr != end {
		return nil, 0, ptr
	}
	return encoding, encodingAt, -1
}

var errUnknownCharset = errors.New("misplaced declaration")
