/*
 * Predicts, without running Go, what the runtime does with one cell text for a field. convertCell
 * first settles unknown and unsupported shapes, then formula error texts, then dispatches by shape
 * to convertList, convertJson, or a scalar conversion through convertValue. Numeric scalars take
 * two paths. Plain texts go straight to the strconv-like parsing. Other texts are read by
 * readNumber the way a spreadsheet shows a number, and the first rule they break names the
 * refusal. Every outcome is a CellResult built by loads, refused or unchecked.
 */
#include "check/runtime_rules.h"

#include <cstdint>
#include <string>
#include <utility>

#include "check/go_number.h"
#include "check/go_text.h"
#include "check/json_syntax.h"

namespace sheetgen::check {

namespace {

// The runtime's reasons, word for word.
constexpr std::string_view kInvalidSyntax = "invalid syntax";
constexpr std::string_view kOutOfRange = "value out of range";
constexpr std::string_view kFormulaError = "a formula error value; fix the formula";
constexpr std::string_view kExponentDigits =
    "exponent form, digits may be lost; store the number as a text cell, "
    "or give the cell the number format 0 when it has at most 15 digits";
constexpr std::string_view kGroupedDigits =
    "16 or more digits in a number cell, digits may be lost; store the number as a text cell";
constexpr std::string_view kPercentInteger =
    "a percentage is a fraction; use a float field, or give the cell a number format without %";
constexpr std::string_view kNotWhole = "not a whole number";
constexpr std::string_view kCurrency =
    "a currency amount; give the cell a number format without currency symbol";
constexpr std::string_view kLongExponent =
    "the exponent form of a number of 16 or more digits, digits may be lost; "
    "store the number as a text cell";

CellResult loads(std::string value) {
  CellResult r;
  r.verdict = Verdict::Loads;
  r.value = std::move(value);
  return r;
}

// Each builder fills only the members its verdict uses. The message holds the whole error, and
// reason holds just the words after "cannot convert to T: ".
CellResult refused(std::string_view typeName, std::string_view reason) {
  CellResult r;
  r.verdict = Verdict::Refused;
  r.reason = std::string(reason);
  r.message = "cannot convert to " + std::string(typeName) + ": " + r.reason;
  return r;
}

CellResult unchecked(std::string_view reason) {
  CellResult r;
  r.verdict = Verdict::Unchecked;
  r.reason = std::string(reason);
  return r;
}

// An empty text counts as digits, so each caller checks emptiness itself.
bool isDigits(std::string_view s) {
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Drops one sign only, so "+-5" leaves "-5", which isDigits then rejects.
std::string_view trimSign(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  return s;
}

// An optional sign and decimal digits, nothing else (isPlainInteger).
bool isPlainInteger(std::string_view s) {
  s = trimSign(s);
  return !s.empty() && isDigits(s);
}

// An optional sign, digits and at most one decimal point, a digit somewhere (isPlainDecimal).
bool isPlainDecimal(std::string_view s) {
  // One side of the point may be empty: ".5" and "5." pass, while "." fails. A second point ends
  // up in frac and fails isDigits.
  s = trimSign(s);
  const std::size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  const std::string_view frac = dot == std::string_view::npos ? "" : s.substr(dot + 1);
  return whole.size() + frac.size() > 0 && isDigits(whole) && isDigits(frac);
}

bool isBlank(std::string_view text) { return goTrimSpace(text).empty(); }

const std::string_view kFormulaErrors[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                           "#NAME?", "#NUM!",   "#N/A"};

// The "#" search is a cheap pre-test. The trimmed text must then equal an error value whole, so "
// #N/A " matches but "#N/A x" does not.
bool isFormulaError(std::string_view text) {
  if (text.find('#') == std::string_view::npos) return false;
  const std::string_view trimmed = goTrimSpace(text);
  for (const std::string_view e : kFormulaErrors) {
    if (trimmed == e) return true;
  }
  return false;
}

// A cell text read as a spreadsheet shows a number (readNumber's numberText).
struct NumberText {
  std::string_view sign;  // "", "+" or "-"
  std::string whole;      // digits before the decimal point, without separators
  std::string_view frac;  // digits after the decimal point
  std::string_view exp;   // the exponent's digits with their sign, empty for none
  bool grouped = false;   // whole was written with thousands separators
  bool percent = false;   // the text ends in %
};

// readNumber: an optional sign, digits with or without thousands separators (groups of three
// after the first comma), an optional fraction, an optional exponent and an optional %, which
// spaces may precede. False when s is no such text.
bool readNumber(std::string_view s, NumberText& n) {
  // Spaces may sit before the %, so "12 %" reads as 12 with percent set. Callers trim the outer
  // white space first.
  if (s.ends_with('%')) {
    n.percent = true;
    s.remove_suffix(1);
    while (s.ends_with(' ')) s.remove_suffix(1);
  }
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    n.sign = s.substr(0, 1);
    s.remove_prefix(1);
  }
  // The exponent allows at most one sign and needs digits. "1e+5" and "1E5" pass, while "1e",
  // "1e+-5" (two signs) and "1e5+" (the "+" is not a digit) fail.
  if (const std::size_t e = s.find_first_of("eE"); e != std::string_view::npos) {
    n.exp = s.substr(e + 1);
    s = s.substr(0, e);
    const std::size_t signs = n.exp.find_first_not_of("+-");
    const std::string_view digits =
        signs == std::string_view::npos ? std::string_view() : n.exp.substr(signs);
    if (n.exp.size() - digits.size() > 1 || !isDigits(digits) || digits.empty()) return false;
  }
  const std::size_t dot = s.find('.');
  std::string_view whole = s.substr(0, dot);
  if (dot != std::string_view::npos) {
    n.frac = s.substr(dot + 1);
    if (!isDigits(n.frac)) return false;
  }
  // The first group has 1 to 3 digits and every later group exactly 3. "1,234,567" gives whole
  // "1234567" with grouped set, while ",123", "1234,567" and "1,23" fail.
  if (whole.find(',') != std::string_view::npos) {
    std::size_t comma = whole.find(',');
    if (comma < 1 || comma > 3) return false;
    n.whole = std::string(whole.substr(0, comma));
    while (comma != std::string_view::npos) {
      const std::size_t next = whole.find(',', comma + 1);
      const std::string_view group =
          whole.substr(comma + 1, next == std::string_view::npos ? std::string_view::npos
                                                                 : next - comma - 1);
      if (group.size() != 3) return false;
      n.whole += group;
      comma = next;
    }
    n.grouped = true;
  } else {
    n.whole = std::string(whole);
  }
  // Digits may be missing on one side of the point only, so "" and "." are refused.
  return isDigits(n.whole) && !(n.whole.empty() && n.frac.empty());
}

// The digits after the leading zeros.
std::size_t significantDigits(std::string_view digits) {
  // "000" gives 0 and "00123" gives 3.
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? 0 : digits.size() - first;
}

// The refusal of a text readNumber does not take (notANumber).
CellResult notANumber(std::string_view typeName, std::string_view text) {
  // A currency symbol in a text that is no number turns invalid syntax into the currency advice.
  return refused(typeName, hasCurrencySymbol(text) ? kCurrency : kInvalidSyntax);
}

// The sign and digits of an integer text (wholeNumber), or the refusal.
struct Whole {
  std::string digits;
  CellResult refusal;
};

bool wholeNumber(std::string_view typeName, std::string_view text, Whole& out) {
  // Plain integers pass with their sign, so "+7" reaches parseInteger as "+7". Other texts are
  // tested in a fixed order, and the first match names the refusal: "1e2%" is refused as a
  // percentage, not for its exponent.
  if (isPlainInteger(text)) {
    out.digits = std::string(text);
    return true;
  }
  NumberText n;
  if (!readNumber(goTrimSpace(text), n)) {
    out.refusal = notANumber(typeName, text);
  } else if (n.percent) {
    out.refusal = refused(typeName, kPercentInteger);
  } else if (!n.exp.empty()) {
    out.refusal = refused(typeName, kExponentDigits);
  } else if (n.grouped && significantDigits(n.whole) > 15) {
    out.refusal = refused(typeName, kGroupedDigits);
  } else if (n.frac.find_first_not_of('0') != std::string_view::npos) {
    out.refusal = refused(typeName, kNotWhole);
  } else {
    // A missing whole part becomes "0" and keeps its sign: "-.0" gives "-0", which parseInteger
    // loads as 0.
    out.digits = std::string(n.sign) + (n.whole.empty() ? std::string("0") : n.whole);
    return true;
  }
  return false;
}

// strconv.ParseInt or ParseUint of wholeNumber's digits, in base 10 and the kind's bit size.
CellResult parseInteger(const ValueType& t, std::string_view digits) {
  const bool negative = digits.starts_with('-');
  if (!isSignedKind(t.kind) && (digits.starts_with('+') || negative)) {
    return refused(t.name, kInvalidSyntax);  // ParseUint takes no sign
  }
  digits = trimSign(digits);
  // The limit depends on the sign. For int8 it is 128 when negative and 127 otherwise, so "-128"
  // loads and "128" is out of range.
  const std::uint64_t limit = integerLimit(t.kind, negative);
  std::uint64_t value = 0;
  for (const char c : digits) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // This test keeps value * 10 + digit at or under the limit without overflowing. For uint8
    // (limit 255) at value 25 with digit 6, (255 - 6) / 10 = 24 < 25, so "256" is refused; with
    // digit 5, (250) / 10 = 25, so "255" loads.
    if (value > (limit - digit) / 10) return refused(t.name, kOutOfRange);
    value = value * 10 + digit;
  }
  // A negative zero loads as "0", not "-0".
  if (negative && value != 0) return loads("-" + std::to_string(value));
  return loads(std::to_string(value));
}

CellResult convertInteger(const ValueType& t, std::string_view text) {
  Whole whole;
  if (!wholeNumber(t.name, text, whole)) return std::move(whole.refusal);
  return parseInteger(t, whole.digits);
}

CellResult floatResult(const ValueType& t, const GoFloat& f) {
  if (f.outOfRange) return refused(t.name, kOutOfRange);
  if (t.kind == GoKind::Float32) return loads("\"" + formatFloat32(static_cast<float>(f.value)) + "\"");
  return loads(formatFloat64(f.value));
}

CellResult convertFloat(const ValueType& t, std::string_view text) {
  const bool float32 = t.kind == GoKind::Float32;
  if (isPlainDecimal(text)) {
    const bool negative = text.starts_with('-');
    const std::string_view s = trimSign(text);
    const std::size_t dot = s.find('.');
    const std::string_view frac = dot == std::string_view::npos ? "" : s.substr(dot + 1);
    return floatResult(t, parseGoFloat(negative, s.substr(0, dot), frac, "", float32));
  }
  NumberText n;
  // A percent combined with an exponent is refused as not a number. A percent alone becomes
  // exponent -2, so "12.5%" is parsed as 12.5e-2 = 0.125.
  if (!readNumber(goTrimSpace(text), n) || (n.percent && !n.exp.empty())) {
    return notANumber(t.name, text);
  }
  const std::string_view exp = n.percent ? "-2" : n.exp;
  return floatResult(t, parseGoFloat(n.sign == "-", n.whole, n.frac, exp, float32));
}

CellResult convertBool(const ValueType& t, std::string_view text) {
  // Space around the word is trimmed before the runtime's boolean words are matched.
  const std::optional<bool> value = goParseBool(goTrimSpace(text));
  if (!value) return refused(t.name, kInvalidSyntax);
  return loads(*value ? "true" : "false");
}

CellResult convertString(const ValueType& t, std::string_view text, bool valueText) {
  // The cheap "E+" search runs first; only texts that contain it are tested as the general form of
  // a long number.
  if (text.find("E+") != std::string_view::npos && isGeneralFormOfLongNumber(text)) {
    return refused(t.name, kLongExponent);
  }
  return loads(valueText ? jsonQuote(text) : std::string());
}

constexpr std::string_view kUnmarshalText = "the type's UnmarshalText decides";

// valueConverter's converter of one non-empty text: no formula check, no zero value.
CellResult convertValue(const ValueType& t, std::string_view text, bool valueText) {
  // A type with UnmarshalText is never judged here, whatever its kind.
  if (t.unmarshalsText) return unchecked(kUnmarshalText);
  switch (t.kind) {
    case GoKind::Bool:
      return convertBool(t, text);
    case GoKind::Float32:
    case GoKind::Float64:
      return convertFloat(t, text);
    case GoKind::String:
      return convertString(t, text, valueText);
    default:
      return convertInteger(t, text);
  }
}

// The float32 zero follows its quoted %v form. Every integer kind, and any kind not listed, falls
// to "0".
std::string zeroValue(GoKind kind) {
  switch (kind) {
    case GoKind::Bool:
      return "false";
    case GoKind::String:
      return "\"\"";
    case GoKind::Float32:
      return "\"0\"";
    default:
      return "0";
  }
}

// Whether a text of spaces only is a value of the type rather than an empty cell (keepsBlank).
bool keepsBlank(const ValueType& t) { return t.unmarshalsText || t.kind == GoKind::String; }

CellResult convertList(const FieldKind& kind, std::string_view text, bool valueText) {
  // An empty text, or spaces only for an element type that does not keep blanks, is an empty list
  // rather than one zero element.
  if (text.empty() || (!keepsBlank(kind.element) && isBlank(text))) return loads("[]");
  std::string list = "[";
  std::size_t number = 0;
  // Parts are split on each comma without trimming. "1, 2" hands " 2" to an integer element, which
  // still loads through readNumber after goTrimSpace, while "1," refuses element 2 as invalid
  // syntax. The first refused element stops the list, and an unchecked element makes the whole
  // list unchecked.
  while (true) {
    ++number;
    const std::size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    CellResult element = convertValue(kind.element, part, valueText);
    if (element.verdict == Verdict::Refused) {
      element.message = "element " + std::to_string(number) + " " + goQuote(part) + ": " +
                        element.message;
      element.element = number;
      element.elementText = std::string(part);
      return element;
    }
    if (element.verdict == Verdict::Unchecked) return element;
    if (number > 1) list += ',';
    list += element.value;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return loads(list + "]");
}

constexpr std::string_view kDeeperJson =
    "the JSON value's contents are decoded into types not described here";

CellResult convertJson(const FieldKind& kind, std::string_view text) {
  // Syntax is judged before any custom UnmarshalJSON, so ill-formed JSON is refused even for such
  // a type.
  if (Status syntax = checkJsonSyntax(text); !syntax.ok()) return refused(kind.name, syntax.message());
  if (kind.unmarshalsJson) return unchecked("the type's UnmarshalJSON decides");
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  const std::string_view json = text.substr(start, end - start + 1);
  const auto cannot = [&kind](std::string_view what) {
    return refused(kind.name, "json: cannot unmarshal " + std::string(what) +
                                  " into Go value of type " + kind.name);
  };
  // Asks whether the first non-space character after the opening bracket is the last one, so "{ }"
  // is empty and "{\"a\":1}" is not.
  const auto isEmpty = [json] { return json.find_first_not_of(" \t\r\n", 1) == json.size() - 1; };
  // Only the first character decides. null loads for every kind, and strings, booleans and numbers
  // are refused in encoding/json's words.
  switch (json[0]) {
    case 'n':
      return loads("null");
    case '"':
      return cannot("string");
    case 't':
    case 'f':
      return cannot("bool");
    case '{':
      // An object is refused for slices, arrays, and maps with a refused key kind. Any other kind
      // loads only an empty object, and contents are left unchecked.
      if (kind.kind == GoKind::Slice || kind.kind == GoKind::Array) return cannot("object");
      if (kind.kind == GoKind::Map && kind.mapKey == MapKey::Refused) return cannot("object");
      if (kind.kind == GoKind::Map && kind.mapKey == MapKey::Unknown) {
        return unchecked("the map's key type is not described");
      }
      return isEmpty() ? loads("{}") : unchecked(kDeeperJson);
    case '[':
      if (kind.kind == GoKind::Struct || kind.kind == GoKind::Map) return cannot("array");
      return isEmpty() ? loads("[]") : unchecked(kDeeperJson);
    default:
      return cannot("number");
  }
}

int bitsOf(GoKind kind) {
  switch (kind) {
    case GoKind::Int8:
    case GoKind::Uint8:
      return 8;
    case GoKind::Int16:
    case GoKind::Uint16:
      return 16;
    case GoKind::Int32:
    case GoKind::Uint32:
      return 32;
    default:
      return 64;  // int, uint and uintptr are 64 bits wide where the runtime runs
  }
}

}  // namespace

// Both range tests depend on the GoKind enumerators declaring Int through Int64 first, then the
// unsigned kinds through Uintptr.
bool isIntegerKind(GoKind kind) { return kind >= GoKind::Int && kind <= GoKind::Uintptr; }
bool isSignedKind(GoKind kind) { return kind >= GoKind::Int && kind <= GoKind::Int64; }

// 2^bits - 1 unsigned; 2^(bits-1) - 1, or 2^(bits-1) when negative, signed.
std::uint64_t integerLimit(GoKind kind, bool negative) {
  const int bits = bitsOf(kind);
  // For int16 this gives 32767, or 32768 for a negative value; uint16 gives 65535. The 64-bit
  // unsigned case avoids shifting 1 by 64, which C++ leaves undefined.
  if (isSignedKind(kind)) return (std::uint64_t{1} << (bits - 1)) - (negative ? 0 : 1);
  return bits == 64 ? UINT64_MAX : (std::uint64_t{1} << bits) - 1;
}

CellResult convertCell(const FieldKind& kind, std::string_view text, bool valueText) {
  // Unknown and unsupported shapes are settled before the text is read at all. An unsupported
  // field is refused with a message and an empty reason, even when its text is a formula error.
  switch (kind.shape) {
    case Shape::Unknown:
      return unchecked("the field type is not described");
    case Shape::Unsupported: {
      CellResult r;
      r.verdict = Verdict::Refused;
      r.message = "type:" + goQuote(kind.name) + " is not supported";
      return r;
    }
    default:
      break;
  }
  // A formula error refuses every described shape, lists and JSON included, before any splitting
  // or parsing.
  if (isFormulaError(text)) return refused(kind.name, kFormulaError);
  switch (kind.shape) {
    case Shape::List:
      return convertList(kind, text, valueText);
    case Shape::Json:
      // A blank JSON text loads null before the syntax check could see it.
      if (isBlank(text)) return loads("null");
      return convertJson(kind, text);
    default: {
      // A Text shape travels as unmarshalsText, so convertValue leaves it unchecked, and its empty
      // cell loads null rather than a kind's zero value.
      const ValueType t{kind.kind, kind.name, kind.shape == Shape::Text};
      // For string and text types, spaces are a value: "  " reaches convertValue for a string
      // field, while an int field loads 0.
      if (text.empty() || (!keepsBlank(t) && isBlank(text))) {
        return loads(t.unmarshalsText ? "null" : zeroValue(t.kind));
      }
      return convertValue(t, text, valueText);
    }
  }
}

}  // namespace sheetgen::check
