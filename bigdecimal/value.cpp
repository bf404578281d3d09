// value.cpp -- the BigDecimal members that are not conversions: digit queries, the operators
// under the default context, and the stream insertion.
#include <ostream>

#include "bigdecimal/text_internal.h"
#include "bigdecimal/value_internal.h"

// Answers digit queries from the coefficient and exponent, and builds each operator on the named
// function that takes a context. A zero counts as one digit, matching the "0" it is written with.
std::int64_t BigDecimal::digits() const {
    return is_zero() ? 1 : big::digit_count(coefficient_);
}

bool BigDecimal::is_integer() const {
    if (is_zero() || exponent_ >= 0) return true;
    // 1200 with exponent -2 is 12, two zeros covering two places; 1250 has one zero and is 12.5.
    return big::trailing_zero_digits(coefficient_) >= -exponent_;
}

BigDecimal BigDecimal::operator-() const { return negate(*this, default_big_context()); }
BigDecimal BigDecimal::operator+() const { return plus(*this, default_big_context()); }

// The sum is complete before *this is assigned, so x += x works; the other assigning operators do
// the same.
BigDecimal& BigDecimal::operator+=(const BigDecimal& right) {
    *this = add(*this, right, default_big_context());
    return *this;
}

BigDecimal& BigDecimal::operator-=(const BigDecimal& right) {
    *this = subtract(*this, right, default_big_context());
    return *this;
}

BigDecimal& BigDecimal::operator*=(const BigDecimal& right) {
    *this = multiply(*this, right, default_big_context());
    return *this;
}

BigDecimal& BigDecimal::operator/=(const BigDecimal& right) {
    *this = divide(*this, right, default_big_context());
    return *this;
}

std::ostream& operator<<(std::ostream& out, const BigDecimal& x) { return out << to_string(x); }
