package e2e

import (
	"strings"
	"testing"
)

// goModules says how a test module that builds objs.go reaches its modules:
// the published versions of excelize, mapstructure and the modules they need,
// through whatever module proxy the environment names (go/go-env.sh sets it up),
// and this repository's runtime module by its path.
type goModules struct{ root string }

// realModules is the set for the repository at root.
func realModules(t *testing.T, root string) goModules {
	t.Helper()
	return goModules{root: root}
}

// goMod is the go.mod of a module that builds objs.go with the real libraries.
func (m goModules) goMod(module string) string {
	return strings.NewReplacer("MODULE", module, "ROOT", m.root).Replace(`module MODULE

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

replace sheetgen.dev/go-excel => ROOT/go
`)
}
