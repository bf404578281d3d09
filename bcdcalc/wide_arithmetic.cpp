// wide_arithmetic.cpp -- the calculator's arithmetic at a chosen precision: BigDecimal
// operations under one context (see arithmetic.h).
#include <algorithm>

#include "bcdcalc/arithmetic.h"
#include "bcdcalc/evaluate.h"
#include "bcdcalc/power.h"
#include "bcdcalc/wide_functions.h"
#include "decimal/decimal.h"
#include "decimal/quoted_word.h"

namespace bcdcalc {

namespace {

// Whether the digits of a number token (before its exponent) are all zeros: a zero, which is
// never out of range, however large the exponent written after it.
bool zero_digits(std::string_view text) {
    // Without an exponent, e is npos and the whole text is tested; 0.00e5 is judged by 0.00 alone.
    const std::size_t e = text.find_first_of("eE");
    return text.substr(0, e).find_first_not_of("0.") == std::string_view::npos;
}

}  // namespace

WideArithmetic::WideArithmetic(const Precision& precision)
    : ctx_(precision.digits, precision.rounding) {}

// Turns the flags left in ctx_ into one status and clears them, so that the next operation is
// judged by its own flags. When several are raised the first test wins; other flags, such as
// inexact, count as fine.
Status WideArithmetic::flags_status() {
    const unsigned flags = ctx_.flags();
    ctx_.clear_flags();
    if (flags & BigContext::division_by_zero) return Status::division_by_zero;
    if (flags & BigContext::invalid_operation) return Status::invalid_operation;
    if (flags & BigContext::overflow) return Status::overflow;
    return Status::fine;
}

Status WideArithmetic::add(Number& x, const Number& y) {
    // The :: is needed because the member add hides the library function of that name.
    x = ::add(x, y, ctx_);
    return flags_status();
}

Status WideArithmetic::subtract(Number& x, const Number& y) {
    x = ::subtract(x, y, ctx_);
    return flags_status();
}

Status WideArithmetic::multiply(Number& x, const Number& y) {
    x = ::multiply(x, y, ctx_);
    return flags_status();
}

Status WideArithmetic::divide(Number& x, const Number& y) {
    x = ::divide(x, y, ctx_);
    return flags_status();
}

Status WideArithmetic::negate(Number& x) {
    x = ::negate(x, ctx_);
    return flags_status();
}

// Rounds x to the precision. Values from number() and stored() arrive unrounded, so one that met
// no operation may still hold more digits: 1.26 at 2 digits becomes 1.3 with half-even.
Status WideArithmetic::finish(Number& x) {
    x = plus(x, ctx_);
    return flags_status();
}

Status WideArithmetic::power(Number& x, const Number& y) {
    if (const std::optional<std::int64_t> n = y.to_int64()) {
        x = pow(x, *n, ctx_);
        return flags_status();
    }
    // An exponent that to_int64 does not give goes through the engine instead, with its fewer
    // digits. x is unchanged when either operand does not fit there.
    BcdNumber base;
    BcdNumber exponent;
    if (!to_engine(x, &base) || !to_engine(y, &exponent)) return Status::beyond_functions;
    raise_power(&base, &exponent, &base);
    return from_engine(base, "^", x);
}

std::string WideArithmetic::number(std::string_view text, Number& out) {
    const std::string range = "number " + quoted_word(text) +
                              " is out of range (exponents -999999999 to +999999999)";
    if (std::optional<BigDecimal> value = BigDecimal::parse(text)) {
        // The exponent tested is that of the first digit, so 12e999999999 counts as 1000000000 and
        // is refused. Zero has no such digit and is exempt.
        if (!value->is_zero() &&
            (value->adjusted_exponent() > BigContext::emax || value->adjusted_exponent() < BigContext::emin))
            return range;
        out = std::move(*value);
        return {};
    }
    // A word of the number syntax that BigDecimal refuses has an exponent beyond its limit.
    const DecimalScan scan = Decimal::scan(text);
    if (scan.status == DecimalScan::Status::not_a_number || scan.end != text.size())
        return "malformed number " + quoted_word(text);
    // A zero with a huge exponent is still zero; the exponent is dropped.
    if (zero_digits(text)) {
        out = BigDecimal();
        return {};
    }
    return range;
}

// Reads back what keep() made, or widens an engine value. The overflow mark travels beside big, so
// it must be turned into a status again here.
Status WideArithmetic::stored(const Value& value, Number& out) {
    if (value.wide) {
        out = value.big;
        return value.overflowed ? Status::overflow : Status::fine;
    }
    out = BigDecimal(Decimal(value.bcd));
    return EngineArithmetic::status(value.bcd);
}

Status WideArithmetic::constant(const Name& name, Number& out) {
    return from_engine(*name.constant, name.name, out);
}

// Tries round, then the functions computed at the precision, then the engine. When the engine path
// returns a message, *status is not set, so the message must be checked first.
std::string WideArithmetic::call(const Function& f, const Number* args, Number& out,
                                 int* bad_argument, Status* status) {
    if (f.shape == Shape::RoundToDigits) {
        std::string problem = wide_round(args, ctx_, &out, bad_argument);
        *status = flags_status();
        return problem;
    }
    if (f.wide_unary || f.wide_binary) {
        out = f.wide_unary ? f.wide_unary(args[0], ctx_) : f.wide_binary(args[0], args[1], ctx_);
        *status = flags_status();
        return {};
    }
    BcdNumber engine_args[2];
    for (int i = 0; i < argument_count(f); ++i) {
        // An argument outside the engine's exponent range is reported through *status, with an
        // empty message.
        if (!to_engine(args[i], &engine_args[i])) {
            *status = Status::beyond_functions;
            return {};
        }
    }
    BcdNumber result;
    std::string problem = apply_function(f, engine_args, &result, bad_argument);
    if (problem.empty()) *status = from_engine(result, f.name, out);
    return problem;
}

Value WideArithmetic::keep(const Number& x, bool overflowed) const {
    Value value;
    value.wide = true;
    value.big = x;
    value.overflowed = overflowed;
    return value;
}

Status WideArithmetic::to_engine_value(const Number& x, BcdNumber& out) {
    return to_engine(x, &out) ? Status::fine : Status::beyond_functions;
}

// Rounds x to the engine's digits in a context of its own, so that ctx_ gets no flags from it.
// Lost digits are accepted; only overflow or underflow gives false, and *bcd is written even then.
bool WideArithmetic::to_engine(const Number& x, BcdNumber* bcd) {
    BigContext engine(kEngineDigits, ctx_.rounding());
    *bcd = x.to_bcd(engine);
    return !engine.test(BigContext::overflow | BigContext::underflow);
}

Status WideArithmetic::from_engine(const BcdNumber& result, std::string_view name, Number& out) {
    // The status must be read before the error and overflow flags are cleared in the copy.
    const Status status = EngineArithmetic::status(result);
    BcdNumber plain = result;
    plain.flags &= static_cast<unsigned char>(~(BCD_FLAG_ERROR | BCD_FLAG_OVERFLOW));
    // Rounds again for a precision below the engine's; the flags this raises are dropped, as the
    // status comes from the engine's result.
    out = plus(BigDecimal(Decimal(plain)), ctx_);
    ctx_.clear_flags();
    // Above the engine's digits the result has fewer good digits than the precision, so the name
    // is noted, once however often it is used.
    if (ctx_.precision() > kEngineDigits &&
        std::find(narrowed_.begin(), narrowed_.end(), name) == narrowed_.end())
        narrowed_.emplace_back(name);
    return status;
}

}  // namespace bcdcalc
