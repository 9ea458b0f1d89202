package xlsx

import (
	"archive/zip"
	"bufio"
	"compress/flate"
	"errors"
	"hash"
	"hash/crc32"
	"io"
	"io/fs"
	"os"
	"strings"
	"syscall"
	"unicode/utf8"
)

const (
	errNotZip      = "zip: not a valid zip file"
	errUnsupported = "zip: unsupported compression algorithm"
	errChecksum    = "zip: checksum error"
	errEncrypted   = "zip: encrypted entries are not supported"
	errDataError   = "zip: Zlib error: data error"
	errAllParts    = "zip: parts larger than 4 GiB in all when inflated"
	errInvalid     = "zip: Invalid argument" // libzip's words for an entry placed past the file's end

	// Bounds on what one archive may inflate, so that a small hostile archive is refused in
	// bounded time: one part may inflate to 2 GiB, all parts read from one archive to 4 GiB.
	maxPartSize        = uint64(1) << 31
	maxArchiveInflated = uint64(1) << 32

	// Parts are handed to the XML parser in chunks of this size, each read whole before any of
	// it is parsed; an entry that inflates to more than it declares is refused at the chunk
	// that overruns, before that chunk is parsed.
	chunkSize = 256 * 1024

	methodStored   = 0
	methodDeflated = 8
	methodAES      = 99
	extraAES       = 0x9901
)

// The open archive: its entries by name, the first of each name in the central directory.
type archive struct {
	file     *os.File
	size     int64
	names    map[string]*zip.File
	headers  map[*zip.File]int64 // local header offsets
	inflated uint64              // bytes inflated from all entries so far
}

func openArchive(path string) (*archive, error) {
	file, err := os.Open(path)
	if err != nil {
		return nil, systemError("open", path, err)
	}
	info, err := file.Stat()
	if err != nil {
		file.Close()
		return nil, systemError("read", path, err)
	}
	if info.IsDir() {
		file.Close()
		return nil, errors.New("read " + path + ": " + strerror(syscall.EISDIR))
	}
	if info.Mode().IsRegular() && info.Size() == 0 {
		// An empty file holds no archive at all.
		file.Close()
		return nil, errors.New(errNotZip)
	}
	reader, err := zip.NewReader(file, info.Size())
	if err != nil {
		file.Close()
		var pathErr *fs.PathError
		if errors.As(err, &pathErr) {
			return nil, systemError("read", path, err)
		}
		return nil, errors.New(errNotZip)
	}
	headers, ok := readDirectory(file, info.Size(), reader.File)
	if !ok {
		file.Close()
		return nil, errors.New(errNotZip)
	}
	a := &archive{file: file, size: info.Size(), headers: headers, names: make(map[string]*zip.File, len(reader.File))}
	for _, f := range reader.File {
		// libzip refuses the whole archive when an entry claims WinZip's AES method without the
		// extra field that method needs; sheetgen words that as the method not supported.
		if f.Method == methodAES && !hasAESField(f.Extra) {
			file.Close()
			return nil, errors.New(errUnsupported)
		}
		// Names are compared byte for byte, with any NUL byte read as a space.
		name := strings.ReplaceAll(f.Name, "\x00", " ")
		if _, seen := a.names[name]; !seen {
			a.names[name] = f
		}
	}
	return a, nil
}

func (a *archive) close() { a.file.Close() }

func (a *archive) hasEntryUnder(prefix string) bool {
	for name := range a.names {
		if strings.HasPrefix(name, prefix) {
			return true
		}
	}
	return false
}

// Whether extra fields hold a well-formed AES field.
func hasAESField(extra []byte) bool {
	for len(extra) >= 4 {
		id, size := le16(extra), int(le16(extra[2:]))
		if size > len(extra)-4 {
			return false
		}
		if data := extra[4 : 4+size]; id == extraAES && size == 7 && data[2] == 'A' && data[3] == 'E' {
			return true
		}
		extra = extra[4+size:]
	}
	return false
}

// The text of a system error, as the C library words it ("No such file or directory").
func strerror(errno syscall.Errno) string {
	text := errno.Error()
	if text == "" {
		return text
	}
	return strings.ToUpper(text[:1]) + text[1:]
}

func systemError(operation, path string, err error) error {
	var errno syscall.Errno
	if errors.As(err, &errno) {
		return errors.New(operation + " " + path + ": " + strerror(errno))
	}
	return errors.New(operation + " " + path + ": " + err.Error())
}

func quoted(text string) string { return `"` + text + `"` }

// One entry opened for reading, handed out in chunks.
type entryReader struct {
	archive   *archive
	name      string
	stored    bool
	unchecked bool      // no checksum to match
	data      io.Reader // the inflated bytes
	crc       hash.Hash32
	wantCRC   uint32
	declared  uint64
	remaining uint64 // declared length not yet handed out
	produced  uint64
	chunk     []byte
	pending   error // handed out after the chunk before it
	done      bool
}

