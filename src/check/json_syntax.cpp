/*
 * Reproduces the syntax check that encoding/json runs before decoding. checkJsonSyntax feeds each
 * byte to Scanner::step, stops at the first rejected byte, and lets end() give the verdict. The
 * scanner keeps a state for what the next byte may be and a stack, parse_, with one entry per open
 * array or object recording whether it awaits a key, a value or an element. push and pop maintain
 * that stack; once the stack empties, the state becomes EndTop, and after that only whitespace is
 * allowed. Error texts follow Go's wording, with the offending byte quoted by jsonQuoteByte.
 */
#include "check/json_syntax.h"

#include <string>
#include <vector>

#include "check/go_text.h"

namespace sheetgen::check {

namespace {

// encoding/json's nesting limit of arrays and objects.
constexpr std::size_t kMaxNestingDepth = 10000;

// Only these four bytes count as whitespace in JSON; other Unicode spaces are rejected outside
// strings.
bool isJsonSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(unsigned char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The scanner's state machine, one byte a step; the states are named after encoding/json's.
class Scanner {
 public:
  // False once the text is known to be invalid.
  bool step(unsigned char c) {
    switch (state_) {
      case State::BeginValueOrEmpty:
        // This state is entered right after '['. A ']' here closes an empty array: endValue sees
        // ArrayValue on top and pops it.
        if (isJsonSpace(c)) return true;
        if (c == ']') return endValue(c);
        return beginValue(c);
      case State::BeginValue:
        return beginValue(c);
      case State::BeginStringOrEmpty:
        if (isJsonSpace(c)) return true;
        // This state is entered right after '{', when the top entry is still ObjectKey, which
        // would reject '}'. Setting it to ObjectValue lets endValue accept the brace and close an
        // empty object.
        if (c == '}') {
          parse_.back() = Parse::ObjectValue;
          return endValue(c);
        }
        return beginString(c);
      case State::BeginString:
        return beginString(c);
      case State::EndValue:
        return endValue(c);
      case State::EndTop:
        return endTop(c);
      case State::InString:
        // The closing quote ends the string. If it was an object key, endValue then sees ObjectKey
        // and requires ':'.
        if (c == '"') return to(State::EndValue);
        if (c == '\\') return to(State::InStringEsc);
        // Raw control bytes are rejected inside strings. Bytes of 0x80 and above pass through
        // without any UTF-8 check.
        if (c < 0x20) return fail(c, "in string literal");
        return true;
      case State::InStringEsc:
        switch (c) {
          case 'b':
          case 'f':
          case 'n':
          case 'r':
          case 't':
          case '\\':
          case '/':
          case '"':
            return to(State::InString);
          case 'u':
            return to(State::EscU);
          default:
            return fail(c, "in string escape code");
        }
      case State::EscU:
      case State::EscU1:
      case State::EscU12:
      case State::EscU123:
        if (!isHexDigit(c)) return fail(c, "in \\u hexadecimal character escape");
        return to(state_ == State::EscU123 ? State::InString
                                           : static_cast<State>(static_cast<int>(state_) + 1));
      // A minus must be followed by a digit. "-0" goes to Zero, from which a further digit is
      // rejected by endValue, so leading zeros fail.
      case State::Neg:
        if (c == '0') return to(State::Zero);
        if (isDigit(c)) return to(State::One);
        return fail(c, "in numeric literal");
      case State::One:
        if (isDigit(c)) return true;
        // After the integer digits, a '.', an 'e' or the end of the number is handled just as it
        // is after a single zero.
        return zero(c);
      case State::Zero:
        return zero(c);
      case State::Dot:
        if (isDigit(c)) return to(State::Dot0);
        return fail(c, "after decimal point in numeric literal");
      case State::Dot0:
        if (isDigit(c)) return true;
        if (c == 'e' || c == 'E') return to(State::E);
        // Any other byte ends the number and is then judged as the byte following the value, as
        // the ',' is in "[1.5,2]".
        return endValue(c);
      case State::E:
        if (c == '+' || c == '-') return to(State::ESign);
        // At most one sign may follow 'e', and then at least one digit is required.
        return eSign(c);
      case State::ESign:
        return eSign(c);
      case State::E0:
        if (isDigit(c)) return true;
        return endValue(c);
      case State::Literal:
        // literal_ holds the letters still expected, such as "rue" after 't'. The value ends when
        // the last letter matches.
        if (c != literal_.front()) {
          return fail(c, std::string(literalContext_) + " (expecting '" + literal_.front() + "')");
        }
        literal_.remove_prefix(1);
        return literal_.empty() ? to(State::EndValue) : true;
      // Once an error is set, every later byte is rejected.
      case State::Error:
        return false;
    }
    return false;
  }

  // The end of the text: success, or the error found.
  Status end() {
    // An earlier error takes precedence, and a completed top-level value succeeds.
    if (!error_.empty()) return Status::error(error_);
    if (endTop_) return Status();
    // One space is stepped so that a number still in progress can end. "12" in state One reaches
    // endValue with an empty stack and succeeds. "[1" only moves to EndValue, so it gives
    // "unexpected end of JSON input".
    step(' ');
    if (endTop_) return Status();
    if (error_.empty()) return Status::error("unexpected end of JSON input");
    return Status::error(error_);
  }

 private:
  enum class State {
    BeginValueOrEmpty,
    BeginValue,
    BeginStringOrEmpty,
    BeginString,
    EndValue,
    EndTop,
    InString,
    InStringEsc,
    EscU,  // EscU to EscU123 in this order: the \u escape's four hex digits
    EscU1,
    EscU12,
    EscU123,
    Neg,
    One,
    Zero,
    Dot,
    Dot0,
    E,
    ESign,
    E0,
    Literal,  // the rest of true, false or null
    Error,
  };
  // What the innermost open array or object expects next.
  enum class Parse { ObjectKey, ObjectValue, ArrayValue };

  bool to(State next) {
    state_ = next;
    return true;
  }

  // This produces texts such as "invalid character 'x' looking for beginning of value".
  bool fail(unsigned char c, std::string_view context) {
    state_ = State::Error;
    error_ = "invalid character " + jsonQuoteByte(c) + " " + std::string(context);
    return false;
  }

  // The entry is pushed before the limit is checked, so the depth counted includes the new
  // container, and the opener that makes it exceed kMaxNestingDepth fails.
  bool push(unsigned char c, Parse parse, State next) {
    parse_.push_back(parse);
    if (parse_.size() > kMaxNestingDepth) return fail(c, "exceeded max depth");
    return to(next);
  }

  // An empty stack after a closing bracket means the top-level value is complete.
  void pop() {
    parse_.pop_back();
    if (parse_.empty()) {
      state_ = State::EndTop;
      endTop_ = true;
    } else {
      state_ = State::EndValue;
    }
  }

  bool literal(std::string_view rest, std::string_view context) {
    // literal_ and literalContext_ view string literals, which stay valid for the whole run.
    literal_ = rest;
    literalContext_ = context;
    return to(State::Literal);
  }

  bool beginValue(unsigned char c) {
    if (isJsonSpace(c)) return true;
    switch (c) {
      case '{':
        return push(c, Parse::ObjectKey, State::BeginStringOrEmpty);
      case '[':
        return push(c, Parse::ArrayValue, State::BeginValueOrEmpty);
      case '"':
        return to(State::InString);
      case '-':
        return to(State::Neg);
      case '0':
        return to(State::Zero);
      case 't':
        return literal("rue", "in literal true");
      case 'f':
        return literal("alse", "in literal false");
      case 'n':
        return literal("ull", "in literal null");
      default:
        if (isDigit(c)) return to(State::One);
        return fail(c, "looking for beginning of value");
    }
  }

  bool beginString(unsigned char c) {
    if (isJsonSpace(c)) return true;
    if (c == '"') return to(State::InString);
    return fail(c, "looking for beginning of object key string");
  }

  bool endValue(unsigned char c) {
    // An empty stack means the top-level value has just ended, so the current byte comes after it
    // and must be whitespace.
    if (parse_.empty()) {
      state_ = State::EndTop;
      endTop_ = true;
      return endTop(c);
    }
    // Whitespace may come between a value and the separator after it.
    if (isJsonSpace(c)) return to(State::EndValue);
    switch (parse_.back()) {
      case Parse::ObjectKey:
        if (c == ':') {
          parse_.back() = Parse::ObjectValue;
          return to(State::BeginValue);
        }
        return fail(c, "after object key");
      case Parse::ObjectValue:
        if (c == ',') {
          // After ',' in an object, BeginString is used, not BeginStringOrEmpty, so "{\"a\":1,}"
          // fails at '}'.
          parse_.back() = Parse::ObjectKey;
          return to(State::BeginString);
        }
        if (c == '}') {
          pop();
          return true;
        }
        return fail(c, "after object key:value pair");
      case Parse::ArrayValue:
        // After ',' in an array, BeginValue is used, not BeginValueOrEmpty, so "[1,]" fails at
        // ']'.
        if (c == ',') return to(State::BeginValue);
        if (c == ']') {
          pop();
          return true;
        }
        return fail(c, "after array element");
    }
    return false;
  }

  bool endTop(unsigned char c) {
    if (!isJsonSpace(c)) return fail(c, "after top-level value");
    return true;
  }

  bool zero(unsigned char c) {
    if (c == '.') return to(State::Dot);
    if (c == 'e' || c == 'E') return to(State::E);
    return endValue(c);
  }

  bool eSign(unsigned char c) {
    if (isDigit(c)) return to(State::E0);
    return fail(c, "in exponent of numeric literal");
  }

  // Leading whitespace is accepted because beginValue skips it. An empty text reaches end() still
  // in this state and gives "unexpected end of JSON input".
  State state_ = State::BeginValue;
  std::vector<Parse> parse_;
  bool endTop_ = false;
  std::string_view literal_;
  std::string_view literalContext_;
  std::string error_;
};

}  // namespace

Status checkJsonSyntax(std::string_view text) {
  Scanner scanner;
  for (const char c : text) {
    // Bytes are passed unsigned so that bytes of 0x80 and above compare as high values and are
    // quoted correctly in errors.
    if (!scanner.step(static_cast<unsigned char>(c))) break;
  }
  return scanner.end();
}

}  // namespace sheetgen::check
