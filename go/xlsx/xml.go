package xlsx

import (
	"bytes"
	"encoding/xml"
	"errors"
	"io"
	"strings"
	"unicode/utf8"
)

const (
	xmlNamespace   = "http://www.w3.org/XML/1998/namespace"
	xmlnsNamespace = "http://www.w3.org/2000/xmlns/"
)

// elementHandler sees the elements of a part by their local name, whatever their prefix or
// namespace; start may stop the parse with a fault of its own.
type elementHandler interface {
	start(local string, attrs attrSet) error
	end()
}

// One attribute of a start tag, as written.
type attribute struct {
	prefix, local []byte
	raw           []byte // the value between its quotes, references unresolved
	uri           string // the namespace of a prefixed attribute
	declaration   bool   // xmlns or xmlns:prefix, which is no attribute to the handler
	at            int    // index of the name in the tag
}

type attrSet []attribute

// The value of the attribute with this name and no namespace.
func (a attrSet) find(local string) (string, bool) {
	for i := range a {
		if !a[i].declaration && len(a[i].prefix) == 0 && string(a[i].local) == local {
			return attrValue(a[i].raw), true
		}
	}
	return "", false
}

// The value of the attribute `local` in a namespace whose name ends with `suffix`.
func (a attrSet) findNamespaced(suffix, local string) (string, bool) {
	for i := range a {
		if !a[i].declaration && len(a[i].prefix) != 0 && string(a[i].local) == local &&
			strings.HasSuffix(a[i].uri, suffix) {
			return attrValue(a[i].raw), true
		}
	}
	return "", false
}

func (a attrSet) value(local string) string {
	v, _ := a.find(local)
	return v
}

type openElement struct {
	nameEnd  int // end of its qualified name (as written) in xmlParser.names
	bindings int // namespace bindings it declared
}

type binding struct {
	prefix string // "" for the default namespace
	uri    string
}

// xmlParser reads one part with encoding/xml and holds it to the rules of the reader this package
// follows (expat, namespace-aware) where the decoder is more lenient: one root element, matching
// end tags, namespace prefixes bound, no attribute twice, no document type declaration,
// character references to XML characters only, attribute values normalized.
type xmlParser struct {
	src      *xmlSource
	dec      *xml.Decoder
	handler  elementHandler
	open     []openElement
	names    []byte // the names of the open elements, one after the other
	bindings []binding
	rootSeen bool
	attrs    attrSet
	fast     bool  // whether fastTokens reads what it can
	skipped  int64 // bytes read by fastTokens, which the decoder never saw
}

// The offset in the part of the next byte the decoder reads.
func (p *xmlParser) offset() int64 { return p.dec.InputOffset() + p.skipped }

// parseXML reads the part whose chunks `next` gives, to its end unless a fault comes first.
func parseXML(next func() ([]byte, error), handler elementHandler) error {
	return parseXMLTokens(next, handler, true)
}

// parseXMLTokens is parseXML, with the fast token reader (xml_fast_tokens.go) or the decoder
// alone.
func parseXMLTokens(next func() ([]byte, error), handler elementHandler, fast bool) error {
	src := &xmlSource{next: next}
	if err := src.prepareStart(); err != nil {
		return err
	}
	dec := xml.NewDecoder(src)
	dec.Strict = true
	dec.CharsetReader = func(string, io.Reader) (io.Reader, error) { return nil, errUnknownCharset }
	p := &xmlParser{src: src, dec: dec, handler: handler, fast: fast,
		bindings: []binding{{prefix: "xml", uri: xmlNamespace}}}
	return p.run()
}

