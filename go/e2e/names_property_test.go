package e2e

import (
	"bytes"
	"errors"
	"fmt"
	"go/ast"
	"go/parser"
	"go/token"
	"go/types"
	"math/rand"
	"os"
	"os/exec"
	"path/filepath"
	"regexp"
	"sort"
	"strconv"
	"strings"
	"testing"
	"unicode"
	"unicode/utf8"
)

// TestGeneratedNamesProperty runs sheetgen on random workbooks whose worksheet
// names, field names, type cells and output directory are drawn from texts
// that Go, Excel or the loader's own declarations make awkward. Every run must
// end one of two ways: exit 0 with an objs.go whose struct fields are all
// exported and that go vet and go build accept against the real excelize
// (beside a file that declares the custom types its fields name), or exit 1
// with one line naming a refusal the generator knows.
//
// SHEETGEN_PROPERTY_CASES (default 40) and SHEETGEN_PROPERTY_SEED (default 1)
// choose the cases; the modules come from where go/go-env.sh says.
// fuzz/names-property runs many cases and prints the tally.
func TestGeneratedNamesProperty(t *testing.T) {
	root := repoRoot(t)
	count := envInt(t, "SHEETGEN_PROPERTY_CASES", 40)
	seed := int64(envInt(t, "SHEETGEN_PROPERTY_SEED", 1))
	sheetgen := envOr("SHEETGEN_BIN", filepath.Join(root, "build", "release", "sheetgen"))
	mods := realModules(t, root)

	tmp := t.TempDir()
	tally := map[string]int{}
	var built []*nameCase
	failures := 0
	for i := 0; i < count; i++ {
		c := newNameCase(seed, i)
		kind, fault := c.run(sheetgen, filepath.Join(tmp, fmt.Sprint("c", i)))
		tally[kind]++
		switch {
		case fault != "":
			failures++
			if failures <= maxReportedCases {
				t.Errorf("%s\n%s", c.describe(), fault)
			}
		case kind == kindBuilt:
			built = append(built, c)
		}
	}
	if failures > maxReportedCases {
		t.Errorf("%d more cases failed", failures-maxReportedCases)
	}
	tally[kindUnbuilt] = buildAll(t, filepath.Join(tmp, "build"), mods, built)
	t.Log(tallyText(count, seed, tally))
}

// maxReportedCases bounds how many failing cases are printed in full.
const maxReportedCases = 10

func envInt(t *testing.T, name string, fallback int) int {
	t.Helper()
	text := os.Getenv(name)
	if text == "" {
		return fallback
	}
	n, err := strconv.Atoi(text)
	if err != nil || n < 0 {
		t.Fatalf("%s=%q: want a whole number", name, text)
	}
	return n
}

// propertyTypes are Go's predeclared types and slices of them, the type cells
// of most columns.
var propertyTypes = []string{
	"int", "int8", "int16", "int32", "int64", "uint", "uint8", "uint16", "uint32", "uint64",
	"float32", "float64", "string", "bool", "[]int", "[]string", "[]float64", "[]int32", "byte", "rune",
}

// defaultTypes is sheetgen's default -allType list.
var defaultTypes = strings.Split("int,int32,[]int32,[]int64,[]int,[]float64,IntSlice,IntSlice2,"+
	"IntSlice3,IntMap,string,StringSlice,float64,Condition,Conditions,ItemInfo,ItemInfos,"+
	"ItemInfosSlice,PropInfo,PropInfos,ProbItem,ProbItems,HmsTime,HmsTimes,Defenderweights", ",")

