// big_arithmetic.cpp -- the exact arithmetic of the expansion on BigDecimal, with its bounds
// (see big_arithmetic.h).
#include "rootfinder/polynomial/big_arithmetic.h"

#include <algorithm>
#include <optional>

#include "rootfinder/polynomial/decimal_arithmetic.h"

namespace {

thread_local BigExpansionBounds* bounds_in_force = nullptr;

std::int64_t limbs(const BigDecimal& x) { return x.digits() / 19 + 1; }

// 1, made once from its text (no integer constructor: its instantiation is no name of the
// library's headers, and would be exported).
const BigDecimal& unit() {
    static const BigDecimal one("1");
    return one;
}

}  // namespace

BigExpansionBounds::BigExpansionBounds(std::int64_t max_digits, std::int64_t max_limb_work)
    : max_digits_(max_digits), max_limb_work_(max_limb_work),
      context_(std::clamp<std::int64_t>(max_digits, 1, BigContext::max_precision)),
      outer_(bounds_in_force) {
    bounds_in_force = this;
}

BigExpansionBounds::~BigExpansionBounds() { bounds_in_force = outer_; }

BigExpansionBounds& BigExpansionBounds::current() {
    if (bounds_in_force == nullptr) {
        // 100,000 digits and some seconds of work when no bounds are set: bounds that stay in
        // force on this thread from here on (those set later come and go above them).
        thread_local BigExpansionBounds defaults(100000, 4000000000LL);
    }
    return *bounds_in_force;
}

bool BigExpansionBounds::charge(std::int64_t limb_work) {
    if (limb_work > max_limb_work_ - work_) {
        if (exceeded_ == Exceeded::none) exceeded_ = Exceeded::work;
        return false;
    }
    work_ += limb_work;
    return true;
}

bool BigExpansionBounds::check() {
    const unsigned flags = context_.flags();
    context_.clear_flags();
    if ((flags & (BigContext::overflow | BigContext::underflow | BigContext::invalid_operation)) != 0) {
        if (exceeded_ == Exceeded::none) exceeded_ = Exceeded::range;
        return false;
    }
    if ((flags & BigContext::inexact) != 0) {
        if (exceeded_ == Exceeded::none) exceeded_ = Exceeded::digits;
        return false;
    }
    return true;
}

BigDecimal BigArithmetic::one() { return unit(); }

BigDecimal BigArithmetic::literal(std::string_view text) {
    if (const std::optional<BigDecimal> x = BigDecimal::parse(text)) return *x;
    return BigDecimal(DecimalArithmetic::literal(text));  // a form the exact reader does not take
}

bool BigArithmetic::add(const BigDecimal& a, const BigDecimal& b, BigDecimal& out) {
    BigExpansionBounds& bounds = BigExpansionBounds::current();
    if (!bounds.charge(std::max(limbs(a), limbs(b)))) return false;
    out = ::add(a, b, bounds.context());
    return bounds.check();
}

bool BigArithmetic::subtract(const BigDecimal& a, const BigDecimal& b, BigDecimal& out) {
    BigExpansionBounds& bounds = BigExpansionBounds::current();
    if (!bounds.charge(std::max(limbs(a), limbs(b)))) return false;
    out = ::subtract(a, b, bounds.context());
    return bounds.check();
}

bool BigArithmetic::multiply(const BigDecimal& a, const BigDecimal& b, BigDecimal& out) {
    BigExpansionBounds& bounds = BigExpansionBounds::current();
    if (!bounds.charge(limbs(a) * limbs(b))) return false;
    out = ::multiply(a, b, bounds.context());
    return bounds.check();
}

bool BigArithmetic::divide(const BigDecimal& a, const BigDecimal& b, BigDecimal& out) {
    // Only an exponent's value is divided: digits enough to show whether it is an integer (an
    // integer quotient of at most 19 digits more than a has is exact; no other one is).
    if (compare(b, unit()) == 0) {
        out = a;
        return true;
    }
    BigContext ctx(std::clamp<std::int64_t>(std::max(a.digits(), b.digits()) + 20, 1,
                                            BigContext::max_precision));
    out = ::divide(a, b, ctx);
    return true;
}

bool BigArithmetic::integer_value(const BigDecimal& a, long long cap, long long& n) {
    n = 0;
    if (!a.is_integer()) return false;
    if (a.is_zero()) return true;
    const std::optional<std::int64_t> v = a.to_int64();
    if (!v || *v > cap || *v < -cap) {
        n = a.is_negative() ? -(cap + 1) : cap + 1;
    } else {
        n = *v;
    }
    return true;
}