func (p *xmlParser) run() error {
	owesEnd := false // the decoder read an empty-element tag and has yet to hand out its end
	for {
		if p.fast && !owesEnd && p.offset() == p.src.winOff+int64(p.src.pos) {
			if err := p.fastTokens(); err != nil {
				return err
			}
		}
		start := p.offset()
		p.src.keep = start
		tok, err := p.dec.RawToken()
		if err != nil {
			if err == io.EOF {
				if !p.rootSeen || len(p.open) != 0 {
					return syntaxError(p.src.lineAt(p.offset()), xmlNoElement)
				}
				return nil
			}
			return p.decoderFault(err, start)
		}
		if len(p.src.hidden) != 0 {
			p.src.restore(p.offset())
		}
		raw := p.src.bytes(start, p.offset())
		owesEnd = false
		switch t := tok.(type) {
		case xml.StartElement:
			err = p.startElement(raw, start)
			owesEnd = bytes.HasSuffix(raw, []byte("/>"))
		case xml.EndElement:
			err = p.endElement(raw, start)
		case xml.CharData:
			err = p.text(raw, start)
		case xml.Comment:
			if at := commentFault(raw); at >= 0 {
				err = p.fault(start+int64(at), xmlInvalidToken)
			}
		case xml.ProcInst:
			err = p.procInst(raw, start, t.Target)
		case xml.Directive:
			err = p.directive(start)
		}
		if err != nil {
			return err
		}
	}
}

func (p *xmlParser) fault(offset int64, text string) error {
	return syntaxError(p.src.lineAt(offset), text)
}

// decoderFault words a fault the decoder found.
func (p *xmlParser) decoderFault(err error, start int64) error {
	var syntax *xml.SyntaxError
	if !errors.As(err, &syntax) {
		if errors.Is(err, errUnknownCharset) || strings.HasPrefix(err.Error(), "xml: ") {
			// The decoder's own reading of a declaration that is not at the start.
			return p.fault(start, xmlMisplacedDecl)
		}
		// The archive's fault, or the end of a document in UTF-16 cut inside a character: the
		// bytes before it were parsed first.
		raw := p.src.bytes(start, p.src.winOff+int64(p.src.pos))
		if fault := p.partialTokenFault(raw, start); fault != nil {
			return fault
		}
		return err
	}
	if at, ok := p.src.partialCharAtEnd(); ok {
		return p.fault(at, "partial character")
	}
	msg := syntax.Msg
	if msg == "invalid UTF-8" && p.src.cutByFault() {
		// The decoder judges the text it holds when the archive fails, and the last character
		// of it is cut short; the reader this package follows waits for the rest of the
		// character, and so meets the archive's fault first.
		raw := p.src.bytes(start, p.src.winOff+int64(p.src.pos))
		if fault := p.partialTokenFault(raw, start); fault != nil {
			return fault
		}
		return p.src.err
	}
	if (strings.HasPrefix(msg, "illegal character code ") || strings.HasPrefix(msg, "invalid character entity ")) &&
		p.src.startTagAt(start) {
		// A value that names no character or entity is found after the tag's form is checked,
		// as far as its end.
		p.src.readTag(start)
	}
	// Up to the last byte handed to the decoder, which may have read one byte past its fault.
	raw := p.src.bytes(start, p.src.winOff+int64(p.src.pos))
	if fault := p.partialTokenFault(raw, start); fault != nil {
		return fault
	}
	at := p.offset() - 1
	if at < start {
		at = start
	}
	if strings.HasPrefix(msg, "illegal character code ") || msg == "invalid UTF-8" {
		// The decoder checks text after resolving it: find what was written.
		at, text := firstBadChar(p.src.bytes(start, p.offset()))
		return p.fault(start+int64(at), text)
	}
	switch {
	case msg == "unexpected EOF":
		return p.fault(start, xmlUnclosed)
	case msg == "unexpected EOF in CDATA section":
		return p.fault(p.src.winOff+int64(len(p.src.win)), "unclosed CDATA section")
	case strings.HasPrefix(msg, "invalid character entity "):
		ref := strings.TrimPrefix(msg, "invalid character entity ")
		switch {
		case strings.HasSuffix(ref, " (no semicolon)"):
		case strings.HasPrefix(ref, "&#x") && len(ref) > 4, strings.HasPrefix(ref, "&#") && !strings.HasPrefix(ref, "&#x") && len(ref) > 3:
			return p.fault(at, xmlBadCharRef)
		case !strings.HasPrefix(ref, "&#") && isEntityName([]byte(ref[1:len(ref)-1])):
			return p.fault(at, "undefined entity")
		}
	}
	return p.fault(at, xmlInvalidToken)
}

