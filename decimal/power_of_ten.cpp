// power_of_ten.cpp -- ilogb and scalbn on Decimal: the decimal exponent of a number and its
// exact scaling by a power of ten (see decimal.h).
//
// scalbn writes the exponent of the result into a copy of x instead of multiplying by 10^n:
// the product of a mantissa by 1.000... is the mantissa itself, so the engine's product would
// differ from it only in the flags (fresh: the sign alone) and at the ends of the range
// (+MAX or -MAX with the overflow marker above, 32 zero bytes below), which are made the
// same way here.  Any n is taken, far beyond the range included, in constant time.
#include <cmath>
#include <limits>

#include "decimal/decimal.h"
#include "decimal/signed_exponent.h"

namespace {

constexpr long kLargestExponent = 9999;

unsigned char packed(long two_digits) {
    return static_cast<unsigned char>(((two_digits / 10) << 4) | (two_digits % 10));
}

}  // namespace

int ilogb(Decimal x) {
    if (x.bcd().mantissa[0] == 0) {
        return FP_ILOGB0;
    }
    return signed_exponent(x.bcd());
}

Decimal scalbn(Decimal x, long n) {
    const BcdNumber& r = x.bcd();
    if (n == 0 || r.mantissa[0] == 0) {
        return x;
    }
    const bool negative = (r.flags & BCD_FLAG_SIGN) != 0;
    const long e = signed_exponent(r);
    // e + n without overflow of a long: beyond +-2 * 9999 the side is all that counts.
    const long limit = 2 * kLargestExponent;
    const long target = n > limit ? limit + 1 : n < -limit ? -limit - 1 : e + n;
    if (target > kLargestExponent) {
        return negative ? std::numeric_limits<Decimal>::lowest() : std::numeric_limits<Decimal>::max();
    }
    if (target < -kLargestExponent) {
        return Decimal();
    }
    Decimal result = x;
    BcdNumber& out = result.bcd();
    const long magnitude = target < 0 ? -target : target;
    out.flags = static_cast<unsigned char>((negative ? BCD_FLAG_SIGN : 0) |
                                           (target < 0 ? BCD_FLAG_EXPONENT_SIGN : 0));
    out.exponent[0] = packed(magnitude / 100);
    out.exponent[1] = packed(magnitude % 100);
    return result;
}
