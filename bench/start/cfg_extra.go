package cfg

// IntSlice is the one custom field type of the bench corpus.
type IntSlice []int

// LoadedRows counts the rows that Start kept, over every worksheet.
func LoadedRows() int {
	n := 0
	for _, rows := range cfgMap {
		n += len(rows)
	}
	return n
}