func (a *archive) openEntry(f *zip.File) (*entryReader, error) {
	// Any other method is refused, WinZip's AES (99) included, whatever libzip reads it as.
	method := f.Method
	if method != methodStored && method != methodDeflated {
		return nil, errors.New(errUnsupported)
	}
	if f.UncompressedSize64 > maxPartSize {
		return nil, errors.New("zip: part " + quoted(f.Name) + " larger than 2 GiB when inflated")
	}
	if f.Flags&1 != 0 {
		return nil, errors.New(errEncrypted)
	}
	start, err := a.dataStart(f)
	if err != nil {
		return nil, err
	}
	raw := &sectionReader{io.NewSectionReader(a.file, start, int64(f.CompressedSize64)), int64(f.CompressedSize64)}
	r := &entryReader{
		archive:   a,
		name:      strings.ReplaceAll(f.Name, "\x00", " "),
		stored:    method == methodStored,
		data:      raw,
		crc:       crc32.NewIEEE(),
		wantCRC:   f.CRC32,
		declared:  f.UncompressedSize64,
		remaining: f.UncompressedSize64,
	}
	switch {
	case f.CompressedSize64 == 0:
		// Nothing stored reads as nothing, with no checksum to match, whatever the method.
		r.data, r.unchecked = strings.NewReader(""), true
	case !r.stored:
		r.data = flate.NewReader(bufio.NewReaderSize(raw, 64*1024))
	}
	return r, nil
}

// dataStart gives where an entry's data starts: past its local header, of which only the
// lengths of the name and extra field that follow it count. As with libzip, the header's
// signature and its other fields are not checked.
func (a *archive) dataStart(f *zip.File) (int64, error) {
	header, ok := a.headers[f]
	if !ok {
		return 0, errors.New(errNotZip)
	}
	var fixed [30]byte
	if header > a.size-30 {
		return 0, errors.New(errInvalid)
	}
	if _, err := a.file.ReadAt(fixed[:], header); err != nil {
		return 0, errors.New(errNotZip)
	}
	start := header + 30 + int64(le16(fixed[26:])) + int64(le16(fixed[28:]))
	if start > a.size {
		return 0, errors.New(errInvalid)
	}
	return start, nil
}

// sectionReader reads an entry's compressed bytes; the file ending before all of them is a
// fault of its own.
type sectionReader struct {
	r    *io.SectionReader
	left int64
}

var errPremature = errors.New("zip: Premature end of file")

func (s *sectionReader) Read(p []byte) (int, error) {
	n, err := s.r.Read(p)
	s.left -= int64(n)
	if err == io.EOF && s.left > 0 {
		err = errPremature
	}
	return n, err
}

func le16(b []byte) uint16 { return uint16(b[0]) | uint16(b[1])<<8 }
func le32(b []byte) uint32 { return uint32(le16(b)) | uint32(le16(b[2:]))<<16 }
func le64(b []byte) uint64 { return uint64(le32(b)) | uint64(le32(b[4:]))<<32 }

// readDirectory reads the central directory again, for what archive/zip does not give (each
// entry's local header offset) or does not check and libzip does: a single-disk archive whose
// directory entries fill exactly the directory size declared, with well-formed extra fields,
// zip64 fields wherever a size or offset says so, and names that are UTF-8 where flagged so.
// It gives the local header offset of each entry, or false for an archive libzip refuses.
func readDirectory(r io.ReaderAt, size int64, entries []*zip.File) (map[*zip.File]int64, bool) {
	tailSize := int64(22 + 65535 + 20)
	if tailSize > size {
		tailSize = size
	}
	tail := make([]byte, tailSize)
	if _, err := r.ReadAt(tail, size-tailSize); err != nil {
		return nil, false
	}
	end := -1
	for i := len(tail) - 22; i >= 0; i-- {
		if string(tail[i:i+4]) == "PK\x05\x06" && i+22+int(le16(tail[i+20:])) <= len(tail) {
			end = i
			break
		}
	}
	if end < 0 {
		return nil, false
	}
	record := tail[end:]
	disk, directoryDisk := uint32(le16(record[4:])), uint32(le16(record[6:]))
	onDisk, count := uint64(le16(record[8:])), uint64(le16(record[10:]))
	dirSize, dirOffset := uint64(le32(record[12:])), uint64(le32(record[16:]))
	if count == 0xFFFF || dirSize == 0xFFFFFFFF || dirOffset == 0xFFFFFFFF {
		if end < 20 || string(tail[end-20:end-16]) != "PK\x06\x07" {
			return nil, false
		}
		var zip64 [56]byte
		if _, err := r.ReadAt(zip64[:], int64(le64(tail[end-12:]))); err != nil || string(zip64[:4]) != "PK\x06\x06" {
			return nil, false
		}
		disk, directoryDisk = le32(zip64[16:]), le32(zip64[20:])
		onDisk, count = le64(zip64[24:]), le64(zip64[32:])
		dirSize, dirOffset = le64(zip64[40:]), le64(zip64[48:])
	}
	if disk != 0 || directoryDisk != 0 || onDisk != count || count != uint64(len(entries)) ||
		dirSize > uint64(size) || dirOffset > uint64(size)-dirSize {
		return nil, false
	}
	dir := make([]byte, dirSize)
	if _, err := r.ReadAt(dir, int64(dirOffset)); err != nil {
		return nil, false
	}
	offsets := make(map[*zip.File]int64, len(entries))
	for _, f := range entries {
		if len(dir) < 46 || string(dir[:4]) != "PK\x01\x02" {
			return nil, false
		}
		nameLen, extraLen, commentLen := int(le16(dir[28:])), int(le16(dir[30:])), int(le16(dir[32:]))
		if len(dir) < 46+nameLen+extraLen+commentLen {
			return nil, false
		}
		name := dir[46 : 46+nameLen]
		extra := dir[46+nameLen : 46+nameLen+extraLen]
		if le16(dir[8:])&0x800 != 0 && !utf8.Valid(name) {
			return nil, false
		}
		offset, ok := headerOffset(extra, le32(dir[24:]) == 0xFFFFFFFF, le32(dir[20:]) == 0xFFFFFFFF,
			le32(dir[42:]))
		if !ok {
			return nil, false
		}
		offsets[f] = offset
		dir = dir[46+nameLen+extraLen+commentLen:]
	}
	return offsets, len(dir) == 0
}

