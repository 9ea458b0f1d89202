package qmvExcel

import (
	"encoding"
	"encoding/json"
	"errors"
	"fmt"
	"reflect"
	"strconv"
	"strings"
)

// converter turns one cell text into a value of one Go type.
type converter func(text string) (reflect.Value, error)

var textUnmarshalerType = reflect.TypeOf((*encoding.TextUnmarshaler)(nil)).Elem()

// converterFor gives the converter of a field type. An empty cell gives the
// zero value, for slices an empty slice.
//   - a type whose pointer implements encoding.TextUnmarshaler: the cell text
//     is handed to UnmarshalText;
//   - bool, integer and float kinds: parsed by strconv, surrounding white space
//     ignored, integers in decimal;
//   - string kinds: the text as it is;
//   - slices of the kinds above: comma-separated elements;
//   - struct, map, array and other slice kinds: JSON.
func converterFor(t reflect.Type) (converter, error) {
	if conv := valueConverter(t); conv != nil {
		return orZero(t, conv), nil
	}
	switch t.Kind() {
	case reflect.Slice:
		if elem := valueConverter(t.Elem()); elem != nil {
			return listConverter(t, elem), nil
		}
		return orZero(t, jsonConverter(t)), nil
	case reflect.Struct, reflect.Map, reflect.Array:
		return orZero(t, jsonConverter(t)), nil
	}
	return nil, fmt.Errorf("type:%q is not supported", t.String())
}

// valueConverter gives the converter of a single text for a TextUnmarshaler
// or a scalar kind, nil for any other type.
func valueConverter(t reflect.Type) converter {
	if reflect.PtrTo(t).Implements(textUnmarshalerType) {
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

func orZero(t reflect.Type, conv converter) converter {
	return func(text string) (reflect.Value, error) {
		if text == "" {
			return reflect.Zero(t), nil
		}
		return conv(text)
	}
}

func listConverter(t reflect.Type, elem converter) converter {
	return func(text string) (reflect.Value, error) {
		if text == "" {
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
		n, err := strconv.ParseInt(strings.TrimSpace(text), 10, t.Bits())
		if err != nil {
			return reflect.Value{}, conversionError(t, err)
		}
		v := reflect.New(t).Elem()
		v.SetInt(n)
		return v, nil
	}
}

func uintConverter(t reflect.Type) converter {
	return func(text string) (reflect.Value, error) {
		n, err := strconv.ParseUint(strings.TrimSpace(text), 10, t.Bits())
		if err != nil {
			return reflect.Value{}, conversionError(t, err)
		}
		v := reflect.New(t).Elem()
		v.SetUint(n)
		return v, nil
	}
}

func floatConverter(t reflect.Type) converter {
	return func(text string) (reflect.Value, error) {
		f, err := strconv.ParseFloat(strings.TrimSpace(text), t.Bits())
		if err != nil {
			return reflect.Value{}, conversionError(t, err)
		}
		v := reflect.New(t).Elem()
		v.SetFloat(f)
		return v, nil
	}
}

func stringConverter(t reflect.Type) converter {
	return func(text string) (reflect.Value, error) {
		v := reflect.New(t).Elem()
		v.SetString(text)
		return v, nil
	}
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
