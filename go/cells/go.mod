// Tests of the runtime on workbooks saved by spreadsheet programs
// (tests/data/saved), read through the real excelize as a generated objs.go
// reads them. Run them through scripts/go-test: the excelize tree comes from
// shared/go-deps beside the checkout, mapstructure from the Debian package as
// go/offline-env.sh presents it, golang.org/x from Debian's sources.
module sheetgen.dev/go-excel/cells

go 1.19

require (
	github.com/mitchellh/mapstructure v0.0.0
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
	github.com/mitchellh/mapstructure => ../../build/go/debian/mapstructure
	github.com/mohae/deepcopy => ../../../shared/go-deps/deepcopy
	github.com/richardlehane/mscfb => ../../../shared/go-deps/mscfb
	github.com/richardlehane/msoleps => ../../../shared/go-deps/msoleps
	github.com/xuri/efp => ../../../shared/go-deps/efp
	github.com/xuri/excelize/v2 => ../../../shared/go-deps/excelize
	github.com/xuri/nfp => ../../../shared/go-deps/nfp
	golang.org/x/crypto => /usr/share/gocode/src/golang.org/x/crypto
	golang.org/x/net => /usr/share/gocode/src/golang.org/x/net
	golang.org/x/text => /usr/share/gocode/src/golang.org/x/text
	sheetgen.dev/go-excel => ../
)