// withoutCutChar leaves out the last bytes when they start a character that they do not finish:
// the rest of it was not read.
func withoutCutChar(b []byte) []byte {
	for back := 1; back <= 3 && back <= len(b); back++ {
		if c := b[len(b)-back]; c >= 0xC0 {
			if !utf8.FullRune(b[len(b)-back:]) {
				return b[:len(b)-back]
			}
			break
		} else if c < 0x80 {
			break
		}
	}
	return b
}

func isEntityName(name []byte) bool {
	end, ok := nameEnd(name, 0)
	return ok && len(name) > 0 && end == len(name) && charsFault(name, 0) < 0 &&
		bytes.IndexByte(name, ':') < 0
}

// partialTokenFault judges the bytes of the token the decoder refused, as far as it read them,
// for a fault that the reader this package follows finds first.
func (p *xmlParser) partialTokenFault(raw []byte, start int64) error {
	raw = withoutCutChar(raw)
	outside := len(p.open) == 0
	at := -1
	switch {
	case len(raw) == 0:
	case raw[0] != '<':
		if outside {
			return p.outsideText(raw, start)
		}
		at = charsFault(raw, 0)
	case bytes.HasPrefix(raw, []byte("<?")):
		at = piFault(raw)
	case bytes.HasPrefix(raw, []byte("<!--")):
		at = commentFault(raw)
	case bytes.HasPrefix(raw, []byte("<![CDATA[")) && !outside:
		at = charsFault(raw, 9)
	case bytes.HasPrefix(raw, []byte("<!")) && !outside:
		at = max(commonPrefix(raw, "<!--"), commonPrefix(raw, "<![CDATA["))
		if at == len(raw) {
			at = -1
		}
	case bytes.HasPrefix(raw, []byte("<!")):
		keyword, bad := declKeyword(raw)
		switch {
		case bad >= 0:
			at = bad
		case outside && keyword == "DOCTYPE" && !p.rootSeen && bytes.IndexByte(raw, '[') >= 0:
			return p.doctype(raw, start)
		case outside && keyword != "" && keyword != "DOCTYPE":
			return p.outsideToken(start)
		}
	case bytes.HasPrefix(raw, []byte("</")):
		at = endTagFault(raw)
	default:
		if outside && p.rootSeen {
			return p.fault(start, xmlJunk)
		}
		_, _, at = scanStartTag(raw, p.attrs[:0])
	}
	if at >= 0 {
		return p.fault(start+int64(at), xmlInvalidToken)
	}
	return nil
}

func isXMLSpace(c byte) bool { return c == ' ' || c == '\t' || c == '\n' || c == '\r' }

// splitName splits a qualified name that has been checked.
func splitName(name []byte) (prefix, local []byte) {
	if i := bytes.IndexByte(name, ':'); i >= 0 {
		return name[:i], name[i+1:]
	}
	return nil, name
}

func (p *xmlParser) lookup(prefix []byte) (string, bool) {
	for i := len(p.bindings) - 1; i >= 0; i-- {
		if p.bindings[i].prefix == string(prefix) {
			return p.bindings[i].uri, p.bindings[i].uri != "" || len(prefix) == 0
		}
	}
	return "", false
}

func (p *xmlParser) startElement(raw []byte, start int64) error {
	if p.rootSeen && len(p.open) == 0 {
		return p.fault(start, xmlJunk)
	}
	name, attrs, bad := scanStartTag(raw, p.attrs[:0])
	p.attrs = attrs
	if bad >= 0 {
		return p.fault(start+int64(bad), xmlInvalidToken)
	}
	return p.startScanned(raw, name, attrs, start)
}

