package qmvExcel

import (
	"encoding"
	"encoding/json"
	"errors"
	"fmt"
	"reflect"
	"strconv"
	"strings"
	"unicode"
)

// converter turns one cell text into a value of one Go type.
type converter func(text string) (reflect.Value, error)

var textUnmarshalerType = reflect.TypeOf((*encoding.TextUnmarshaler)(nil)).Elem()

// The cell texts come from excelize's GetRows, which shows a number cell as
// its number format does: "25%", "1,234.50", "$1,234.50", dates in the
// cell's format, and a General number of 16 or more digits as
// "1.23456789012346E+15". The converters take what such a text surely means
// and refuse a text that may hide a different value; what the text cannot
// show (the cell's format is gone) is left to the advice in docs/cells.md.
//
// converterFor gives the converter of a field type:
//   - a type whose pointer implements encoding.TextUnmarshaler: the cell text
//     is handed to UnmarshalText unchanged;
//   - integer kinds: decimal digits, also with thousands separators ("1,234")
//     or a zero fraction ("12.00"); refused: a fraction, a percentage, and the
//     exponent form and grouped numbers of 16 or more digits, which a number
//     cell cannot hold exactly;
//   - float kinds: decimal, with thousands separators or an exponent; a
//     percentage gives its fraction ("12.5%" is 0.125);
//   - bool: as strconv.ParseBool reads it (TRUE, FALSE, 1, 0, ...);
//   - string kinds: the text as it is, except the exponent form in which a
//     number cell of 16 or more digits shows;
//   - slices of the kinds above: comma-separated elements, each read as its
//     kind reads a cell;
//   - struct, map, array and other slice kinds: JSON.
//
// Surrounding white space is ignored by every kind but strings and
// TextUnmarshalers. An empty cell gives the zero value, for slices an empty
// slice; so does a blank one (spaces only), except for strings and
// TextUnmarshalers, which get it as it is. A formula error value ("#DIV/0!",
// "#N/A", ...) is refused by every kind.
func converterFor(t reflect.Type) (converter, error) {
	if conv := valueConverter(t); conv != nil {
		return refuseFormulaErrors(t, orZero(t, conv, !keepsBlank(t))), nil
	}
	switch t.Kind() {
	case reflect.Slice:
		if elem := valueConverter(t.Elem()); elem != nil {
			return refuseFormulaErrors(t, listConverter(t, elem)), nil
		}
		return refuseFormulaErrors(t, orZero(t, jsonConverter(t), true)), nil
	case reflect.Struct, reflect.Map, reflect.Array:
		return refuseFormulaErrors(t, orZero(t, jsonConverter(t), true)), nil
	}
	return nil, fmt.Errorf("type:%q is not supported", t.String())
}

// ConvertCell is the runtime's conversion of one cell text, as GetRows gives
// it, to a value of type t: the converter that Start binds to a field of type
// t, run on text. It gives the value, or the error a field of that type meets
// on that text ("cannot convert to T: ..."; for a list, "element N ...: "
// before it), or the error of a type that no field may have.
func ConvertCell(t reflect.Type, text string) (interface{}, error) {
	conv, err := converterFor(t)
	if err != nil {
		return nil, err
	}
	v, err := conv(text)
	if err != nil {
		return nil, err
	}
	return v.Interface(), nil
}

// valueConverter gives the converter of a single non-empty text for a
// TextUnmarshaler or a scalar kind, nil for any other type.
func valueConverter(t reflect.Type) converter {
	if isTextUnmarshaler(t) {
		return textConverter(t)
	}
	switch t.Kind() {
	case reflect.Bool:
		return boolConverter(t)
	case reflect.Int, reflect.Int8, reflect.Int16, reflect.Int32, reflect.Int64:
		return intConverter(t)
	case reflect.Uint, reflect.Uint8, reflect.Uint16, reflect.Uint32, reflect.Uint64, reflect.Uintptr:
		return uintConverter(t)
	case reflect.Float32, reflect.Float64:
		return floatConverter(t)
	case reflect.String:
		return stringConverter(t)
	}
	return nil
}

