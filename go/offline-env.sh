# Sourced by scripts/go-test and examples/consumer/run: sets up an offline Go
# build whose third-party modules come from Debian's source packages
# (golang-github-tealeg-xlsx-dev, golang-github-mitchellh-mapstructure-dev).
#
# Debian installs them as GOPATH trees under /usr/share/gocode/src; a directory
# that a go.mod replace directive points at needs a go.mod of its own, so each
# is presented as a local module under build/go/debian:
#   build/go/debian/tealeg-xlsx   go.mod + links to the package's .go files
#   build/go/debian/mapstructure  link to the Debian tree (it has a go.mod)
# Expects the repository root as the working directory.

gocode_src=${GOCODE_SRC:-/usr/share/gocode/src}
go_build_dir=$PWD/build/go

export GOPROXY=off GOSUMDB=off GOFLAGS=-mod=mod
export GOCACHE=${GOCACHE:-$go_build_dir/cache}
export GOPATH=$go_build_dir/gopath
export SHEETGEN_GO_DEPS=$go_build_dir/debian

prepare_debian_go_modules() {
  local xlsx_src=$gocode_src/github.com/tealeg/xlsx
  local mapstructure_src=$gocode_src/github.com/mitchellh/mapstructure
  local dir
  for dir in "$xlsx_src" "$mapstructure_src"; do
    if [ ! -d "$dir" ]; then
      echo "go: missing $dir (run scripts/setup)" >&2
      return 1
    fi
  done

  local xlsx_mod=$SHEETGEN_GO_DEPS/tealeg-xlsx
  mkdir -p "$xlsx_mod"
  local f
  for f in "$xlsx_src"/*.go; do
    case $f in *_test.go) ;; *) ln -sf "$f" "$xlsx_mod/" ;; esac
  done
  printf 'module github.com/tealeg/xlsx\n\ngo 1.19\n' >"$xlsx_mod/go.mod"

  ln -sfn "$mapstructure_src" "$SHEETGEN_GO_DEPS/mapstructure"
}

prepare_debian_go_modules