// awkwardTypes are type cells that -allType lists but that Go, the loader or
// the other worksheets may make no type: names that are no types or that
// objs.go declares itself, the structs and reader functions that worksheets
// named from the atoms below give, array lengths, map keys, channel elements
// and sizes at the edges of what Go takes, and texts that are no type at all.
var awkwardTypes = []string{
	"bool", "byte", "rune", "uint64", "complex128", "float32", "uintptr", "error", "any",
	"[3]int", "[0]int", "[07]int", "[010]int", "[08]int", "[09]int", "*int", "*[]string",
	"map[int]string", "map[[2]int]int", "map[string][]int", "map[ItemInfo]IntSlice",
	"chan int", "chan [65535]byte", "chan [65536]byte", "interface{}", "struct{}", "[]*IntSlice",
	"map[[]int]int", "map[map[int]int]int", "map[[2][]int]int", "map[*[]int]int",
	"nil", "len", "true", "iota", "init", "comparable", "[]append", "map[int]nil",
	"fmt", "excelize", "qmvExcel", "mapstructure", "xlsx", "ioutil", "path", "strings", "unicode",
	"readFuncMap", "cfgMap", "Start", "Cfg_GetConfig", "hasChineseOrDefault",
	"Item", "*Item", "[]Item", "[2]Item", "map[int]Item", "map[Item]int", "chan Item", "ReadItemXls",
	"Id", "[]Id", "[1]ID", "map[ID]int", "ReadIdXls",
	"[1000000000000]int", "[99999999999999999999]int", "[33554432]int", "[33554433]int",
	"[16777216]int", "*[1000000000000]int", "[4000000]Item",
	"int,int32", "time.Duration", "[]", "map[int]", "func()", "[-1]int", "[0x10]int",
}

// nearMissTypes occur inside the list's texts but are no element of it.
var nearMissTypes = []string{
	"in", "nt", "Int", "Slice", "Info", "tSlice", "Infos", "ProbIte", "HmsTim", "int3", "[]in", "IntSlice4", "Bool",
}

// propertyAllType lists every type cell a case draws but the near misses.
var propertyAllType = strings.Join(append(append(append([]string{}, propertyTypes...), defaultTypes...), awkwardTypes...), ",")

// propertyValues holds a cell text that each type converts.
var propertyValues = map[string]string{
	"int": "-7", "int8": "8", "int16": "16", "int32": "32", "int64": "9007199254740993",
	"uint": "1", "uint8": "255", "uint16": "16", "uint32": "32", "uint64": "64",
	"float32": "2.5", "float64": "-0.25", "string": "text", "bool": "true",
	"[]int": "1,2", "[]string": "a,b", "[]float64": "0.5,1.5", "[]int32": "3", "byte": "66", "rune": "65",
}

// The pieces of every name, used alone or joined, in four groups.
var (
	// Go identifiers that upper-case well: Go keywords, predeclared and
	// imported names, main and init, names that upper-case into each other
	// or into the loader's own, letters with case (ǅ is title case), and the
	// word that makes the generator skip a worksheet.
	plainAtoms = []string{
		"go", "type", "func", "map", "range", "package", "var", "chan", "select", "interface", "import",
		"return", "string", "nil", "main", "init", "fmt", "xlsx",
		"item", "Item", "id", "Id", "ID", "ı", "ſ", "Start", "start", "ſtart",
		"cfg_GetConfig", "Cfg_GetConfig", "readItemXls", "ReadItemXls", "read", "Xls",
		"é", "É", "Σ", "σ", "ǅ", "Ж", "ж", "µ", "Sheet",
	}
	// Go identifiers whose first letter has no upper-case form (in the
	// Unicode 11 mapping at least: ꟃ came with Unicode 12); Han makes the
	// generator skip a worksheet.
	uncasedAtoms = []string{"_", "__x", "ß", "アイテム", "한글", "ا", "名字", "\ua7c3"}
	// Digits: ASCII and of other scripts, fine after the first character.
	digitAtoms = []string{"1", "٣", "३", "０"}
	// Never part of a Go identifier: a letter of Unicode 14, which Go 1.19
	// does not know, spaces, format characters, combining marks, punctuation.
	breakingAtoms = []string{"\U00010597", "\u00a0", "\u200b", "\ufeff", "e\u0301", "\u0301", "my-config", "."}
)

var propertyRemarks = []string{
	"", "id of the item", "名称\n第二行", "a\r\nb", "cr\ronly", "\ufeffmarked", "end\ufeff", "*/ \u2028 line separator",
}

var propertySides = []string{"s", "s", "s", "all", "all", "all", "c"}

// How savePath names the output directory DIR (always <case>/<name>).
type saveMode int

const (
	saveDir     saveMode = iota // DIR
	saveDot                     // . with DIR as the working directory
	saveThrough                 // DIR/sub/..
)

// nameCase is one generated run of sheetgen.
type nameCase struct {
	seed    int64
	index   int
	books   []book
	outName string // the last element of the output directory: the package name
	mode    saveMode

	// set by run
	readPath, savePath, workDir, objs string
}

