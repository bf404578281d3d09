// decimal_arithmetic.cpp -- the expansion's checked arithmetic on Decimal (see
// decimal_arithmetic.h).
#include "rootfinder/polynomial/decimal_arithmetic.h"

#include <cstring>

#include "decimal/conversion.h"
#include "rootfinder/polynomial/expression_syntax.h"

namespace {

constexpr int kLowestExponent = -9999;

bool negative(const Decimal& a) {
    return (a.bcd().flags & BCD_FLAG_SIGN) != 0;
}

bool in_range(const Decimal& r) {
    return !r.is_overflow() && !r.is_error();
}

}  // namespace

Decimal DecimalArithmetic::literal(std::string_view text) {
    return Decimal::scan(text).value;
}

bool DecimalArithmetic::is_zero(const Decimal& a) {
    static const unsigned char zeros[BCD_MANTISSA_BYTES] = {};
    return std::memcmp(a.bcd().mantissa, zeros, BCD_MANTISSA_BYTES) == 0;
}

bool DecimalArithmetic::same(const Decimal& a, const Decimal& b) {
    if (is_zero(a) || is_zero(b)) {
        return is_zero(a) && is_zero(b);
    }
    return negative(a) == negative(b) && ilogb(a) == ilogb(b) &&
           std::memcmp(a.bcd().mantissa, b.bcd().mantissa, BCD_MANTISSA_BYTES) == 0;
}

bool DecimalArithmetic::add(const Decimal& a, const Decimal& b, Decimal& out) {
    const Decimal sum = a + b;
    if (!in_range(sum)) {
        return false;
    }
    // Only a sum that cancels can fall below the range: to zero (then a = -b exactly, or the
    // difference was too small), or to the lowest exponent, where the engine keeps the
    // exponent at -9999 and so gives a number that is not the difference.
    const bool cancels = !is_zero(a) && !is_zero(b) && negative(a) != negative(b);
    if (cancels) {
        if (is_zero(sum)) {
            if (!same(a, -b)) {
                return false;
            }
        } else if (ilogb(sum) == kLowestExponent && !same(sum - a, b)) {
            return false;
        }
    }
    out = sum;
    return true;
}

bool DecimalArithmetic::subtract(const Decimal& a, const Decimal& b, Decimal& out) {
    return add(a, -b, out);
}

bool DecimalArithmetic::multiply(const Decimal& a, const Decimal& b, Decimal& out) {
    const Decimal product = a * b;
    if (!in_range(product) || (is_zero(product) && !is_zero(a) && !is_zero(b))) {
        return false;
    }
    out = product;
    return true;
}

bool DecimalArithmetic::divide(const Decimal& a, const Decimal& b, Decimal& out) {
    const Decimal quotient = a / b;
    if (!in_range(quotient) || (is_zero(quotient) && !is_zero(a))) {
        return false;
    }
    out = quotient;
    return true;
}

bool DecimalArithmetic::integer_value(const Decimal& a, long long cap, long long& n) {
    n = 0;
    if (is_zero(a)) {
        return true;
    }
    const int e = ilogb(a);
    if (e < 0) {
        return false;
    }
    char canonical[BCD_TEXT_LENGTH + 1];
    unpack_number_text(&a.bcd(), canonical);
    // "+d.ddd...dE+eeee": digit k (0-based) at canonical[k + 1 + (k > 0)].
    const auto digit = [&](int k) { return canonical[k + (k > 0 ? 2 : 1)] - '0'; };
    for (int k = e + 1; k < BCD_DIGITS; ++k) {
        if (digit(k) != 0) {
            return false;
        }
    }
    long long value = 0;
    for (int k = 0; k <= e; ++k) {
        value = value * 10 + (k < BCD_DIGITS ? digit(k) : 0);
        if (value > cap) {
            value = cap + 1;
            break;
        }
    }
    n = negative(a) ? -value : value;
    return true;
}
