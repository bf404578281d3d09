// big_arithmetic.h -- the arithmetic of the polynomial expansion (polynomial_expansion.h) on
// BigDecimal, exact: every sum, difference and product is the exact value, so an expansion's
// numerator polynomial is exact ((x-1)^1000 with its 300-digit binomials).
//
// Bounds, for the calling thread, set by BigExpansionBounds for the time it lives: a result
// with more than max_digits significant digits, or work beyond max_limb_work (a product
// charged the product of its operands' lengths in limbs of 19 digits, a sum the longer one),
// is refused (false, as for a result beyond the range) and the reason kept in the bounds.
#ifndef BCDMATH_ROOTFINDER_POLYNOMIAL_BIG_ARITHMETIC_H
#define BCDMATH_ROOTFINDER_POLYNOMIAL_BIG_ARITHMETIC_H

#include <cstdint>
#include <string_view>

#include "bigdecimal/bigdecimal.h"
#include "decimal/decimal.h"

class BigExpansionBounds {
public:
    enum class Exceeded { none, digits, work, range };

    BigExpansionBounds(std::int64_t max_digits, std::int64_t max_limb_work);
    ~BigExpansionBounds();
    BigExpansionBounds(const BigExpansionBounds&) = delete;
    BigExpansionBounds& operator=(const BigExpansionBounds&) = delete;

    Exceeded exceeded() const { return exceeded_; }
    std::int64_t max_digits() const { return max_digits_; }
    std::int64_t max_limb_work() const { return max_limb_work_; }

    // The bounds in force on this thread (the defaults when none is set).
    static BigExpansionBounds& current();
    // Charges work; false (and the reason kept) past the bound.
    bool charge(std::int64_t limb_work);
    // The context of the exact operations; after each, check(ctx) says whether it stayed
    // exact and in range (keeping the reason when not).
    BigContext& context() { return context_; }
    bool check();

private:
    std::int64_t max_digits_;
    std::int64_t max_limb_work_;
    std::int64_t work_ = 0;
    Exceeded exceeded_ = Exceeded::none;
    BigContext context_;
    BigExpansionBounds* outer_;
};

struct BigArithmetic {
    using Number = BigDecimal;

    static Number literal(std::string_view text);  // every digit of the number's text
    static Number zero() { return BigDecimal(); }
    static Number one();

    // out = a + b, a - b, a * b exactly; false past the bounds or the range.  out may be a or b.
    static bool add(const Number& a, const Number& b, Number& out);
    static bool subtract(const Number& a, const Number& b, Number& out);
    static bool multiply(const Number& a, const Number& b, Number& out);
    // a / b (b not zero), near enough to tell an integer (the expansion divides only to read an
    // exponent).
    static bool divide(const Number& a, const Number& b, Number& out);
    static Number negate(const Number& a) { return copy_negate(a); }

    static bool is_zero(const Number& a) { return a.is_zero(); }
    static bool same(const Number& a, const Number& b) { return compare(a, b) == 0; }

    // When a is an integer: true, and n = a brought into -(cap + 1) .. cap + 1.
    static bool integer_value(const Number& a, long long cap, long long& n);

    static Decimal to_decimal(const Number& a) { return a.to_decimal(); }
};

#endif  // BCDMATH_ROOTFINDER_POLYNOMIAL_BIG_ARITHMETIC_H