// newNameCase derives case index from seed alone, so a case does not depend on
// how many cases run.
func newNameCase(seed int64, index int) *nameCase {
	r := rand.New(rand.NewSource(seed*1_000_003 + int64(index)))
	g := nameGen{r, []float64{0, 0, 0, 0.02, 0.1, 0.3}[r.Intn(6)]}
	c := &nameCase{seed: seed, index: index, mode: saveDir}
	switch r.Intn(10) {
	case 0, 1:
		c.mode = saveDot
	case 2, 3:
		c.mode = saveThrough
	}
	// Fewer hostile package names, so that more cases reach the worksheets.
	pkg := nameGen{r, g.hostility / 3}
	for c.outName == "" || c.outName == "." || c.outName == ".." {
		c.outName = pkg.name(nil, 1)
	}
	var sheetNames []string
	books := 1 + r.Intn(3)
	for b := 0; b < books; b++ {
		bk := book{file: string(rune('a'+b)) + ".xlsx"}
		taken := map[string]bool{}
		sheets := 1 + r.Intn(3)
		for s := 0; s < sheets; s++ {
			// Excel allows 31 characters and unique names within a workbook.
			name := g.name(sheetNames, 8)
			for try := 0; try < 10 && (taken[name] || utf8.RuneCountInString(name) > 31); try++ {
				name = g.name(sheetNames, 8)
			}
			taken[name] = true
			sheetNames = append(sheetNames, name)
			bk.sheets = append(bk.sheets, sheet{name, g.rows()})
		}
		c.books = append(c.books, bk)
	}
	return c
}

// nameGen draws names; hostility is the chance that an atom is one that
// never belongs in a Go identifier (and half of it that a name starts with a
// digit), so that some cases get through to go build and others test refusals.
type nameGen struct {
	r         *rand.Rand
	hostility float64
}

// name joins one to three atoms, or once in every few names varies an
// earlier one.
func (g nameGen) name(earlier []string, every int) string {
	if len(earlier) > 0 && g.r.Intn(every) == 0 {
		return g.variant(earlier[g.r.Intn(len(earlier))])
	}
	n := 1
	switch p := g.r.Intn(20); {
	case p >= 17:
		n = 3
	case p >= 10:
		n = 2
	}
	var b strings.Builder
	for i := 0; i < n; i++ {
		b.WriteString(g.atom(i == 0))
	}
	return b.String()
}

func (g nameGen) atom(first bool) string {
	pick := func(atoms []string) string { return atoms[g.r.Intn(len(atoms))] }
	p := g.r.Float64()
	switch {
	case p < g.hostility:
		return pick(breakingAtoms)
	case first && p < 1.5*g.hostility:
		return pick(digitAtoms)
	case first && p < 2.5*g.hostility+0.02:
		return pick(uncasedAtoms)
	case first:
		return pick(plainAtoms)
	}
	switch g.r.Intn(4) {
	case 0:
		return pick(uncasedAtoms)
	case 1:
		return pick(digitAtoms)
	}
	return pick(plainAtoms)
}

// variant gives the name itself, the name with its first letter in the other
// case, or the name of the reader function that a worksheet of that name gets.
func (g nameGen) variant(name string) string {
	first, size := utf8.DecodeRuneInString(name)
	switch g.r.Intn(3) {
	case 0:
		return name
	case 1:
		if unicode.IsUpper(first) {
			return string(unicode.ToLower(first)) + name[size:]
		}
		return string(unicode.ToUpper(first)) + name[size:]
	default:
		return "read" + string(unicode.ToUpper(first)) + name[size:] + "Xls"
	}
}

// rows gives the four descriptor rows of 1-4 columns and 0-2 data rows, each
// empty or of texts that convert.
func (g nameGen) rows() [][]string {
	columns := make([][4]string, 1+g.r.Intn(4))
	var names []string
	for i := range columns {
		name := g.name(names, 12)
		names = append(names, name)
		columns[i] = [4]string{
			g.typeCell(),
			propertyRemarks[g.r.Intn(len(propertyRemarks))],
			name,
			propertySides[g.r.Intn(len(propertySides))],
		}
	}
	rows := descriptors(columns...)
	for d := g.r.Intn(3); d > 0; d-- {
		row := []string{}
		if g.r.Intn(3) != 0 {
			for _, c := range columns {
				text := ""
				if g.r.Intn(4) != 0 {
					text = propertyValues[c[0]]
				}
				row = append(row, text)
			}
		}
		rows = append(rows, row)
	}
	return rows
}

