// Package e2e proves the whole chain: fixture workbooks -> sheetgen -> objs.go
// -> go build of a consuming program -> Start -> Cfg_GetConfig.
//
// Environment: SHEETGEN_BIN names the generator (default: build/release/sheetgen
// of this repository). The modules that objs.go needs come from where
// go/go-env.sh says (the module proxy, or local sources laid out as one).
package e2e

import (
	"os"
	"os/exec"
	"path/filepath"
	"strings"
	"testing"
)

// loaderProgram is a built consuming program and the module it was built in.
type loaderProgram struct {
	binary string
	module string
}

// repoRoot is the repository root; tests run in go/e2e.
func repoRoot(t *testing.T) string {
	t.Helper()
	root, err := filepath.Abs(filepath.Join("..", ".."))
	if err != nil {
		t.Fatal(err)
	}
	return root
}

func envOr(name, fallback string) string {
	if v := os.Getenv(name); v != "" {
		return v
	}
	return fallback
}

// buildLoaderProgram generates objs.go from books into package cfg of a fresh
// module, adds the program's own files and builds it.
func buildLoaderProgram(t *testing.T, books []book, rawFiles map[string]string) loaderProgram {
	t.Helper()
	root := repoRoot(t)
	tmp := t.TempDir()
	workbooks := filepath.Join(tmp, "workbooks")
	writeBooks(t, workbooks, books...)
	writeFiles(t, workbooks, rawFiles)

	module := filepath.Join(tmp, "prog")
	pkg := filepath.Join(module, "cfg")
	if err := os.MkdirAll(pkg, 0o755); err != nil {
		t.Fatal(err)
	}
	sheetgen := envOr("SHEETGEN_BIN", filepath.Join(root, "build", "release", "sheetgen"))
	out, err := exec.Command(sheetgen, "-readPath", workbooks, "-savePath", pkg).CombinedOutput()
	if err != nil || len(out) != 0 {
		t.Fatalf("%s: %v, output %q", sheetgen, err, out)
	}

	writeFiles(t, module, map[string]string{
		"go.mod":       realModules(t, root).goMod("loader"),
		"main.go":      programMain,
		"cfg/types.go": programTypes,
	})
	binary := filepath.Join(tmp, "loader")
	runGo(t, module, "build", "-o", binary, ".")
	return loaderProgram{binary: binary, module: module}
}

// run starts the program on a workbook directory and gives what it printed.
func (p loaderProgram) run(t *testing.T, readPath string, sheets ...string) string {
	t.Helper()
	out, err := exec.Command(p.binary, append([]string{readPath}, sheets...)...).CombinedOutput()
	if err != nil {
		t.Fatalf("loader: %v\n%s", err, out)
	}
	return string(out)
}

func runGo(t *testing.T, dir string, args ...string) {
	t.Helper()
	cmd := exec.Command("go", args...)
	cmd.Dir = dir
	if out, err := cmd.CombinedOutput(); err != nil {
		t.Fatalf("go %s: %v\n%s", strings.Join(args, " "), err, out)
	}
}

func writeFiles(t *testing.T, dir string, files map[string]string) {
	t.Helper()
	for name, content := range files {
		if err := os.WriteFile(filepath.Join(dir, name), []byte(content), 0o644); err != nil {
			t.Fatal(err)
		}
	}
}

// programMain loads the directory os.Args[1] and prints the lists kept under
// the worksheet names that follow, in Go syntax, so that types show.
const programMain = `package main

import (
	"fmt"
	"os"

	"loader/cfg"
)

func main() {
	fmt.Printf("Start: %v\n", cfg.Start(os.Args[1]))
	for _, name := range os.Args[2:] {
		fmt.Printf("%s: %#v\n", name, cfg.Cfg_GetConfig(name))
	}
}
`

// programTypes declares the custom field types of the default type list that
// the fixtures use, as a consuming program does next to objs.go.
const programTypes = `package cfg

import "fmt"

type IntSlice []int

type StringSlice []string

type IntMap map[string]int

type ItemInfo struct {
	Id  int ` + "`json:\"id\"`" + `
	Num int ` + "`json:\"num\"`" + `
}

// HmsTime is a time of day written h:m:s. Its fields are unexported, so it
// arrives intact only when assigned whole.
type HmsTime struct{ h, m, s int }

func (t *HmsTime) UnmarshalText(b []byte) error {
	_, err := fmt.Sscanf(string(b), "%d:%d:%d", &t.h, &t.m, &t.s)
	return err
}
`
