// End-to-end tests of the generated loader. Run them through scripts/go-test,
// which sets up where the modules come from (go/go-env.sh).
module sheetgen.dev/go-excel/e2e

go 1.19

require github.com/tealeg/xlsx v1.0.5
