// polynomial_expansion.h -- the expansion of a polynomial expression's postfix program
// (expression_syntax.h) into coefficients, over a number type given by an arithmetic.
//
// Every value of the expansion is a numerator polynomial over one real denominator, N(x) / D:
// a number is N = c, D = 1; division by a number c multiplies D by c (by |c|^2, and N by the
// conjugate of c, when c is complex); a product multiplies numerators and denominators; a sum
// of two values with the same denominator adds the numerators, otherwise it is
// (N1 D2 + N2 D1) / (D1 D2).  The coefficients are divided by D only at the end, so with an
// exact arithmetic the only rounding is that last quotient, once per coefficient: x/3 + 1/3
// gives 1/3 and 1/3 each rounded once, (x/3)^5 the coefficient 1/243.
//
// Products are dense convolutions of the numerators (zero coefficients skipped), powers are
// computed by squaring and multiplying from the exponent's highest bit down, so every
// intermediate of a^n is a power a^k, k < n.  Each coefficient of a convolution sums its
// products in the order of the left factor's powers, lowest first.
//
// Bounds, checked before each step is done: the order of every intermediate (at most
// max_order: (x+1)^100000 stops at once), and the work, counted in coefficient operations, at
// most max_work over the whole expression: one product added into a sum (four for a complex by
// complex one), one per coefficient of a product or of a scaling, one eighth per coefficient
// added, made or looked over in a sum, so that every step's time is bounded by its charge.  A
// constant's exponent is at most kMaxConstantExponent.
//
// The arithmetic A provides a Number type and static functions: literal(text), zero(),
// one(), add/subtract/multiply/divide(a, b, out) returning false when the result left the range,
// negate(a), is_zero(a), same(a, b) (exact equality), integer_value(a, cap, n) and
// to_decimal(a).  decimal_arithmetic.h is the arithmetic on Decimal.
#ifndef BCDMATH_ROOTFINDER_POLYNOMIAL_POLYNOMIAL_EXPANSION_H
#define BCDMATH_ROOTFINDER_POLYNOMIAL_POLYNOMIAL_EXPANSION_H

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "decimal/decimal.h"
#include "rootfinder/polynomial/expression_syntax.h"

constexpr long long kMaxConstantExponent = 1000000000;

template <class A>
class PolynomialExpansion {
public:
    using Number = typename A::Number;

    // N(x) / D with N = sum of (re[k] + i im[k]) x^(low + k); im empty when N is real.
    // Normal form: re (and im) begin and end with a nonzero coefficient, im is empty when every
    // imaginary part is zero, and the zero polynomial has no coefficients and D = 1.
    struct Value {
        int low = 0;
        std::deque<Number> re;  // a deque: a sum widens at either end at the cost of the widening
        std::deque<Number> im;
        Number denominator = A::one();

        bool is_zero() const { return re.empty(); }
        bool is_complex() const { return !im.empty(); }
        int order() const { return re.empty() ? -1 : low + static_cast<int>(re.size()) - 1; }
    };

    enum class Failure {
        none,
        range,             // a coefficient or denominator left the number range
        order,             // an intermediate would be of an order above max_order
        work,              // the expansion would exceed max_work
        division_by_zero,
        exponent,          // not a non-negative integer
        exponent_too_large,
    };

    PolynomialExpansion(int max_order, long long max_work)
        : max_order_(max_order), max_work_(max_work) {}

    Failure failure() const { return failure_; }
    long long attempted_order() const { return attempted_order_; }  // after Failure::order
    long long work() const { return work_; }

    Value constant(const Number& re, const Number& im) {
        Value v;
        v.re.push_back(re);
        v.im.push_back(im);
        normalise(v);
        return v;
    }

    Value variable() {
        Value v;
        v.low = 1;
        v.re.push_back(A::one());
        return v;
    }

    void negate(Value& a) {
        charge(static_cast<long long>(a.re.size()));
        for (Number& c : a.re) c = A::negate(c);
        for (Number& c : a.im) c = A::negate(c);
    }

