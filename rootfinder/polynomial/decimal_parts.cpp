// decimal_parts.cpp -- see decimal_parts.h.
#include "rootfinder/polynomial/decimal_parts.h"

#include <cstdio>

#include "decimal/conversion.h"

int decimal_exponent(const Decimal& x) {
    const BcdNumber& r = x.bcd();
    const int e = ((r.exponent[0] >> 4) * 1000) + ((r.exponent[0] & 0x0F) * 100) +
                  ((r.exponent[1] >> 4) * 10) + (r.exponent[1] & 0x0F);
    return (r.flags & BCD_FLAG_EXPONENT_SIGN) ? -e : e;
}

Decimal times_power_of_ten(const Decimal& x, long k) {
    // In steps of at most 9000: each partial result lies between x and the result, so no step
    // leaves the range unless the result does.
    Decimal result = x;
    while (k != 0 && !is_zero(result)) {
        const long step = k > 9000 ? 9000 : (k < -9000 ? -9000 : k);
        char text[16];
        std::snprintf(text, sizeof text, "1e%ld", step);
        result = result * decimal_from_text(text);
        k -= step;
    }
    return result;
}

Decimal decimal_from_text(const char* text) {
    Decimal x;
    parse_number(text, &x.bcd());
    return x;
}

const Decimal& decimal_one() {
    static const Decimal one(bcd_constants.one);
    return one;
}
