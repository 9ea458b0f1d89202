// Package out: the custom field types that the example workbooks use. A
// program declares them in the generated package, next to objs.go; the
// example's run script copies this file into examples/out.
package out

// IntSlice is the type of the hero worksheet's talentIds column.
type IntSlice []int
