// engine_arithmetic.cpp -- the calculator's default arithmetic: the library's 58-digit
// operations (see arithmetic.h).
#include "bcdcalc/arithmetic.h"
#include "bcdcalc/evaluate.h"
#include "bcdcalc/power.h"
#include "decimal/decimal.h"
#include "decimal/quoted_word.h"

namespace bcdcalc {

// The error flag is tested first because a division by zero carries the overflow marker as well.
// Testing the marker first would turn 1/0 into a mere overflow, which marks a line but does not
// fail it.
Status EngineArithmetic::status(const BcdNumber& x) {
    if (x.flags & BCD_FLAG_ERROR)
        return (x.flags & BCD_FLAG_OVERFLOW) ? Status::division_by_zero : Status::invalid_operation;
    return (x.flags & BCD_FLAG_OVERFLOW) ? Status::overflow : Status::fine;
}

// x is operand and destination at once, here and in the operations below, and the status is read
// from the flags of the new x.
Status EngineArithmetic::add(Number& x, const Number& y) {
    bcd_add(&x, &y, &x);
    return status(x);
}

Status EngineArithmetic::subtract(Number& x, const Number& y) {
    bcd_sub(&x, &y, &x);
    return status(x);
}

Status EngineArithmetic::multiply(Number& x, const Number& y) {
    bcd_mul(&x, &y, &x);
    return status(x);
}

Status EngineArithmetic::divide(Number& x, const Number& y) {
    bcd_div(&x, &y, &x);
    return status(x);
}

// Goes through raise_power rather than the library's power function, which is why 2^10 gives
// exactly 1024 while pow(2, 10) goes through the logarithm.
Status EngineArithmetic::power(Number& x, const Number& y) {
    raise_power(&x, &y, &x);
    return status(x);
}

Status EngineArithmetic::negate(Number& x) {
    bcd_neg(&x, &x);
    return status(x);
}

std::string EngineArithmetic::number(std::string_view text, Number& out) {
    const DecimalScan scan = Decimal::scan(text);
    // The number must fill the whole token; one that stops short is reported as malformed, even if
    // the part read was out of range.
    if (scan.status == DecimalScan::Status::number && scan.end == text.size()) {
        out = scan.value.bcd();
        return {};
    }
    if (scan.status == DecimalScan::Status::out_of_range && scan.end == text.size())
        return "number " + quoted_word(text) + " is out of range (exponents -9999 to +9999)";
    return "malformed number " + quoted_word(text);
}

Status EngineArithmetic::stored(const Value& value, Number& out) {
    // A value kept while a precision was set can be used after a return to the default arithmetic;
    // it is then rounded to the engine's digits.
    if (value.wide) {
        BigContext ctx(kEngineDigits);
        out = value.big.to_bcd(ctx);
    } else {
        out = value.bcd;
    }
    return status(out);
}

Status EngineArithmetic::constant(const Name& name, Number& out) {
    // The entry must be a constant's, since its pointer is followed unchecked.
    out = *name.constant;
    return status(out);
}

std::string EngineArithmetic::call(const Function& f, const Number* args, Number& out,
                                   int* bad_argument, Status* result_status) {
    std::string problem = apply_function(f, args, &out, bad_argument);
    // With a bad argument the status is left untouched, so the caller must look at the returned
    // message first.
    if (problem.empty()) *result_status = status(out);
    return problem;
}

// The overflow argument can be ignored because the marker travels in the record's own flags.
Value EngineArithmetic::keep(const Number& x, bool) const {
    Value value;
    value.bcd = x;
    return value;
}

Status EngineArithmetic::to_engine_value(const Number& x, BcdNumber& out) {
    out = x;
    return status(out);
}

// The name is not needed: a 58-digit result loses nothing here, so there is no note to collect.
Status EngineArithmetic::from_engine(const BcdNumber& result, std::string_view, Number& out) {
    out = result;
    return status(out);
}

}  // namespace bcdcalc