// typeCell draws a column's type: mostly a predeclared one, else an awkward
// one or a near miss.
func (g nameGen) typeCell() string {
	switch p := g.r.Intn(32); {
	case p < 25:
		return propertyTypes[g.r.Intn(len(propertyTypes))]
	case p < 31:
		return awkwardTypes[g.r.Intn(len(awkwardTypes))]
	}
	return nearMissTypes[g.r.Intn(len(nearMissTypes))]
}

const (
	kindBuilt   = "exit 0"
	kindDropped = "dropped (tealeg refused a worksheet name)"
	kindFault   = "broke the promise"
	kindUnbuilt = "exit 0 but go vet or go build failed"
)

// refusalKinds are the refusals a run may end with: the text after
// "something err:". Quoted values may hold anything but a line feed.
var refusalKinds = func() []struct {
	kind string
	re   *regexp.Regexp
} {
	const q = `"[^\n]*"`
	inFile := func(rest string) string { return `^fileName:` + q + ` is err:SplicingData\|` + rest + `$` }
	typeCell := func(rest string) string {
		return `^fileName:` + q + ` is err:CheckType\|struct:` + q + ` dataType:` + q + ` is ` + rest + `$`
	}
	sheetDecl := `(?:struct:` + q + ` of sheet:` + q + `|func Read[^\n]*Xls of sheet:` + q + `)`
	loaderDecl := `func (?:Start|Cfg_GetConfig) of the loader`
	anyDecl := `(?:` + sheetDecl + `|` + loaderDecl + `)`
	kinds := []struct{ kind, pattern string }{
		{"package name", `^ReadExcel\|package name:("[^\n]*") is not a valid identifier$`},
		{"no worksheet", `^ReadExcel\|this\.data is nil$`},
		{"name", inFile(`name:` + q + ` is not a valid identifier`)},
		{"no upper-case form", inFile(`field:` + q + ` must start with a letter that has an upper-case form`)},
		{"field declared twice", inFile(`field:` + q + ` of column:"[A-Z]+" is already declared by column:"[A-Z]+"`)},
		{"blank struct", inFile(`struct:"_" of sheet:"_" is the blank identifier`)},
		{"clash with a worksheet", inFile(anyDecl + ` clashes with ` + sheetDecl + ` in fileName:` + q)},
		{"clash with the loader", inFile(anyDecl + ` clashes with ` + loaderDecl)},
		{"type not in -allType", typeCell(`not in provide dataType`)},
		{"not a Go type", typeCell(`not a Go type`)},
	}
	out := make([]struct {
		kind string
		re   *regexp.Regexp
	}, len(kinds))
	for i, k := range kinds {
		out[i].kind, out[i].re = k.kind, regexp.MustCompile(k.pattern)
	}
	return out
}()

// run writes the workbooks under dir, runs sheetgen and checks what it did.
// It gives the outcome's kind and, when the run broke the promise, why.
func (c *nameCase) run(sheetgen, dir string) (kind, fault string) {
	c.readPath = filepath.Join(dir, "books")
	out := filepath.Join(dir, c.outName)
	c.objs = filepath.Join(out, "objs.go")
	c.savePath, c.workDir = out, dir
	switch c.mode {
	case saveDot:
		c.savePath, c.workDir = ".", out
	case saveThrough:
		c.savePath = filepath.Join(out, "sub") + "/.."
	}
	for _, d := range []string{c.readPath, filepath.Join(out, "sub")} {
		if err := os.MkdirAll(d, 0o755); err != nil {
			return kindFault, err.Error()
		}
	}
	for _, b := range c.books {
		if err := saveBook(filepath.Join(c.readPath, b.file), b.sheets); err != nil {
			return kindDropped, ""
		}
	}

	cmd := exec.Command(sheetgen, "-readPath", c.readPath, "-savePath", c.savePath, "-allType", propertyAllType)
	cmd.Dir = c.workDir
	var stdout, stderr bytes.Buffer
	cmd.Stdout, cmd.Stderr = &stdout, &stderr
	err := cmd.Run()
	var exit *exec.ExitError
	if err != nil && !errors.As(err, &exit) {
		return kindFault, err.Error()
	}
	said := fmt.Sprintf("stdout %q, stderr %q", stdout.String(), stderr.String())
	switch {
	case err == nil:
		if stdout.Len() != 0 || stderr.Len() != 0 {
			return kindFault, "exit 0 with output: " + said
		}
		if fault := c.checkObjs(); fault != "" {
			return kindFault, fault
		}
		return kindBuilt, ""
	case exit.ExitCode() == 1:
		kind, fault := c.checkRefusal(stdout.String())
		if fault == "" && !strings.HasPrefix(stderr.String(), "where: ") {
			fault = "no where line on stderr"
		}
		if _, statErr := os.Stat(c.objs); fault == "" && statErr == nil {
			fault = "objs.go written although the run was refused"
		}
		if fault != "" {
			return kindFault, fault + ": " + said
		}
		return kind, ""
	default:
		return kindFault, fmt.Sprintf("%v: %s", err, said)
	}
}

