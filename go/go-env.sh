# Sourced by the scripts that build Go code (scripts/go-test, examples/consumer/run, bench/):
# sets up Go's caches under build/go and says where Go modules come from. Expects the
# repository root as the working directory.
#
# Every go.mod of the repository requires the published versions of its modules and reaches
# this repository's own runtime module (go/) by a relative path. So by default Go fetches the
# modules through the ordinary module proxy, as it does for any Go project.
#
# A machine without that network may hold the modules' sources instead: a folder with excelize
# and the modules it needs (SHEETGEN_SHARED_GO_DEPS; by default go-deps in the shared/ folder beside
# the checkout, where the project's own build machines keep it) and Debian's packaged Go sources
# (mapstructure, tealeg xlsx, golang.org/x, installed by scripts/setup). When that folder is
# there, they are laid out as a file-based module proxy under build/go/proxy and Go reads them
# from it (GOPROXY=file://...) with no network at all; no go.mod changes. SHEETGEN_GO_ONLINE=1
# skips the folder and uses the module proxy even where it is present.

go_build_dir=$PWD/build/go
export GOCACHE=${GOCACHE:-$go_build_dir/cache}
export GOFLAGS=-mod=mod

# The published module versions that the offline sources stand for, and where each one's
# source is: "MODULE@VERSION=DIR" lines, with $1 the sources folder and $2 Debian's tree.
sheetgen_offline_modules() {
  cat <<LIST
github.com/xuri/excelize/v2@v2.9.0=$1/excelize
github.com/richardlehane/mscfb@v1.0.4=$1/mscfb
github.com/richardlehane/msoleps@v1.0.4=$1/msoleps
github.com/richardlehane/msoleps@v1.0.1=mod:$1/msoleps
github.com/xuri/efp@v0.0.0-20240408161823-9ad904a10d6d=$1/efp
github.com/xuri/nfp@v0.0.0-20240318013403-ab9948c2c4a7=$1/nfp
github.com/mohae/deepcopy@v0.0.0-20170929034955-c48cc78d4826=$1/deepcopy
github.com/mitchellh/mapstructure@v1.5.0=$2/github.com/mitchellh/mapstructure
github.com/tealeg/xlsx@v1.0.5=$2/github.com/tealeg/xlsx
golang.org/x/crypto@v0.28.0=$2/golang.org/x/crypto
golang.org/x/net@v0.30.0=$2/golang.org/x/net
golang.org/x/text@v0.19.0=$2/golang.org/x/text
LIST
}

# Lays the offline sources out as a module proxy in $1 (sources folder $2, Debian tree $3),
# once: the proxy is made again only when it is missing.
sheetgen_make_offline_proxy() {
  local proxy=$1 sources=$2 debian=$3
  [ -f "$proxy/.complete" ] && return 0
  rm -rf "$proxy"
  local -a modules
  mapfile -t modules < <(sheetgen_offline_modules "$sources" "$debian")
  GO111MODULE=off GOFLAGS= go run ./tools/go-file-proxy "$proxy" "${modules[@]}" || return 1
  touch "$proxy/.complete"
}

sheetgen_go_sources=${SHEETGEN_SHARED_GO_DEPS:-$PWD/../shared/go-deps}
sheetgen_debian_go=${GOCODE_SRC:-/usr/share/gocode/src}
if [ -z "${SHEETGEN_GO_ONLINE:-}" ] && [ -d "$sheetgen_go_sources/excelize" ]; then
  sheetgen_make_offline_proxy "$go_build_dir/proxy" "$sheetgen_go_sources" "$sheetgen_debian_go" ||
    { echo "go-env: could not lay out the Go module sources as a proxy" >&2; return 1; }
  export GOPROXY=file://$go_build_dir/proxy GOSUMDB=off
  # Module downloads from this proxy stay apart from those of the network's proxy.
  export GOMODCACHE=$go_build_dir/modcache-offline
  echo "go-env: Go modules from the local sources in $sheetgen_go_sources (no network)" >&2
else
  echo "go-env: Go modules from the module proxy (${GOPROXY:-$(go env GOPROXY)})" >&2
fi
