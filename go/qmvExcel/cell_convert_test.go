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

func TestConverterForGivesValuesOfTheFieldType(t *testing.T) {
	cases := []struct {
		text string
		want interface{}
	}{
		{"42", 42},
		{" -128 ", int8(-128)},
		{"9223372036854775807", int64(9223372036854775807)},
		{"007", int32(7)},
		{"65535", uint16(65535)},
		{"1.5", float32(1.5)},
		{"2e3", 2000.0},
		{"TRUE", true},
		{"0", false},
		{" a b ", " a b "},
		{"", 0},
		{"", ""},
		{"", false},
		{"1,2, 3", intSlice{1, 2, 3}},
		{"", []int{}},
		{"a,,b ", []string{"a", "", "b "}},
		{"1.5,-2", []float64{1.5, -2}},
		{"3", level(3)},
		{"x", label("x")},
		{"01:02:03", clock{1, 2, 3}},
		{"", clock{}},
		{"01:00:00,02:30:00", []clock{{1, 0, 0}, {2, 30, 0}}},
		{`{"id":7,"items":["a","b"]}`, reward{ID: 7, Items: []string{"a", "b"}}},
		{`[{"id":1},{"id":2}]`, []reward{{ID: 1}, {ID: 2}}},
		{`{"a":1,"b":2}`, map[string]int{"a": 1, "b": 2}},
		{"", map[string]int(nil)},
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
	cases := []struct {
		zero interface{}
		text string
		want string
	}{
		{0, "abc", "cannot convert to int: invalid syntax"},
		{0, "1.0", "cannot convert to int: invalid syntax"},
		{int8(0), "128", "cannot convert to int8: value out of range"},
		{uint(0), "-1", "cannot convert to uint: invalid syntax"},
		{0.0, "x", "cannot convert to float64: invalid syntax"},
		{false, "yes", "cannot convert to bool: invalid syntax"},
		{intSlice{}, "1,x", `element 2 "x": cannot convert to int: invalid syntax`},
		{[]int{}, "1,", `element 2 "": cannot convert to int: invalid syntax`},
		{clock{}, "noon", `cannot convert to qmvExcel.clock: bad clock "noon"`},
		{reward{}, "{", "cannot convert to qmvExcel.reward: unexpected end of JSON input"},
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