func (c *nameCase) checkRefusal(stdout string) (kind, fault string) {
	message := strings.TrimPrefix(stdout, "something err:")
	if message == stdout || !strings.HasSuffix(message, "\n") || strings.Count(message, "\n") != 1 {
		return "", "stdout is not one line `something err:...`"
	}
	message = strings.TrimSuffix(message, "\n")
	for _, k := range refusalKinds {
		m := k.re.FindStringSubmatch(message)
		if m == nil {
			continue
		}
		if len(m) > 1 && m[1] != `"`+c.outName+`"` {
			return "", fmt.Sprintf("the package name is %q", c.outName)
		}
		return k.kind, ""
	}
	return "", "not a refusal the generator knows"
}

// checkObjs parses objs.go: its package clause must be the output directory's
// name and every field of every struct type must be exported, since
// mapstructure fills exported fields only.
func (c *nameCase) checkObjs() string {
	f, err := parser.ParseFile(token.NewFileSet(), c.objs, nil, 0)
	if err != nil {
		return "objs.go does not parse: " + err.Error()
	}
	var faults []string
	if f.Name.Name != c.outName {
		faults = append(faults, fmt.Sprintf("package %s, want %s", f.Name.Name, c.outName))
	}
	structs := structsByName(f)
	for _, name := range sortedKeys(structs) {
		for _, field := range structs[name].Fields.List {
			if len(field.Names) == 0 {
				faults = append(faults, fmt.Sprintf("struct %s embeds %s", name, types.ExprString(field.Type)))
			}
			for _, fieldName := range field.Names {
				if !ast.IsExported(fieldName.Name) {
					faults = append(faults, fmt.Sprintf("struct %s: field %q is not exported", name, fieldName.Name))
				}
			}
		}
	}
	return strings.Join(faults, "\n")
}

// describe shows everything needed to run the case again by hand.
func (c *nameCase) describe() string {
	var b strings.Builder
	fmt.Fprintf(&b, "case %d of SHEETGEN_PROPERTY_SEED=%d: in working directory %q run\n", c.index, c.seed, c.workDir)
	fmt.Fprintf(&b, "  sheetgen -readPath %q -savePath %q -allType %q\n", c.readPath, c.savePath, propertyAllType)
	fmt.Fprintf(&b, "  output directory %q; workbooks in -readPath:\n", c.outName)
	for _, bk := range c.books {
		for _, s := range bk.sheets {
			fmt.Fprintf(&b, "  %s worksheet %q rows %q\n", bk.file, s.name, s.rows)
		}
	}
	return b.String()
}

// buildAll puts each case's objs.go into package directory p<index> of one
// module and runs go vet and go build over all of them at once. It gives the
// number of cases whose objs.go failed.
func buildAll(t *testing.T, module string, mods goModules, cases []*nameCase) int {
	t.Helper()
	if len(cases) == 0 {
		return 0
	}
	byIndex := map[int]*nameCase{}
	if err := os.MkdirAll(module, 0o755); err != nil {
		t.Fatal(err)
	}
	writeFiles(t, module, map[string]string{"go.mod": mods.goMod("propertybuild")})
	for _, c := range cases {
		byIndex[c.index] = c
		dir := filepath.Join(module, fmt.Sprint("p", c.index))
		text, err := os.ReadFile(c.objs)
		if err == nil {
			err = os.Mkdir(dir, 0o755)
		}
		if err != nil {
			t.Fatal(err)
		}
		files := map[string]string{"objs.go": string(text)}
		if types := customTypes(text); types != "" {
			files["types.go"] = types
		}
		// objs.go may go into a program's own main package, beside the program's
		// main function, which stands in for it here.
		if bytes.HasPrefix(text, []byte("package main\n")) {
			files["main.go"] = "package main\n\nfunc main() {}\n"
		}
		writeFiles(t, dir, files)
	}
	seen := map[int]bool{}
	// go build discards what it builds only when ./... matches more than one
	// package; -o os.DevNull does so always.
	for _, step := range [][]string{{"vet", "./..."}, {"build", "-o", os.DevNull, "./..."}} {
		cmd := exec.Command("go", step...)
		cmd.Dir = module
		cmd.Env = append(os.Environ(), "GOFLAGS=-mod=mod", "GOPROXY=off", "GOWORK=off")
		out, err := cmd.CombinedOutput()
		if err == nil {
			continue
		}
		t.Errorf("go %s over the objs.go of %d cases: %v\n%s", strings.Join(step, " "), len(cases), err, out)
		for _, m := range packageDir.FindAllStringSubmatch(string(out), -1) {
			i, _ := strconv.Atoi(m[1])
			if c := byIndex[i]; c != nil && !seen[i] {
				seen[i] = true
				if len(seen) <= maxReportedCases {
					t.Errorf("p%d/objs.go comes from %s", i, c.describe())
				}
			}
		}
	}
	return len(seen)
}