// headerOffset checks an entry's extra fields (each its id and length, then that many bytes,
// nothing left over) and gives its local header offset, from the zip64 field when the directory
// entry's own says 0xFFFFFFFF. The zip64 field must hold each value so marked.
func headerOffset(extra []byte, sizeMarked, compressedMarked bool, offset uint32) (int64, bool) {
	var zip64 []byte
	for len(extra) > 0 {
		if len(extra) < 4 || int(le16(extra[2:])) > len(extra)-4 {
			return 0, false
		}
		size := int(le16(extra[2:]))
		if le16(extra) == 1 {
			zip64 = extra[4 : 4+size]
		}
		extra = extra[4+size:]
	}
	need := 0
	for _, marked := range []bool{sizeMarked, compressedMarked, offset == 0xFFFFFFFF} {
		if marked {
			need += 8
		}
	}
	if len(zip64) < need {
		return 0, false
	}
	if offset == 0xFFFFFFFF {
		return int64(le64(zip64[need-8:])), true
	}
	return int64(offset), true
}

// next gives the entry's next chunk; io.EOF once it ended with its declared length and checksum.
// As the reader this mirrors does, a chunk is read whole first: up to chunkSize bytes, and never
// more than one byte past the declared length, which shows an entry inflating to more.
func (r *entryReader) next() ([]byte, error) {
	if r.pending != nil {
		return nil, r.pending
	}
	if r.done {
		return nil, io.EOF
	}
	want := uint64(chunkSize)
	if r.remaining+1 < want {
		want = r.remaining + 1
	}
	if uint64(cap(r.chunk)) < want {
		r.chunk = make([]byte, want)
	}
	chunk := r.chunk[:want]
	got := 0
	var end error // what ended the fill early: io.EOF or a fault
	for got < len(chunk) {
		n, err := r.data.Read(chunk[got:])
		got += n
		if err != nil {
			end = err
			break
		}
	}
	if end != nil && end != io.EOF {
		var corrupt flate.CorruptInputError
		if errors.As(end, &corrupt) {
			// The inflater keeps nothing of a read that meets damaged data.
			r.pending = errors.New(errDataError)
			return nil, r.pending
		}
		switch {
		case end == io.ErrUnexpectedEOF && !r.stored:
			end = io.EOF // compressed data that stops short ends the entry; the checksum tells
		case end == errPremature:
			r.pending = end
		default:
			r.pending = errors.New(errNotZip)
		}
	}
	if r.pending != nil && got == 0 {
		return nil, r.pending
	}
	if uint64(got) > r.remaining {
		r.pending = errors.New("zip: part " + quoted(r.name) + " does not match its declared size")
		return nil, r.pending
	}
	r.remaining -= uint64(got)
	r.produced += uint64(got)
	r.archive.inflated += uint64(got)
	if r.archive.inflated > maxArchiveInflated {
		r.pending = errors.New(errAllParts)
		return nil, r.pending
	}
	r.crc.Write(chunk[:got])
	if end == io.EOF && r.pending == nil {
		r.done = true
		if !r.unchecked && r.crc.Sum32() != r.wantCRC {
			r.pending = errors.New(errChecksum)
		} else if r.remaining != 0 {
			if r.stored && !r.unchecked {
				r.pending = errors.New(errNotZip)
			} else {
				r.pending = errors.New("zip: part " + quoted(r.name) + " does not match its declared size")
			}
		}
	}
	if got == 0 {
		if r.pending != nil {
			return nil, r.pending
		}
		return nil, io.EOF
	}
	return chunk[:got], nil
}
