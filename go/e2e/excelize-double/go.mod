// TEST DOUBLE, not the real excelize library. It stands in for
// github.com/xuri/excelize/v2, which Debian does not package, so that the
// end-to-end tests and the example build offline. Programs that compile a
// generated objs.go use the real library.
module github.com/xuri/excelize/v2

go 1.19

require github.com/tealeg/xlsx v0.0.0

// Used only when this module is built on its own (go vet in scripts/go-test).
replace github.com/tealeg/xlsx => ../../../build/go/debian/tealeg-xlsx
