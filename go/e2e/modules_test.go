package e2e

import (
	"os"
	"path/filepath"
	"strings"
	"testing"
)

// goModules are the module directories that objs.go is built against.
type goModules struct{ root, debian, shared, gocode string }

// realModules locates them: the Debian modules that go/offline-env.sh
// prepares, the real excelize and its modules in shared/go-deps, the runtime
// module of this repository.
func realModules(t *testing.T, root string) goModules {
	t.Helper()
	m := goModules{
		root:   root,
		debian: envOr("SHEETGEN_GO_DEPS", filepath.Join(root, "build", "go", "debian")),
		shared: envOr("SHEETGEN_SHARED_GO_DEPS", filepath.Join(root, "..", "shared", "go-deps")),
		gocode: envOr("GOCODE_SRC", "/usr/share/gocode/src"),
	}
	for _, dir := range []string{
		filepath.Join(m.debian, "tealeg-xlsx"), filepath.Join(m.shared, "excelize"),
		filepath.Join(m.gocode, "golang.org", "x", "text"),
	} {
		if _, err := os.Stat(dir); err != nil {
			t.Fatalf("Go module missing (see go/offline-env.sh, SHEETGEN_SHARED_GO_DEPS): %v", err)
		}
	}
	return m
}

// goMod is the go.mod of a module that builds objs.go with the real libraries.
func (m goModules) goMod(module string) string {
	return strings.NewReplacer("MODULE", module, "ROOT", m.root, "DEBIAN", m.debian, "SHARED", m.shared, "GOCODE", m.gocode).Replace(`module MODULE

go 1.19

require (
	github.com/mitchellh/mapstructure v1.5.0
	github.com/xuri/excelize/v2 v2.9.0
	sheetgen.dev/go-excel v0.0.0
)

require (
	github.com/mohae/deepcopy v0.0.0-20170929034955-c48cc78d4826 // indirect
	github.com/richardlehane/mscfb v1.0.4 // indirect
	github.com/richardlehane/msoleps v1.0.4 // indirect
	github.com/xuri/efp v0.0.0-20240408161823-9ad904a10d6d // indirect
	github.com/xuri/nfp v0.0.0-20240318013403-ab9948c2c4a7 // indirect
	golang.org/x/crypto v0.28.0 // indirect
	golang.org/x/net v0.30.0 // indirect
	golang.org/x/text v0.19.0 // indirect
)

replace (
	github.com/mitchellh/mapstructure => DEBIAN/mapstructure
	sheetgen.dev/go-excel => ROOT/go
	github.com/xuri/excelize/v2 => SHARED/excelize
	github.com/richardlehane/mscfb => SHARED/mscfb
	github.com/richardlehane/msoleps => SHARED/msoleps
	github.com/xuri/efp => SHARED/efp
	github.com/xuri/nfp => SHARED/nfp
	github.com/mohae/deepcopy => SHARED/deepcopy
	golang.org/x/crypto => GOCODE/golang.org/x/crypto
	golang.org/x/net => GOCODE/golang.org/x/net
	golang.org/x/text => GOCODE/golang.org/x/text
)
`)
}