    bool add(Value& a, const Value& b, bool subtract) {
        if (b.is_zero()) {
            return true;
        }
        if (a.is_zero()) {
            a = b;
            if (subtract) negate(a);
            return failure_ == Failure::none;
        }
        Value right = b;
        if (!A::same(a.denominator, b.denominator)) {
            if (!scale(a, b.denominator) || !scale(right, a.denominator) ||
                !checked(A::multiply(a.denominator, b.denominator, a.denominator))) {
                return false;
            }
        }
        // The cost: b's coefficients and the widening of a (its imaginary parts made, when a
        // real a meets a complex b), one eighth each; and when an imaginary part cancels, the
        // look over the others.
        const int low = std::min(a.low, right.low);
        const int high = std::max(a.order(), right.order());
        const long long size = high - low + 1;
        const bool complex = a.is_complex() || right.is_complex();
        const long long cost = static_cast<long long>(right.re.size()) + size -
                               static_cast<long long>(a.re.size()) +
                               (complex && !a.is_complex() ? size : 0);
        if (!charge((cost + 7) / 8)) {
            return false;
        }
        spread(a, low, high, complex);
        bool cancelled = false;
        for (std::size_t k = 0; k < right.re.size(); ++k) {
            const std::size_t at = static_cast<std::size_t>(right.low - low) + k;
            if (!accumulate(a.re[at], right.re[k], subtract)) return false;
            if (right.is_complex() && !A::is_zero(right.im[k])) {
                if (!accumulate(a.im[at], right.im[k], subtract)) return false;
                cancelled |= A::is_zero(a.im[at]);
            }
        }
        if (cancelled && !charge((size + 7) / 8)) {
            return false;
        }
        normalise(a, cancelled);
        return true;
    }

    bool multiply(Value& a, const Value& b) {
        if (a.is_zero() || b.is_zero()) {
            a = Value{};
            return true;
        }
        const long long order = static_cast<long long>(a.order()) + b.order();
        if (order > max_order_) {
            return order_failure(order);
        }
        // The nonzero coefficients of b.
        std::vector<std::size_t> used;
        for (std::size_t j = 0; j < b.re.size(); ++j) {
            if (!A::is_zero(b.re[j]) || (b.is_complex() && !A::is_zero(b.im[j]))) {
                used.push_back(j);
            }
        }
        long long terms = 0;
        for (std::size_t k = 0; k < a.re.size(); ++k) {
            terms += !A::is_zero(a.re[k]) || (a.is_complex() && !A::is_zero(a.im[k]));
        }
        const long long per_term = (a.is_complex() ? 2 : 1) * (b.is_complex() ? 2 : 1);
        const std::size_t size = a.re.size() + b.re.size() - 1;
        if (!charge(terms * static_cast<long long>(used.size()) * per_term +
                    static_cast<long long>(size))) {
            return false;
        }
        Value p;
        p.low = a.low + b.low;
        p.re.assign(size, A::zero());
        const bool complex = a.is_complex() || b.is_complex();
        if (complex) p.im.assign(size, A::zero());
        for (std::size_t k = 0; k < a.re.size(); ++k) {
            const Number& ar = a.re[k];
            const Number* ai = a.is_complex() ? &a.im[k] : nullptr;
            for (const std::size_t j : used) {
                const Number& br = b.re[j];
                const Number* bi = b.is_complex() ? &b.im[j] : nullptr;
                Number& re = p.re[k + j];
                if (!multiply_add(re, ar, br, false)) return false;
                if (ai && bi && !multiply_add(re, *ai, *bi, true)) return false;
                if (complex) {
                    Number& im = p.im[k + j];
                    if (bi && !multiply_add(im, ar, *bi, false)) return false;
                    if (ai && !multiply_add(im, *ai, br, false)) return false;
                }
            }
        }
        if (!checked(A::multiply(a.denominator, b.denominator, p.denominator))) {
            return false;
        }
        a = std::move(p);
        normalise(a);
        return true;
    }

