package xlsx

import (
	"fmt"
	"os"
	"path/filepath"
	"reflect"
	"runtime"
	"sort"
	"strings"
	"sync"
	"testing"
)

// Differential tests: the listing against sheetgen's own reader, as the sheetdump tool prints it,
// over every workbook at hand.

// How one workbook came out of the two readers.
type outcome string

const (
	agreed outcome = "agreed"
	// sheetgen refused it for a fault the listing does not look for.
	sharedStringCell          outcome = "refused by sheetgen for a shared-string cell"
	sharedStringCellThenFault outcome = "refused by sheetgen for a shared-string cell, by the listing for a later fault"
	sharedStringTable         outcome = "refused by sheetgen for its shared-string table"
	// Both refused a malformed part, in other words (see the package comment).
	xmlWording outcome = "both refused malformed XML in other words"
)

// judge says how the listing's result `got` stands to sheetgen's `want` for the workbook at
// path; problem is not empty when they disagree in a way the package does not allow.
func judge(path string, want, got listing) (kind outcome, problem string) {
	if !want.failed && !got.failed && reflect.DeepEqual(want.sheets, got.sheets) ||
		want.failed && got.failed && want.err == got.err {
		return agreed, ""
	}
	if want.failed {
		if isSharedStringCellFault(want.err) {
			if got.failed {
				// sheetgen stopped at that cell; the listing went on to a fault after it.
				return sharedStringCellThenFault, ""
			}
			return sharedStringCell, ""
		}
		// The table is read before any worksheet, so its fault hides any later one.
		if fault := sharedStringsFault(path); fault != "" && fault == want.err {
			return sharedStringTable, ""
		}
		const syntax = "XML syntax error on line "
		if got.failed && strings.HasPrefix(want.err, syntax) && strings.HasPrefix(got.err, syntax) {
			return xmlWording, ""
		}
	}
	return "", fmt.Sprintf("%s: sheetgen %v, listing %v", path, want, got)
}

func isSharedStringCellFault(text string) bool {
	return strings.HasPrefix(text, "invalid shared string index ") ||
		strings.HasPrefix(text, "shared string index ") ||
		text == "worksheet text larger than 4 GiB"
}

// sharedStringsFault reads the workbook's shared-string table (the part its relationships name,
// else xl/sharedStrings.xml) as sheetgen reads it, and gives its fault, or "".
func sharedStringsFault(path string) string {
	a, err := openArchive(path)
	if err != nil {
		return ""
	}
	defer a.close()
	relsEntry, ok := a.names[workbookRels]
	if !ok {
		return ""
	}
	rels := &relationshipsHandler{}
	if a.parsePart(relsEntry, rels) != nil {
		return ""
	}
	entry, ok := a.names["xl/sharedStrings.xml"]
	for _, rel := range rels.items {
		if strings.HasSuffix(rel.typ, "/sharedStrings") {
			if related, found := a.names[resolveTarget(rel.target)]; found {
				entry, ok = related, true
			}
			break
		}
	}
	if !ok {
		return ""
	}
	if err := a.parsePart(entry, &nestingOnly{}); err != nil {
		return err.Error()
	}
	return ""
}

type nestingOnly struct{}

func (nestingOnly) start(string, attrSet) error { return nil }
func (nestingOnly) end()                        {}

// tally counts the outcomes of one source of workbooks and keeps its problems.
type tally struct {
	mu       sync.Mutex
	counts   map[outcome]int
	total    int
	problems []string
	examples []string // of the allowed differences
}

func (t *tally) add(path string, want, got listing) {
	kind, problem := judge(path, want, got)
	t.mu.Lock()
	defer t.mu.Unlock()
	t.total++
	if problem != "" {
		t.problems = append(t.problems, problem)
		return
	}
	if t.counts == nil {
		t.counts = map[outcome]int{}
	}
	t.counts[kind]++
	if kind != agreed && t.counts[kind] <= 3 {
		t.examples = append(t.examples, fmt.Sprintf("%s: %s: sheetgen %v, listing %v", kind, path, want, got))
	}
}