func isTextUnmarshaler(t reflect.Type) bool {
	return reflect.PtrTo(t).Implements(textUnmarshalerType)
}

// keepsBlank tells whether a text of spaces only is a value of t rather than
// an empty cell.
func keepsBlank(t reflect.Type) bool {
	return isTextUnmarshaler(t) || t.Kind() == reflect.String
}

func isBlank(text string) bool {
	return strings.TrimSpace(text) == ""
}

func orZero(t reflect.Type, conv converter, blankIsEmpty bool) converter {
	return func(text string) (reflect.Value, error) {
		if text == "" || blankIsEmpty && isBlank(text) {
			return reflect.Zero(t), nil
		}
		return conv(text)
	}
}

func listConverter(t reflect.Type, elem converter) converter {
	blankIsEmpty := !keepsBlank(t.Elem())
	return func(text string) (reflect.Value, error) {
		if text == "" || blankIsEmpty && isBlank(text) {
			return reflect.MakeSlice(t, 0, 0), nil
		}
		parts := strings.Split(text, ",")
		list := reflect.MakeSlice(t, len(parts), len(parts))
		for i, part := range parts {
			v, err := elem(part)
			if err != nil {
				return reflect.Value{}, fmt.Errorf("element %d %q: %v", i+1, part, err)
			}
			list.Index(i).Set(v)
		}
		return list, nil
	}
}

// formulaErrors are the values a spreadsheet program caches for a formula
// that fails; GetRows gives them as the cell text.
var formulaErrors = map[string]bool{
	"#NULL!": true, "#DIV/0!": true, "#VALUE!": true, "#REF!": true,
	"#NAME?": true, "#NUM!": true, "#N/A": true,
}

func refuseFormulaErrors(t reflect.Type, conv converter) converter {
	return func(text string) (reflect.Value, error) {
		if strings.IndexByte(text, '#') >= 0 && formulaErrors[strings.TrimSpace(text)] {
			return reflect.Value{}, fmt.Errorf("cannot convert to %s: a formula error value; fix the formula", t.String())
		}
		return conv(text)
	}
}

func textConverter(t reflect.Type) converter {
	return func(text string) (reflect.Value, error) {
		ptr := reflect.New(t)
		if err := ptr.Interface().(encoding.TextUnmarshaler).UnmarshalText([]byte(text)); err != nil {
			return reflect.Value{}, conversionError(t, err)
		}
		return ptr.Elem(), nil
	}
}

func jsonConverter(t reflect.Type) converter {
	return func(text string) (reflect.Value, error) {
		ptr := reflect.New(t)
		if err := json.Unmarshal([]byte(text), ptr.Interface()); err != nil {
			return reflect.Value{}, conversionError(t, err)
		}
		return ptr.Elem(), nil
	}
}

func boolConverter(t reflect.Type) converter {
	return func(text string) (reflect.Value, error) {
		b, err := strconv.ParseBool(strings.TrimSpace(text))
		if err != nil {
			return reflect.Value{}, conversionError(t, err)
		}
		v := reflect.New(t).Elem()
		v.SetBool(b)
		return v, nil
	}
}

func intConverter(t reflect.Type) converter {
	return func(text string) (reflect.Value, error) {
		digits, err := wholeNumber(t, text)
		if err != nil {
			return reflect.Value{}, err
		}
		n, err := strconv.ParseInt(digits, 10, t.Bits())
		if err != nil {
			return reflect.Value{}, conversionError(t, err)
		}
		switch t {
		case intType:
			return reflect.ValueOf(int(n)), nil
		case int32Type:
			return reflect.ValueOf(int32(n)), nil
		case int64Type:
			return reflect.ValueOf(n), nil
		}
		v := reflect.New(t).Elem()
		v.SetInt(n)
		return v, nil
	}
}