// startScanned goes on with the start tag `raw`, whose form scanStartTag found good.
func (p *xmlParser) startScanned(raw, name []byte, attrs attrSet, start int64) error {
	prefix, local := splitName(name)
	for i := range attrs {
		a := &attrs[i] // the scan leaves the qualified name in local
		a.prefix, a.local = splitName(a.local)
	}
	declared := 0
	for i := range attrs {
		a := &attrs[i]
		for j := 0; j < i; j++ {
			if bytes.Equal(attrs[j].prefix, a.prefix) && bytes.Equal(attrs[j].local, a.local) {
				return p.fault(start+int64(a.at), "duplicate attribute")
			}
		}
		if at := badCharRef(a.raw); at >= 0 {
			return p.fault(start+int64(rawOffset(raw, a.raw)+at), xmlBadCharRef)
		}
		isDefault := len(a.prefix) == 0 && string(a.local) == "xmlns"
		if !isDefault && string(a.prefix) != "xmlns" {
			continue
		}
		a.declaration = true
		b := binding{uri: attrValue(a.raw)}
		if !isDefault {
			b.prefix = string(a.local)
		}
		if text := checkBinding(b, isDefault); text != "" {
			return p.fault(start, text)
		}
		p.bindings = append(p.bindings, b)
		declared++
	}
	p.names = append(p.names, name...)
	p.open = append(p.open, openElement{nameEnd: len(p.names), bindings: declared})
	p.rootSeen = true
	for i := range attrs {
		a := &attrs[i]
		if a.declaration || len(a.prefix) == 0 {
			continue
		}
		uri, ok := p.lookup(a.prefix)
		if !ok {
			return p.fault(start, "unbound prefix")
		}
		a.uri = uri
		for j := 0; j < i; j++ {
			if !attrs[j].declaration && len(attrs[j].prefix) != 0 && attrs[j].uri == uri &&
				bytes.Equal(attrs[j].local, a.local) {
				return p.fault(start, "duplicate attribute")
			}
		}
	}
	if len(prefix) != 0 {
		if _, ok := p.lookup(prefix); !ok {
			return p.fault(start, "unbound prefix")
		}
	}
	return p.handler.start(string(local), attrs)
}

// checkBinding gives the fault of a namespace declaration, or "".
func checkBinding(b binding, isDefault bool) string {
	if b.uri == "" && !isDefault {
		return "must not undeclare prefix"
	}
	if b.prefix == "xmlns" {
		return "reserved prefix (xmlns) must not be declared or undeclared"
	}
	mustBeXML := b.prefix == "xml"
	isXML := b.uri == xmlNamespace
	if mustBeXML != isXML {
		if mustBeXML {
			return "reserved prefix (xml) must not be undeclared or bound to another namespace name"
		}
		return "prefix must not be bound to one of the reserved namespace names"
	}
	if !mustBeXML && b.uri == xmlnsNamespace {
		return "prefix must not be bound to one of the reserved namespace names"
	}
	return ""
}

func rawOffset(outer, inner []byte) int {
	if len(inner) == 0 {
		return 0
	}
	return cap(outer) - cap(inner)
}

func (p *xmlParser) endElement(raw []byte, start int64) error {
	if len(raw) == 0 { // the end of an empty-element tag
		return p.closeElement()
	}
	if at := endTagFault(raw); at >= 0 {
		return p.fault(start+int64(at), xmlInvalidToken)
	}
	if len(p.open) == 0 {
		return p.fault(start+1, xmlInvalidToken)
	}
	if !bytes.Equal(raw[2:endTagNameEnd(raw)], p.names[p.nameStart(len(p.open)-1):]) {
		return p.fault(start, "mismatched tag")
	}
	return p.closeElement()
}

