// Command go-file-proxy lays out Go module sources as a file-based module
// proxy, the layout that GOPROXY=file:///DIR reads:
//
//	go-file-proxy OUT MODULE@VERSION=SOURCE_DIR... MODULE@VERSION=mod:SOURCE_DIR...
//
// For each module it writes OUT/MODULE/@v/{list,VERSION.info,VERSION.mod,VERSION.zip}.
// A "mod:" source gives the version's .mod only: an older version that some
// go.mod requires, whose go.mod Go reads while it picks the versions to use
// but whose files it never downloads.
// The zip holds every regular file under SOURCE_DIR (symbolic links followed)
// except directories that hold a go.mod of their own (other modules), .git and
// _test.go files; the .mod is SOURCE_DIR/go.mod, or a one-line module clause
// when the source has none. It uses the standard library only, so it runs
// with GO111MODULE=off before any module can be resolved.
//
// sheetgen's scripts use it to build Go programs without a network, from the
// module sources that a machine already holds (see go/go-env.sh).
package main

import (
	"archive/zip"
	"errors"
	"fmt"
	"io"
	"os"
	"path/filepath"
	"sort"
	"strings"
	"unicode"
)

// fixedTime is the time every .info file gives: the sources carry none.
const fixedTime = "2024-01-01T00:00:00Z"

type module struct {
	path, version, dir string
	modOnly            bool
}

func main() {
	if len(os.Args) < 3 {
		fmt.Fprintln(os.Stderr, "usage: go-file-proxy OUT MODULE@VERSION=SOURCE_DIR...")
		os.Exit(2)
	}
	out := os.Args[1]
	versions := map[string][]string{}
	for _, arg := range os.Args[2:] {
		m, err := parseModule(arg)
		if err == nil {
			err = writeModule(out, m)
		}
		if err != nil {
			fmt.Fprintf(os.Stderr, "go-file-proxy: %s: %v\n", arg, err)
			os.Exit(1)
		}
		versions[m.path] = append(versions[m.path], m.version)
	}
	for path, list := range versions { // the list names every version, .mod-only ones too
		sort.Strings(list)
		dir, _ := escapePath(path)
		text := strings.Join(list, "\n") + "\n"
		if err := os.WriteFile(filepath.Join(out, dir, "@v", "list"), []byte(text), 0o644); err != nil {
			fmt.Fprintf(os.Stderr, "go-file-proxy: %v\n", err)
			os.Exit(1)
		}
	}
}

func parseModule(arg string) (module, error) {
	moduleVersion, dir, ok := strings.Cut(arg, "=")
	path, version, ok2 := strings.Cut(moduleVersion, "@")
	if !ok || !ok2 || path == "" || !strings.HasPrefix(version, "v") || dir == "" {
		return module{}, errors.New("want MODULE@VERSION=SOURCE_DIR")
	}
	modOnly := strings.HasPrefix(dir, "mod:")
	return module{path, version, strings.TrimPrefix(dir, "mod:"), modOnly}, nil
}

// escapePath writes each upper-case letter as '!' and its lower case, as
// module proxies name their folders.
func escapePath(path string) (string, error) {
	var b strings.Builder
	for _, r := range path {
		if r == '!' {
			return "", errors.New("'!' in a module path")
		}
		if unicode.IsUpper(r) {
			b.WriteRune('!')
			r = unicode.ToLower(r)
		}
		b.WriteRune(r)
	}
	return b.String(), nil
}

func writeModule(out string, m module) error {
	escaped, err := escapePath(m.path)
	if err != nil {
		return err
	}
	dir := filepath.Join(out, escaped, "@v")
	if err := os.MkdirAll(dir, 0o755); err != nil {
		return err
	}
	modText, err := os.ReadFile(filepath.Join(m.dir, "go.mod"))
	if errors.Is(err, os.ErrNotExist) {
		modText, err = []byte("module "+m.path+"\n"), nil
	}
	if err != nil {
		return err
	}
	info := fmt.Sprintf("{\"Version\":%q,\"Time\":%q}\n", m.version, fixedTime)
	base := filepath.Join(dir, m.version)
	if err := os.WriteFile(base+".info", []byte(info), 0o644); err != nil {
		return err
	}
	if err := os.WriteFile(base+".mod", modText, 0o644); err != nil || m.modOnly {
		return err
	}
	return writeZip(base+".zip", m, modText)
}

func writeZip(name string, m module, modText []byte) error {
	files, err := moduleFiles(m.dir)
	if err != nil {
		return err
	}
	f, err := os.Create(name)
	if err != nil {
		return err
	}
	zw := zip.NewWriter(f)
	prefix := m.path + "@" + m.version + "/"
	if err := addBytes(zw, prefix+"go.mod", modText); err != nil {
		return err
	}
	for _, rel := range files {
		if err := addFile(zw, prefix+rel, filepath.Join(m.dir, filepath.FromSlash(rel))); err != nil {
			return err
		}
	}
	if err := zw.Close(); err != nil {
		return err
	}
	return f.Close()
}

// moduleFiles lists the files of the module rooted at root, slash-separated
// and relative to it, go.mod left out (the zip gets the .mod text).
func moduleFiles(root string) ([]string, error) {
	var files []string
	err := walk(root, "", func(rel string) { files = append(files, rel) })
	sort.Strings(files)
	return files, err
}

func walk(root, rel string, add func(string)) error {
	entries, err := os.ReadDir(filepath.Join(root, filepath.FromSlash(rel)))
	if err != nil {
		return err
	}
	for _, e := range entries {
		child := strings.TrimPrefix(rel+"/"+e.Name(), "/")
		info, err := os.Stat(filepath.Join(root, filepath.FromSlash(child)))
		if err != nil {
			continue // a dangling link
		}
		switch {
		case info.IsDir():
			if skipDir(root, child, e.Name()) {
				continue
			}
			if err := walk(root, child, add); err != nil {
				return err
			}
		case info.Mode().IsRegular() && child != "go.mod" && !strings.HasSuffix(child, "_test.go"):
			add(child)
		}
	}
	return nil
}

func skipDir(root, rel, name string) bool {
	if name == ".git" || name == "vendor" || strings.HasPrefix(name, ".") || strings.HasPrefix(name, "_") {
		return true
	}
	_, err := os.Stat(filepath.Join(root, filepath.FromSlash(rel), "go.mod"))
	return err == nil
}

func addBytes(zw *zip.Writer, name string, data []byte) error {
	w, err := zw.Create(name)
	if err == nil {
		_, err = w.Write(data)
	}
	return err
}

func addFile(zw *zip.Writer, name, path string) error {
	in, err := os.Open(path)
	if err != nil {
		return err
	}
	defer in.Close()
	w, err := zw.Create(name)
	if err == nil {
		_, err = io.Copy(w, in)
	}
	return err
}
