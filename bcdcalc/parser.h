// parser.h -- reads and evaluates one calculator line.
//
// Grammar (lowest precedence first); the parser is recursive descent and computes values as
// it reads, left to right:
//
//     line       := name '=' expression | expression | roots
//     expression := term { ('+' | '-') term }           left-associative
//     term       := unary { ('*' | '/') unary }          left-associative
//     unary      := ('-' | '+') unary | power             so -2^2 is -(2^2)
//     power      := primary [ '^' unary ]                 right-associative: 2^3^2 is 2^(3^2)
//     primary    := number | name | name '(' arguments ')' | '(' expression ')'
//     arguments  := expression { ',' expression }
//     roots      := 'roots' '(' polynomial [ ',' 'accuracy' ] ')'    the whole line
//     root call  := 'root' '(' expression ',' polynomial ')'         a primary
//     polynomial := expression ',' expression { ',' expression }    coefficients, highest first
//                 | TEXT in x or z, read by the library's reader      (polynomial_argument.h)
//
// A call of roots or root finds its arguments (at its own level of parentheses) before it
// reads any: one polynomial argument is text for the polynomial reader, in which x is the
// variable whatever a variable x holds; two or more are coefficients, evaluated here.
// The line computes in the session's arithmetic (arithmetic.h).  Without a precision, + - * /
// are bcd_add, bcd_sub, bcd_mul and bcd_div, ^ is raise_power (power.h: exact for whole
// exponents where the power fits); unary minus is bcd_neg.  With one, they are BigDecimal's
// add, subtract, multiply, divide, pow (for a whole exponent) and negate, each correctly
// rounded, literals are exact, and the line's value is rounded to the precision at its end.
// A number token must be one number as Decimal::scan reads it, in range: "1.2.3" and "." are
// malformed, "1e99999" and "1e-99999" out of range (errors at the token's column; with a
// precision the range is BigDecimal's, exponents -999999999 to +999999999).  A name is a
// variable assigned earlier in the same session, ans (the last result), or a constant (pi, e);
// a name followed by '(' is a function of evaluate.h; an unknown function's message suggests
// the nearest known names (suggest.h).  The first error ends the line: nothing is assigned and
// ans keeps its value.  The line keeps a sticky status, as a decimal context keeps its flags:
// when any operator or function gives a value with the error flag, the line fails with
// "division by zero" (+MAX with the flag) or "invalid operation" (zero with it, a domain error)
// "in operator '/'" or "in function 'ln'", at the column of the first one, even if later
// operations lose the flag (0 * (1/0) is 0); a value with the overflow marker anywhere on the
// way marks the result as overflowed, however it ends ((1e9999 * 10) / 10).  With a precision
// the flags are BigContext's, division_by_zero, invalid_operation and overflow, and a function
// computed with 58 digits given a value beyond the exponents -9999 to +9999 fails the line
// with "value beyond the 58-digit functions' range".  An error that stops the reading (a
// syntax error, round's digit count) is reported instead of the status.  Nesting deeper than
// kMaxNesting levels is an error, so no input exhausts the stack.
#ifndef BCDCALC_PARSER_H
#define BCDCALC_PARSER_H

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bcdcalc/arithmetic.h"
#include "bcdcalc/precision.h"
#include "bcdcalc/roots_text.h"
#include "bigdecimal/bigdecimal.h"
#include "engine/bcd_number.h"

namespace bcdcalc {

// Levels of unary operators, exponents, parentheses and function calls one expression may nest.
constexpr int kMaxNesting = 200;

// What one run of the calculator remembers from line to line.
struct Session {
    std::map<std::string, Value, std::less<>> variables;
    bool has_ans = false;
    Value ans;
    Precision precision;  // the arithmetic of the next lines (precision.h)
};

struct LineResult {
    bool ok = false;
    BcdNumber value{};  // the result, when ok
    bool overflowed = false;  // when ok: the result or a value on the way to it overflowed
    int column = 0;           // where the error lies, 1-based, when not ok
    std::string message;
    // With a precision set the result is wide_value (value is unused), and narrowed names the
    // functions, constants and operators that computed with 58 digits only, when the precision
    // has more (arithmetic.h).
    bool wide = false;
    BigDecimal wide_value;
    std::vector<std::string> narrowed;
    // A line roots(POLY) prints these roots instead of a value, also when it fails for an
    // unreliable solve; it sets no ans.
    std::optional<RootListing> roots;
};

// Evaluates one line.  On success the value becomes ans and, for an assignment, the value
// of the name.
LineResult evaluate_line(std::string_view line, Session& session);

// Whether name may be assigned: not a name of the table (names.h: a function, a constant,
// ans, a statement such as help, quit or exit).
bool assignable(std::string_view name);

// Whether line is the word quit or exit (blanks around it allowed), which ends the
// standard-input mode.
bool ends_input(std::string_view line);

}  // namespace bcdcalc

#endif  // BCDCALC_PARSER_H
