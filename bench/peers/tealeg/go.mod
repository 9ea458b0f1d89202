// The tealeg xlsx reader as a bench peer (bench/run builds it).
module sheetgen.dev/bench/tealeg

go 1.19

require github.com/tealeg/xlsx v1.0.5