var packageDir = regexp.MustCompile(`\bp(\d+)\b`)

// customTypes gives a file for objs.go's package that declares each type name
// its structs' fields use but neither objs.go nor Go declares, as a consuming
// program would. Each is an int: what sheetgen assumes of a name it does not
// know (comparable, 8 bytes). Empty when no name is missing or objs.go does not
// parse (which checkObjs reports).
func customTypes(objs []byte) string {
	f, err := parser.ParseFile(token.NewFileSet(), "objs.go", objs, 0)
	if err != nil {
		return ""
	}
	declared := map[string]bool{}
	for name := range f.Scope.Objects {
		declared[name] = true
	}
	var fieldTypes []ast.Expr
	structs := structsByName(f)
	for _, name := range sortedKeys(structs) {
		for _, field := range structs[name].Fields.List {
			fieldTypes = append(fieldTypes, field.Type)
		}
	}
	var missing []string
	for _, expr := range fieldTypes {
		ast.Inspect(expr, func(n ast.Node) bool {
			if id, ok := n.(*ast.Ident); ok && !declared[id.Name] && types.Universe.Lookup(id.Name) == nil {
				declared[id.Name] = true
				missing = append(missing, id.Name)
			}
			return true
		})
	}
	if len(missing) == 0 {
		return ""
	}
	var b strings.Builder
	fmt.Fprintf(&b, "package %s\n\n", f.Name.Name)
	for _, name := range missing {
		fmt.Fprintf(&b, "type %s int\n", name)
	}
	return b.String()
}

func tallyText(count int, seed int64, tally map[string]int) string {
	var b strings.Builder
	fmt.Fprintf(&b, "names property, seed %d: %d cases, %d exit 0 (%d of them failed go vet or go build), "+
		"%d refused, %d dropped, %d broke the promise otherwise\n",
		seed, count, tally[kindBuilt], tally[kindUnbuilt], count-tally[kindBuilt]-tally[kindDropped]-tally[kindFault],
		tally[kindDropped], tally[kindFault])
	kinds := make([]string, 0, len(refusalKinds))
	for _, k := range refusalKinds {
		kinds = append(kinds, k.kind)
	}
	sort.SliceStable(kinds, func(i, j int) bool { return tally[kinds[i]] > tally[kinds[j]] })
	for _, k := range kinds {
		fmt.Fprintf(&b, "  refused %-24s %d\n", k+":", tally[k])
	}
	return b.String()
}

// structsByName gives the struct types that the file declares at package level, by name: the
// first struct type in each type declaration (objs.go declares only struct types).
func structsByName(f *ast.File) map[string]*ast.StructType {
	out := map[string]*ast.StructType{}
	for name, obj := range f.Scope.Objects {
		node, ok := obj.Decl.(ast.Node)
		if obj.Kind != ast.Typ || !ok {
			continue
		}
		ast.Inspect(node, func(n ast.Node) bool {
			if st, ok := n.(*ast.StructType); ok && out[name] == nil {
				out[name] = st
			}
			return out[name] == nil
		})
	}
	return out
}

func sortedKeys(m map[string]*ast.StructType) []string {
	keys := make([]string, 0, len(m))
	for k := range m {
		keys = append(keys, k)
	}
	sort.Strings(keys)
	return keys
}