    // a / c, c a constant (order 0 or zero).
    bool divide(Value& a, const Value& c) {
        if (c.is_zero()) {
            return fail(Failure::division_by_zero);
        }
        if (a.is_zero()) {
            return true;
        }
        // a / (n / d) = a d / n; for a complex n = p + i q: a d (p - i q) / (p^2 + q^2).
        if (!scale(a, c.denominator)) {
            return false;
        }
        Number divisor = c.re[0];
        if (c.is_complex()) {
            Value conjugate = c;
            conjugate.im[0] = A::negate(conjugate.im[0]);
            conjugate.denominator = A::one();
            Number p2, q2;
            if (!multiply(a, conjugate) || !checked(A::multiply(c.re[0], c.re[0], p2)) ||
                !checked(A::multiply(c.im[0], c.im[0], q2)) || !checked(A::add(p2, q2, divisor))) {
                return false;
            }
        }
        return checked(A::multiply(a.denominator, divisor, a.denominator));
    }

    // a^e, e a constant.
    bool power(Value& a, const Value& e) {
        long long n = 0;
        if (e.is_zero()) {
            n = 0;
        } else {
            Number value;
            if (e.is_complex() || !checked(A::divide(e.re[0], e.denominator, value))) {
                return failure_ == Failure::none ? fail(Failure::exponent) : false;
            }
            if (!A::integer_value(value, kMaxConstantExponent, n) || n < 0) {
                return fail(Failure::exponent);
            }
        }
        if (a.order() > 0 && n > max_order_ / a.order()) {
            return order_failure(static_cast<long long>(a.order()) * n);
        }
        if (n > kMaxConstantExponent) {
            return fail(Failure::exponent_too_large);
        }
        if (n == 0) {
            a = constant(A::one(), A::zero());
            return true;
        }
        if (a.re.size() == 1 && !a.is_complex() && A::same(a.re[0], A::one()) &&
            A::same(a.denominator, A::one())) {  // x^k: nothing to multiply
            a.low = static_cast<int>(a.low * n);
            return true;
        }
        const Value base = a;
        int bit = 62;
        while (((n >> bit) & 1) == 0) --bit;
        while (--bit >= 0) {
            const Value square = a;
            if (!multiply(a, square)) return false;
            if (((n >> bit) & 1) != 0 && !multiply(a, base)) return false;
        }
        return true;
    }

    // The coefficients N / D, highest power first, of powers order() down to 0 (zeros below
    // low included); im has the same length, all zero for a real a.
    bool coefficients(const Value& a, std::vector<Decimal>& re, std::vector<Decimal>& im) {
        re.clear();
        im.clear();
        const int order = a.order();
        if (order < 0 || !charge(order + 1)) {
            return failure_ == Failure::none;
        }
        re.assign(static_cast<std::size_t>(order) + 1, Decimal());
        im.assign(static_cast<std::size_t>(order) + 1, Decimal());
        const bool divide = !A::same(a.denominator, A::one());
        for (std::size_t k = 0; k < a.re.size(); ++k) {
            const std::size_t at = static_cast<std::size_t>(order - a.low) - k;
            Number r = a.re[k];
            Number q = a.is_complex() ? a.im[k] : A::zero();
            if (divide && (!checked(A::divide(r, a.denominator, r)) ||
                           !checked(A::divide(q, a.denominator, q)))) {
                return false;
            }
            re[at] = A::to_decimal(r);
            im[at] = A::to_decimal(q);
        }
        return true;
    }

private:
    bool fail(Failure f) {
        if (failure_ == Failure::none) failure_ = f;
        return false;
    }
    bool checked(bool ok) { return ok || fail(Failure::range); }
    bool order_failure(long long order) {
        attempted_order_ = order;
        return fail(Failure::order);
    }
    bool charge(long long cost) {
        if (cost > max_work_ - work_) {
            return fail(Failure::work);
        }
        work_ += cost;
        return true;
    }

    bool accumulate(Number& into, const Number& term, bool subtract) {
        return checked(subtract ? A::subtract(into, term, into) : A::add(into, term, into));
    }
    // into += x * y, or into -= x * y.
    bool multiply_add(Number& into, const Number& x, const Number& y, bool subtract) {
        if (A::is_zero(x) || A::is_zero(y)) return true;
        Number t;
        return checked(A::multiply(x, y, t)) && accumulate(into, t, subtract);
    }

    // Numerator times a real number.
    bool scale(Value& a, const Number& factor) {
        if (A::same(factor, A::one())) return true;
        if (!charge(static_cast<long long>(a.re.size() + a.im.size()))) return false;
        for (Number& c : a.re) {
            if (!A::is_zero(c) && !checked(A::multiply(c, factor, c))) return false;
        }
        for (Number& c : a.im) {
            if (!A::is_zero(c) && !checked(A::multiply(c, factor, c))) return false;
        }
        return true;
    }

