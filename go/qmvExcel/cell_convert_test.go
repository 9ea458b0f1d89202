package qmvExcel

import (
	"fmt"
	"reflect"
	"strings"
	"testing"
)

type intSlice []int
type level int8
type label string

// clock is a TextUnmarshaler with unexported fields, written as h:m:s.
type clock struct{ h, m, s int }

func (c *clock) UnmarshalText(b []byte) error {
	if _, err := fmt.Sscanf(string(b), "%d:%d:%d", &c.h, &c.m, &c.s); err != nil {
		return fmt.Errorf("bad clock %q", b)
	}
	return nil
}

type reward struct {
	ID    int      `json:"id"`
	Items []string `json:"items"`
}

// shown is a TextUnmarshaler over a string: it keeps the text it is given.
type shown string

func (s *shown) UnmarshalText(b []byte) error {
	*s = shown(b)
	return nil
}

func TestConverterForGivesValuesOfTheFieldType(t *testing.T) {
	cases := []struct {
		text string
		want interface{}
	}{
		// integers: digits, thousands separators, a zero fraction; blank is empty
		{"42", 42},
		{" -128 ", int8(-128)},
		{"9223372036854775807", int64(9223372036854775807)},
		{"1234567890123456", int64(1234567890123456)},
		{"007", int32(7)},
		{"+5", 5},
		{"1,234", 1234},
		{"-1,234,567", int64(-1234567)},
		{"12.00", 12},
		{"1,234.00", 1234},
		{"65535", uint16(65535)},
		{"1,000", uint(1000)},
		{"", 0},
		{" ", 0},
		// floats: decimals, exponents, thousands separators, percentages
		{"1.5", float32(1.5)},
		{"2e3", 2000.0},
		{"1.23456789012346E+15", 1.23456789012346e15},
		{"1.23456789012345E-05", 1.23456789012345e-05},
		{".5", 0.5},
		{"5.", 5.0},
		{"-.25", float32(-0.25)},
		{"+2", 2.0},
		{"1,234.50", 1234.5},
		{"25%", 0.25},
		{"12.50%", 0.125},
		{"1.1%", 0.011},
		{"-7%", -0.07},
		{"25% ", 0.25},
		{"25 %", 0.25},
		{"1,250%", 12.5},
		{"12.5%", float32(0.125)},
		{" ", 0.0},
		// booleans as strconv reads them
		{"TRUE", true},
		{"FALSE", false},
		{" true ", true},
		{"0", false},
		{"", false},
		{" ", false},
		// strings as written, number-like ones included
		{" a b ", " a b "},
		{" ", " "},
		{"", ""},
		{"1,234", "1,234"},
		{"25%", "25%"},
		{"03-05-24", "03-05-24"},
		{"1e15", "1e15"},
		{"1.23E+03", "1.23E+03"},
		{"1.23456789012346E-05", "1.23456789012346E-05"},
		// lists: elements read as their kind reads a cell
		{"1,2, 3", intSlice{1, 2, 3}},
		{"", []int{}},
		{" ", []int{}},
		{"1,234", []int{1, 234}},
		{"a,,b ", []string{"a", "", "b "}},
		{" ", []string{" "}},
		{"1.5,-2", []float64{1.5, -2}},
		{"10%,20%", []float64{0.1, 0.2}},
		{"TRUE,0", []bool{true, false}},
		{"3", level(3)},
		{"x", label("x")},
		// TextUnmarshalers get the text unchanged
		{"01:02:03", clock{1, 2, 3}},
		{"", clock{}},
		{"01:00:00,02:30:00", []clock{{1, 0, 0}, {2, 30, 0}}},
		{" 1,234 ", shown(" 1,234 ")},
		{"1.23456789012346E+15", shown("1.23456789012346E+15")},
		// JSON
		{`{"id":7,"items":["a","b"]}`, reward{ID: 7, Items: []string{"a", "b"}}},
		{`[{"id":1},{"id":2}]`, []reward{{ID: 1}, {ID: 2}}},
		{`{"a":1,"b":2}`, map[string]int{"a": 1, "b": 2}},
		{"", map[string]int(nil)},
		{" ", reward{}},
		{"[[1],[2,3]]", [][]int{{1}, {2, 3}}},
	}
	for _, c := range cases {
		typ := reflect.TypeOf(c.want)
		conv, err := converterFor(typ)
		if err != nil {
			t.Fatalf("%v: %v", typ, err)
		}
		got, err := conv(c.text)
		if err != nil {
			t.Errorf("%v %q: %v", typ, c.text, err)
			continue
		}
		if !reflect.DeepEqual(got.Interface(), c.want) {
			t.Errorf("%v %q: got %#v, want %#v", typ, c.text, got.Interface(), c.want)
		}
	}
}