func (t *tally) String() string {
	s := fmt.Sprintf("%d workbooks: %d agreed", t.total, t.counts[agreed])
	var allowed []string
	for kind, n := range t.counts {
		if kind != agreed {
			allowed = append(allowed, fmt.Sprintf("%d %s", n, kind))
		}
	}
	sort.Strings(allowed)
	if len(allowed) > 0 {
		s += "; allowed: " + strings.Join(allowed, ", ")
	}
	if len(t.problems) > 0 {
		s += fmt.Sprintf("; %d disagreeing", len(t.problems))
	}
	return s
}

// compareFiles lists every file with both readers and tallies the outcomes.
func compareFiles(t *testing.T, bin string, files []string) *tally {
	want := listWithSheetdump(t, bin, files)
	var result tally
	jobs := make(chan string)
	var wg sync.WaitGroup
	for i := 0; i < runtime.NumCPU(); i++ {
		wg.Add(1)
		go func() {
			defer wg.Done()
			for f := range jobs {
				result.add(f, want[f], listWithPackage(f))
			}
		}()
	}
	for _, f := range files {
		jobs <- f
	}
	close(jobs)
	wg.Wait()
	sort.Strings(result.problems)
	return &result
}

type source struct {
	name, dir string
	allFiles  bool // every file is an input, whatever its name (fuzz corpora)
}

// The workbooks at hand: the test and example workbooks, the generated benchmark corpora and the
// fuzzers' seeds, corpus and regressions when they are there, and the folders named in
// SHEETGEN_LISTING_DIRS (separated by the system's list separator).
func workbookSources() []source {
	root := repoRoot()
	sources := []source{
		{"tests-data", filepath.Join(root, "tests", "data"), false},
		{"examples", filepath.Join(root, "examples", "workbooks"), false},
		{"bench-many", filepath.Join(root, "bench", "corpus", "many"), false},
		{"bench-big", filepath.Join(root, "bench", "corpus", "big"), false},
		{"fuzz-seeds", filepath.Join(root, "build", "fuzz", "seeds"), true},
		{"fuzz-corpus", filepath.Join(root, "build", "fuzz", "corpus", "open_fuzzer"), true},
		{"fuzz-regressions", filepath.Join(root, "fuzz", "regressions"), true},
	}
	for _, dir := range filepath.SplitList(os.Getenv("SHEETGEN_LISTING_DIRS")) {
		if dir != "" {
			sources = append(sources, source{"dir-" + filepath.Base(dir), dir, true})
		}
	}
	return sources
}

func (s source) files() []string {
	var files []string
	filepath.WalkDir(s.dir, func(path string, d os.DirEntry, err error) error {
		if err != nil || !d.Type().IsRegular() {
			return nil
		}
		name := d.Name()
		if s.allFiles && !strings.HasSuffix(name, ".md") || strings.HasSuffix(name, ".xlsx") {
			if abs, err := filepath.Abs(path); err == nil {
				files = append(files, abs)
			}
		}
		return nil
	})
	return files
}

func TestAgreementOnWorkbooksAtHand(t *testing.T) {
	bin := sheetdumpBin(t)
	for _, src := range workbookSources() {
		src := src
		t.Run(src.name, func(t *testing.T) {
			files := src.files()
			if len(files) == 0 {
				t.Skipf("no workbooks in %s", src.dir)
			}
			result := compareFiles(t, bin, files)
			t.Logf("%s: %v", src.name, result)
			for _, e := range result.examples {
				t.Log(e)
			}
			for i, p := range result.problems {
				if i == 20 {
					t.Errorf("... and %d more", len(result.problems)-i)
					break
				}
				t.Error(p)
			}
		})
	}
}
