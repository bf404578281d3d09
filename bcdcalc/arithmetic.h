// arithmetic.h -- the two arithmetics the parser computes a line in (precision.h): the
// engine's 58-digit records, and BigDecimal at the session's precision.
//
// Both give the parser the same operations, each reporting what the sticky status of the
// line needs to know of its result (Status).  The engine's is the library as it is: a value
// with the error flag is a division by zero (with the overflow marker) or an invalid operation,
// one with the overflow marker an overflow.  The wide one maps BigContext's flags the same
// way (division_by_zero, invalid_operation, overflow) and adds one error of its own: a
// function that computes with 58 digits given a value beyond the engine's exponents
// (-9999 to +9999), which it cannot compute on without a wrong answer.
#ifndef BCDCALC_ARITHMETIC_H
#define BCDCALC_ARITHMETIC_H

#include <string>
#include <string_view>
#include <vector>

#include "bcdcalc/names.h"
#include "bcdcalc/precision.h"
#include "bigdecimal/bigdecimal.h"
#include "engine/bcd_number.h"

namespace bcdcalc {

// A value kept from line to line (a variable, ans), in the arithmetic that computed it.
struct Value {
    bool wide = false;
    BcdNumber bcd{};        // when not wide; the overflow marker is part of the record
    BigDecimal big;         // when wide
    bool overflowed = false;  // when wide: the line that computed it overflowed
};

enum class Status {
    fine,
    overflow,           // the value is saturated; the line's result is marked
    division_by_zero,   // the line fails
    invalid_operation,  // the line fails
    beyond_functions,   // the line fails: an operand outside the 58-digit functions' range
};

// The engine: every operation as the library computes it (parser.h).
class EngineArithmetic {
public:
    using Number = BcdNumber;

    Status add(Number& x, const Number& y);       // x = x + y
    Status subtract(Number& x, const Number& y);  // x = x - y
    Status multiply(Number& x, const Number& y);
    Status divide(Number& x, const Number& y);
    Status power(Number& x, const Number& y);  // x = x ^ y (power.h)
    Status negate(Number& x);
    // A number token read strictly; an empty string, or the message of its error.
    std::string number(std::string_view text, Number& out);
    Status stored(const Value& value, Number& out);  // a variable or ans
    Status constant(const Name& name, Number& out);
    // out = f(args); an empty string (and *status) or the message of the bad argument
    // *bad_argument (evaluate.h).
    std::string call(const Function& f, const Number* args, Number& out, int* bad_argument,
                     Status* status);
    Value keep(const Number& x, bool overflowed) const;
    // The value as the library's 58-digit calls take it (a coefficient of roots): itself;
    // and a 58-digit result of such a call (a root) as a value.
    Status to_engine_value(const Number& x, BcdNumber& out);
    Status from_engine(const BcdNumber& result, std::string_view name, Number& out);

    static Status status(const BcdNumber& x);
};

// BigDecimal at a precision of 1 or more digits, with its rounding.  Literals are exact;
// each operation rounds its exact result once.  A function without an exact form computes
// with 58 digits on its arguments rounded to 58 digits (with the precision's rounding), and
// its result is rounded to the precision; so does ^ with an exponent that is not a whole
// number within +-9.2e18.  With more than 58 digits those names are collected in narrowed(),
// for the line's note.
class WideArithmetic {
public:
    using Number = BigDecimal;

    explicit WideArithmetic(const Precision& precision);

    Status add(Number& x, const Number& y);
    Status subtract(Number& x, const Number& y);
    Status multiply(Number& x, const Number& y);
    Status divide(Number& x, const Number& y);
    Status power(Number& x, const Number& y);
    Status negate(Number& x);
    std::string number(std::string_view text, Number& out);
    Status stored(const Value& value, Number& out);
    Status constant(const Name& name, Number& out);
    std::string call(const Function& f, const Number* args, Number& out, int* bad_argument,
                     Status* status);
    Value keep(const Number& x, bool overflowed) const;

    // x rounded to the precision: the line's result.
    Status finish(Number& x);

    // out = x rounded to 58 digits for a 58-digit call of the library (a coefficient of
    // roots); beyond_functions when x lies outside the engine's exponents.
    Status to_engine_value(const Number& x, BcdNumber& out);
    // out = the 58-digit result of name, rounded to the precision; with more than 58 digits
    // name joins narrowed().
    Status from_engine(const BcdNumber& result, std::string_view name, Number& out);

    // The names of the functions, constants and operators that computed with 58 digits
    // while the precision has more, each once, in the order met.
    const std::vector<std::string>& narrowed() const { return narrowed_; }

private:
    Status flags_status();
    // *bcd = x rounded to 58 digits; false when x lies outside the engine's exponents.
    bool to_engine(const Number& x, BcdNumber* bcd);

    BigContext ctx_;
    std::vector<std::string> narrowed_;
};

}  // namespace bcdcalc

#endif  // BCDCALC_ARITHMETIC_H