func (p *xmlParser) closeElement() error {
	top := p.open[len(p.open)-1]
	p.names = p.names[:p.nameStart(len(p.open)-1)]
	p.open = p.open[:len(p.open)-1]
	p.bindings = p.bindings[:len(p.bindings)-top.bindings]
	p.handler.end()
	return nil
}

func (p *xmlParser) nameStart(i int) int {
	if i == 0 {
		return 0
	}
	return p.open[i-1].nameEnd
}

func (p *xmlParser) text(raw []byte, start int64) error {
	cdata := bytes.HasPrefix(raw, []byte("<![CDATA["))
	if len(p.open) == 0 {
		if cdata {
			return p.outsideToken(start)
		}
		return p.outsideText(raw, start)
	}
	if !cdata {
		if at := badCharRef(raw); at >= 0 {
			return p.fault(start+int64(at), xmlBadCharRef)
		}
		if at := bytes.Index(raw, []byte("]]>")); at >= 0 {
			return p.fault(start+int64(at), xmlInvalidToken)
		}
	}
	return nil
}

func (p *xmlParser) procInst(raw []byte, start int64, target string) error {
	if at := piFault(raw); at >= 0 {
		return p.fault(start+int64(at), xmlInvalidToken)
	}
	if target == "xml" {
		if p.rootSeen && len(p.open) == 0 {
			return p.fault(start, xmlJunk)
		}
		return p.fault(start, xmlMisplacedDecl)
	}
	return nil
}

// outsideToken refuses a token outside the root element that may not stand there.
func (p *xmlParser) outsideToken(at int64) error {
	if p.rootSeen {
		return p.fault(at, xmlJunk)
	}
	return p.fault(at, "syntax error")
}

// outsideText checks text outside the root element: white space only.
func (p *xmlParser) outsideText(raw []byte, start int64) error {
	more := p.offset() < p.src.winOff+int64(p.src.pos)
	at, isToken := outsideTextFault(raw, more)
	switch {
	case at < 0:
		return nil
	case isToken && (raw[at] == '"' || raw[at] == '\'') && bytes.IndexByte(raw[at+1:], raw[at]) < 0 &&
		!p.src.findAhead(raw[at]):
		// A literal that nothing closes.
		return p.fault(start+int64(at), xmlUnclosed)
	case isToken:
		return p.outsideToken(start + int64(at))
	}
	return p.fault(start+int64(at), xmlInvalidToken)
}

func (p *xmlParser) directive(start int64) error {
	raw := p.src.bytes(start, p.offset())
	keyword, bad := declKeyword(raw)
	switch {
	case bad >= 0:
		return p.fault(start+int64(bad), xmlInvalidToken)
	case len(p.open) != 0:
		return p.fault(start, xmlInvalidToken)
	case p.rootSeen:
		return p.fault(start, xmlJunk)
	case keyword != "DOCTYPE":
		return p.fault(start, "syntax error")
	}
	return p.doctype(raw, start)
}

func commonPrefix(b []byte, s string) int {
	i := 0
	for i < len(b) && i < len(s) && b[i] == s[i] {
		i++
	}
	return i
}

func max(a, b int) int {
	if a > b {
		return a
	}
	return b
}

// declKeyword reads the keyword of a declaration ("<!DOCTYPE x>"): letters up to white space,
// or bad >= 0, the index of what breaks it.
func declKeyword(raw []byte) (keyword string, bad int) {
	i := 2
	for i < len(raw) && ('A' <= raw[i] && raw[i] <= 'Z' || 'a' <= raw[i] && raw[i] <= 'z') {
		i++
	}
	switch {
	case i == len(raw):
		return "", -1
	case i == 2 && raw[i] == '[':
		return "[", -1
	case i == 2 || !isXMLSpace(raw[i]) && raw[i] != '%':
		return "", i
	}
	return string(raw[2:i]), -1
}