func TestConverterForRejectsBadTexts(t *testing.T) {
	const (
		exponent = "exponent form, digits may be lost; store the number as a text cell, " +
			"or give the cell the number format 0 when it has at most 15 digits"
		grouped      = "16 or more digits in a number cell, digits may be lost; store the number as a text cell"
		percent      = "a percentage is a fraction; use a float field, or give the cell a number format without %"
		currency     = "a currency amount; give the cell a number format without currency symbol"
		formula      = "a formula error value; fix the formula"
		longExponent = "the exponent form of a number of 16 or more digits, digits may be lost; store the number as a text cell"
	)
	cases := []struct {
		zero interface{}
		text string
		want string
	}{
		{0, "abc", "cannot convert to int: invalid syntax"},
		{0, "1.5", "cannot convert to int: not a whole number"},
		{0, "1,234.50", "cannot convert to int: not a whole number"},
		{0, "1,23", "cannot convert to int: invalid syntax"},
		{0, "12,3456", "cannot convert to int: invalid syntax"},
		{0, "(1,234)", "cannot convert to int: invalid syntax"},
		{0, "03-05-24", "cannot convert to int: invalid syntax"},
		{0, "25%", "cannot convert to int: " + percent},
		{int64(0), "1.23456789012346E+15", "cannot convert to int64: " + exponent},
		{int64(0), "1E+15", "cannot convert to int64: " + exponent},
		{0, "2e3", "cannot convert to int: " + exponent},
		{int64(0), "1,234,567,890,123,460", "cannot convert to int64: " + grouped},
		{0, "$1,234", "cannot convert to int: " + currency},
		{int8(0), "128", "cannot convert to int8: value out of range"},
		{int8(0), "1,000", "cannot convert to int8: value out of range"},
		{uint(0), "-1", "cannot convert to uint: invalid syntax"},
		{uint(0), "5%", "cannot convert to uint: " + percent},
		{0, "#DIV/0!", "cannot convert to int: " + formula},
		{0.0, "x", "cannot convert to float64: invalid syntax"},
		{0.0, "inf", "cannot convert to float64: invalid syntax"},
		{0.0, "1.5E+01%", "cannot convert to float64: invalid syntax"},
		{0.0, "1e400", "cannot convert to float64: value out of range"},
		{0.0, " $1,234.50 ", "cannot convert to float64: " + currency},
		{float32(0), "€ 1,234.50", "cannot convert to float32: " + currency},
		{0.0, "#N/A", "cannot convert to float64: " + formula},
		{false, "yes", "cannot convert to bool: invalid syntax"},
		{false, "#VALUE!", "cannot convert to bool: " + formula},
		{"", "1.23456789012346E+15", "cannot convert to string: " + longExponent},
		{"", "-1.23456789012346E+15", "cannot convert to string: " + longExponent},
		{label(""), "1E+15", "cannot convert to qmvExcel.label: " + longExponent},
		{"", "#REF!", "cannot convert to string: " + formula},
		{intSlice{}, "1,x", `element 2 "x": cannot convert to int: invalid syntax`},
		{[]int{}, "1,", `element 2 "": cannot convert to int: invalid syntax`},
		{[]int64{}, "1.23456789012346E+15", `element 1 "1.23456789012346E+15": cannot convert to int64: ` + exponent},
		{[]string{}, "1.23456789012346E+15", `element 1 "1.23456789012346E+15": cannot convert to string: ` + longExponent},
		{[]int{}, "#N/A", "cannot convert to []int: " + formula},
		{clock{}, "noon", `cannot convert to qmvExcel.clock: bad clock "noon"`},
		{clock{}, "#NAME?", "cannot convert to qmvExcel.clock: " + formula},
		{reward{}, "{", "cannot convert to qmvExcel.reward: unexpected end of JSON input"},
		{reward{}, "#NULL!", "cannot convert to qmvExcel.reward: " + formula},
	}
	for _, c := range cases {
		conv, err := converterFor(reflect.TypeOf(c.zero))
		if err != nil {
			t.Fatal(err)
		}
		if _, err := conv(c.text); err == nil || err.Error() != c.want {
			t.Errorf("%T %q: got error %v, want %q", c.zero, c.text, err, c.want)
		}
	}
}

func TestConverterForRejectsUnsupportedTypes(t *testing.T) {
	for _, zero := range []interface{}{new(int), make(chan int), func() {}} {
		_, err := converterFor(reflect.TypeOf(zero))
		if err == nil || !strings.Contains(err.Error(), "is not supported") {
			t.Errorf("%T: got %v", zero, err)
		}
	}
}

func TestConvertCellRunsTheFieldConverter(t *testing.T) {
	cases := []struct {
		zero interface{}
		text string
		want interface{} // nil when err is expected
		err  string
	}{
		{0, "1,234", 1234, ""},
		{int64(0), " 12.00 ", int64(12), ""},
		{float32(0), "12.5%", float32(0.125), ""},
		{"", " a ", " a ", ""},
		{[]int32{}, "1, 2", []int32{1, 2}, ""},
		{[]string{}, "", []string{}, ""},
		{uint32(0), "-1", nil, "cannot convert to uint32: invalid syntax"},
		{[]float64{}, "1,x", nil, `element 2 "x": cannot convert to float64: invalid syntax`},
		{false, "#N/A", nil, "cannot convert to bool: a formula error value; fix the formula"},
		{make(chan int), "1", nil, `type:"chan int" is not supported`},
	}
	for _, c := range cases {
		got, err := ConvertCell(reflect.TypeOf(c.zero), c.text)
		if c.err != "" {
			if err == nil || err.Error() != c.err || got != nil {
				t.Errorf("%T %q: got %#v, %v; want error %q", c.zero, c.text, got, err, c.err)
			}
			continue
		}
		if err != nil || !reflect.DeepEqual(got, c.want) {
			t.Errorf("%T %q: got %#v, %v; want %#v", c.zero, c.text, got, err, c.want)
		}
	}
}
