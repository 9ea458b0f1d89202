// End-to-end tests of the generated loader. Run them through scripts/go-test,
// which prepares the Debian-packaged modules that the replace directive names.
module sheetgen.dev/go-excel/e2e

go 1.19

require github.com/tealeg/xlsx v0.0.0

replace github.com/tealeg/xlsx => ../../build/go/debian/tealeg-xlsx