func uintConverter(t reflect.Type) converter {
	return func(text string) (reflect.Value, error) {
		digits, err := wholeNumber(t, text)
		if err != nil {
			return reflect.Value{}, err
		}
		n, err := strconv.ParseUint(digits, 10, t.Bits())
		if err != nil {
			return reflect.Value{}, conversionError(t, err)
		}
		v := reflect.New(t).Elem()
		v.SetUint(n)
		return v, nil
	}
}

// Errors of number texts that name their remedy.
var (
	errExponentDigits = errors.New("exponent form, digits may be lost; store the number as a text cell, " +
		"or give the cell the number format 0 when it has at most 15 digits")
	errGroupedDigits = errors.New("16 or more digits in a number cell, digits may be lost; " +
		"store the number as a text cell")
	errPercentInteger = errors.New("a percentage is a fraction; use a float field, " +
		"or give the cell a number format without %")
	errNotWhole = errors.New("not a whole number")
	errCurrency = errors.New("a currency amount; give the cell a number format without currency symbol")
)

// wholeNumber gives the sign and digits of an integer text for strconv, or
// the reason why the text is no integer.
func wholeNumber(t reflect.Type, text string) (string, error) {
	if isPlainInteger(text) {
		return text, nil
	}
	n, ok := readNumber(strings.TrimSpace(text))
	switch {
	case !ok:
		return "", notANumber(t, text)
	case n.percent:
		return "", conversionError(t, errPercentInteger)
	case n.exp != "":
		return "", conversionError(t, errExponentDigits)
	case n.grouped && len(strings.TrimLeft(n.whole, "0")) > 15:
		return "", conversionError(t, errGroupedDigits)
	case strings.Trim(n.frac, "0") != "":
		return "", conversionError(t, errNotWhole)
	case n.whole == "":
		return n.sign + "0", nil
	}
	return n.sign + n.whole, nil
}

func floatConverter(t reflect.Type) converter {
	return func(text string) (reflect.Value, error) {
		if isPlainDecimal(text) {
			f, err := strconv.ParseFloat(text, t.Bits())
			if err != nil {
				return reflect.Value{}, conversionError(t, err)
			}
			return floatValue(t, f), nil
		}
		n, ok := readNumber(strings.TrimSpace(text))
		if !ok || n.percent && n.exp != "" {
			return reflect.Value{}, notANumber(t, text)
		}
		exp := n.exp
		if n.percent {
			exp = "-2"
		}
		s := n.sign + n.whole + "." + n.frac
		if n.whole == "" {
			s = n.sign + "0." + n.frac
		}
		if exp != "" {
			s += "e" + exp
		}
		f, err := strconv.ParseFloat(s, t.Bits())
		if err != nil {
			return reflect.Value{}, conversionError(t, err)
		}
		return floatValue(t, f), nil
	}
}

func floatValue(t reflect.Type, f float64) reflect.Value {
	if t == float64Type {
		return reflect.ValueOf(f)
	}
	v := reflect.New(t).Elem()
	v.SetFloat(f)
	return v
}

// notANumber is the error of a text that readNumber refuses.
func notANumber(t reflect.Type, text string) error {
	if strings.IndexFunc(text, isCurrencySymbol) >= 0 {
		return conversionError(t, errCurrency)
	}
	return conversionError(t, strconv.ErrSyntax)
}

func isCurrencySymbol(r rune) bool {
	return unicode.Is(unicode.Sc, r)
}

func stringConverter(t reflect.Type) converter {
	return func(text string) (reflect.Value, error) {
		if isLongNumberInExponentForm(text) {
			return reflect.Value{}, fmt.Errorf("cannot convert to %s: the exponent form of a number of 16 or more digits, "+
				"digits may be lost; store the number as a text cell", t.String())
		}
		if t == stringType {
			return reflect.ValueOf(text), nil
		}
		v := reflect.New(t).Elem()
		v.SetString(text)
		return v, nil
	}
}

