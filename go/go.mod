module sheetgen.dev/go-excel

go 1.19
