// Tests of the runtime on workbooks saved by spreadsheet programs
// (tests/data/saved), read through the real excelize as a generated objs.go
// reads them. Run them through scripts/go-test, which sets up where the
// modules come from (go/go-env.sh).
module sheetgen.dev/go-excel/cells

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

replace sheetgen.dev/go-excel => ../