// isLongNumberInExponentForm tells whether text is exactly how GetRows shows a
// number cell of 16 or more digits in General format: rounded to 15
// significant digits, with an exponent of +15 or more ("1.23456789012346E+15",
// "1E+15"). Other exponent texts ("1e15", "1.5E+3", "1.23E-05") stay strings.
func isLongNumberInExponentForm(text string) bool {
	if !strings.Contains(text, "E+") {
		return false
	}
	f, err := strconv.ParseFloat(text, 64)
	return err == nil && strconv.FormatFloat(f, 'G', 15, 64) == text
}

// numberText is a cell text read as a spreadsheet shows a number.
type numberText struct {
	sign    string // "", "+" or "-"
	whole   string // digits before the decimal point, without separators
	frac    string // digits after the decimal point
	exp     string // the exponent's digits with their sign, "" for none
	grouped bool   // whole was written with thousands separators
	percent bool   // the text ends in %
}

// readNumber reads an optional sign, digits with or without thousands
// separators (groups of three after the first comma), an optional fraction,
// an optional exponent and an optional % (spaces may precede it).
func readNumber(s string) (numberText, bool) {
	var n numberText
	if rest := strings.TrimSuffix(s, "%"); rest != s {
		n.percent, s = true, strings.TrimRight(rest, " ")
	}
	if s != "" && (s[0] == '+' || s[0] == '-') {
		n.sign, s = s[:1], s[1:]
	}
	if i := strings.IndexAny(s, "eE"); i >= 0 {
		n.exp, s = s[i+1:], s[:i]
		digits := strings.TrimLeft(n.exp, "+-")
		if len(n.exp)-len(digits) > 1 || !isDigits(digits) || digits == "" {
			return n, false
		}
	}
	var dot bool
	n.whole, n.frac, dot = strings.Cut(s, ".")
	if dot && !isDigits(n.frac) {
		return n, false
	}
	if strings.Contains(n.whole, ",") {
		groups := strings.Split(n.whole, ",")
		if len(groups[0]) < 1 || len(groups[0]) > 3 {
			return n, false
		}
		for _, g := range groups[1:] {
			if len(g) != 3 {
				return n, false
			}
		}
		n.whole, n.grouped = strings.Join(groups, ""), true
	}
	return n, isDigits(n.whole) && n.whole+n.frac != ""
}

// The unnamed types of most fields: their values are made without the
// addressable copy that reflect.New takes (one allocation less a cell).
var (
	intType     = reflect.TypeOf(int(0))
	int32Type   = reflect.TypeOf(int32(0))
	int64Type   = reflect.TypeOf(int64(0))
	float64Type = reflect.TypeOf(float64(0))
	stringType  = reflect.TypeOf("")
)

// isPlainInteger tells whether s is an optional sign and decimal digits and
// nothing else, which strconv reads just as readNumber does.
func isPlainInteger(s string) bool {
	if s != "" && (s[0] == '+' || s[0] == '-') {
		s = s[1:]
	}
	return s != "" && isDigits(s)
}

// isPlainDecimal tells whether s is an optional sign, digits and at most one
// decimal point, with a digit somewhere, which strconv reads just as the
// text readNumber builds from it.
func isPlainDecimal(s string) bool {
	if s != "" && (s[0] == '+' || s[0] == '-') {
		s = s[1:]
	}
	whole, frac, _ := strings.Cut(s, ".")
	return len(whole)+len(frac) > 0 && isDigits(whole) && isDigits(frac)
}

func isDigits(s string) bool {
	for i := 0; i < len(s); i++ {
		if s[i] < '0' || s[i] > '9' {
			return false
		}
	}
	return true
}

// conversionError names the target type; a strconv error is cut down to its
// cause, since the caller already quotes the text.
func conversionError(t reflect.Type, err error) error {
	var numErr *strconv.NumError
	if errors.As(err, &numErr) {
		err = numErr.Err
	}
	return fmt.Errorf("cannot convert to %s: %v", t.String(), err)
}