// doctype refuses a document type declaration: workbook parts never carry one, and one is the
// only way to define entities. It is refused where its name (and external id) end: at the
// internal subset, else at its end.
func (p *xmlParser) doctype(raw []byte, start int64) error {
	at, _ := outsideQuotes(raw, '[')
	if at < 0 {
		at = len(raw) - 1
	}
	return p.fault(start+int64(at), "document type declaration not allowed")
}

func isXMLChar(r rune) bool {
	return r == 0x9 || r == 0xA || r == 0xD || r >= 0x20 && r <= 0xD7FF ||
		r >= 0xE000 && r <= 0xFFFD || r >= 0x10000 && r <= 0x10FFFF
}

// firstBadChar finds the first character that is not an XML character, written as such or as a
// reference, in the bytes of a token; the fault's text goes with it.
func firstBadChar(b []byte) (int, string) {
	for i := 0; i < len(b); {
		if b[i] == '&' && i+1 < len(b) && b[i+1] == '#' {
			if end := bytes.IndexByte(b[i:], ';'); end > 0 {
				if _, ok := charRef(b[i+1 : i+end]); !ok {
					return i, xmlBadCharRef
				}
			}
		}
		r, size := utf8.DecodeRune(b[i:])
		if r == utf8.RuneError && size <= 1 || !isXMLChar(r) {
			return i, xmlInvalidToken
		}
		i += size
	}
	return len(b), xmlInvalidToken
}

// badCharRef gives the index of the first character reference in text or an attribute value (as
// written) that names no XML character, or -1.
func badCharRef(raw []byte) int {
	from := 0
	for {
		i := bytes.Index(raw[from:], []byte("&#"))
		if i < 0 {
			return -1
		}
		i += from
		end := bytes.IndexByte(raw[i:], ';')
		if end < 0 {
			return -1
		}
		if _, ok := charRef(raw[i+1 : i+end]); !ok {
			return i
		}
		from = i + end
	}
}

// charRef reads "#65" or "#x41" (the decoder has checked its form).
func charRef(ref []byte) (rune, bool) {
	digits, base := ref[1:], rune(10)
	if len(digits) > 0 && digits[0] == 'x' {
		digits, base = digits[1:], 16
	}
	if len(digits) == 0 {
		return 0, false
	}
	var n rune
	for _, c := range digits {
		var d rune
		switch {
		case '0' <= c && c <= '9':
			d = rune(c - '0')
		case base == 16 && 'a' <= c && c <= 'f':
			d = rune(c-'a') + 10
		case base == 16 && 'A' <= c && c <= 'F':
			d = rune(c-'A') + 10
		default:
			return 0, false
		}
		n = n*base + d
		if n > 0x10FFFF {
			return 0, false
		}
	}
	return n, isXMLChar(n)
}

// attrValue is an attribute value as the reader this package follows gives it: references
// resolved, and each tab, line feed, carriage return or pair of the last two written as such
// read as one space.
func attrValue(raw []byte) string {
	if bytes.IndexAny(raw, "&\t\n\r") < 0 {
		return string(raw)
	}
	out := make([]byte, 0, len(raw))
	for i := 0; i < len(raw); i++ {
		switch c := raw[i]; c {
		case '&':
			end := bytes.IndexByte(raw[i:], ';')
			ref := raw[i+1 : i+end]
			i += end
			switch string(ref) {
			case "amp":
				out = append(out, '&')
			case "lt":
				out = append(out, '<')
			case "gt":
				out = append(out, '>')
			case "quot":
				out = append(out, '"')
			case "apos":
				out = append(out, '\'')
			default:
				r, _ := charRef(ref)
				out = utf8.AppendRune(out, r)
			}
		case '\t', '\n':
			out = append(out, ' ')
		case '\r':
			out = append(out, ' ')
			if i+1 < len(raw) && raw[i+1] == '\n' {
				i++
			}
		default:
			out = append(out, c)
		}
	}
	return string(out)
}