    // Widens a's coefficients to the powers low..high (zeros added), complex when asked.
    static void spread(Value& a, int low, int high, bool complex) {
        const std::size_t size = static_cast<std::size_t>(high - low + 1);
        const std::size_t shift = static_cast<std::size_t>(a.low - low);
        if (complex && a.im.empty()) a.im.assign(a.re.size(), A::zero());
        a.re.insert(a.re.begin(), shift, A::zero());
        a.re.resize(size, A::zero());
        if (complex) {
            a.im.insert(a.im.begin(), shift, A::zero());
            a.im.resize(size, A::zero());
        }
        a.low = low;
    }

    // Strips zero coefficients from both ends (no more than were made, and charged, before),
    // and drops the imaginary parts when they are all zero, looked for only when
    // check_imaginary is set.
    static void normalise(Value& a, bool check_imaginary = true) {
        const auto zero_at = [&](std::size_t k) {
            return A::is_zero(a.re[k]) && (a.im.empty() || A::is_zero(a.im[k]));
        };
        std::size_t end = a.re.size();
        while (end > 0 && zero_at(end - 1)) --end;
        std::size_t begin = 0;
        while (begin < end && zero_at(begin)) ++begin;
        if (begin == end) {
            a = Value{};
            return;
        }
        a.re.erase(a.re.begin() + static_cast<std::ptrdiff_t>(end), a.re.end());
        a.re.erase(a.re.begin(), a.re.begin() + static_cast<std::ptrdiff_t>(begin));
        if (!a.im.empty()) {
            a.im.erase(a.im.begin() + static_cast<std::ptrdiff_t>(end), a.im.end());
            a.im.erase(a.im.begin(), a.im.begin() + static_cast<std::ptrdiff_t>(begin));
            const auto zero = [](const Number& c) { return A::is_zero(c); };
            if (check_imaginary && std::all_of(a.im.begin(), a.im.end(), zero)) {
                a.im.clear();
            }
        }
        a.low += static_cast<int>(begin);
    }

    int max_order_;
    long long max_work_;
    long long work_ = 0;
    long long attempted_order_ = 0;
    Failure failure_ = Failure::none;
};

// The value of the program of text: true with the result in value, or false with the failure
// in expansion and the step it happened at in failed_step.
template <class A>
bool expand_program(std::string_view text, const ExpressionProgram& program,
                    PolynomialExpansion<A>& expansion,
                    typename PolynomialExpansion<A>::Value& value, std::size_t& failed_step) {
    using Value = typename PolynomialExpansion<A>::Value;
    using Kind = ExpressionStep::Kind;
    std::vector<Value> stack;
    for (std::size_t s = 0; s < program.steps.size(); ++s) {
        const ExpressionStep& step = program.steps[s];
        failed_step = s;
        bool ok = true;
        switch (step.kind) {
        case Kind::number:
            stack.push_back(expansion.constant(
                A::literal(text.substr(static_cast<std::size_t>(step.column) - 1,
                                       static_cast<std::size_t>(step.length))),
                A::zero()));
            break;
        case Kind::variable: stack.push_back(expansion.variable()); break;
        case Kind::imaginary: stack.push_back(expansion.constant(A::zero(), A::one())); break;
        case Kind::negate:
            expansion.negate(stack.back());
            ok = expansion.failure() == PolynomialExpansion<A>::Failure::none;
            break;
        default: {
            Value right = std::move(stack.back());
            stack.pop_back();
            Value& left = stack.back();
            switch (step.kind) {
            case Kind::add: ok = expansion.add(left, right, false); break;
            case Kind::subtract: ok = expansion.add(left, right, true); break;
            case Kind::multiply: ok = expansion.multiply(left, right); break;
            case Kind::divide: ok = expansion.divide(left, right); break;
            default: ok = expansion.power(left, right); break;
            }
        }
        }
        if (!ok) {
            return false;
        }
    }
    value = std::move(stack.back());
    return true;
}

#endif  // BCDMATH_ROOTFINDER_POLYNOMIAL_POLYNOMIAL_EXPANSION_H
