// limbs.cpp -- the limb kernel's vector routines (limbs.h): carries, borrows, products with
// one limb and digit shifts on vectors of base-10^19 limbs.
#include "bigdecimal/limbs.h"

namespace big {

namespace {

// a + b + carry for limbs a, b and a carry of at most the base: the sum's limb, the carry out
// in carry.  The sum may pass 2^64 (twice the base does), which the wrap shows.
inline Limb add_with_carry(Limb a, Limb b, Limb& carry) {
    Limb s = a + b;
    bool over = s < a;
    s += carry;
    over |= s < carry;
    carry = over || s >= base;
    return carry ? s - base : s;  // modulo 2^64: the true sum less the base
}

}  // namespace

Limb add_n(Limb* r, const Limb* a, const Limb* b, std::size_t n) {
    Limb carry = 0;
    for (std::size_t i = 0; i < n; ++i) r[i] = add_with_carry(a[i], b[i], carry);
    return carry;
}

Limb add_1(Limb* r, const Limb* a, std::size_t n, Limb b) {
    Limb carry = b;
    std::size_t i = 0;
    for (; i < n && carry != 0; ++i) r[i] = add_with_carry(a[i], 0, carry);
    if (r != a) {
        for (; i < n; ++i) r[i] = a[i];
    }
    return carry;
}

Limb sub_n(Limb* r, const Limb* a, const Limb* b, std::size_t n) {
    Limb borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Limb subtrahend = b[i] + borrow;  // at most the base
        borrow = a[i] < subtrahend;
        r[i] = borrow ? a[i] + (base - subtrahend) : a[i] - subtrahend;
    }
    return borrow;
}

Limb sub_1(Limb* r, const Limb* a, std::size_t n, Limb b) {
    Limb borrow = b;
    std::size_t i = 0;
    for (; i < n && borrow != 0; ++i) {
        const Limb subtrahend = borrow;
        borrow = a[i] < subtrahend;
        r[i] = borrow ? a[i] + (base - subtrahend) : a[i] - subtrahend;
    }
    if (r != a) {
        for (; i < n; ++i) r[i] = a[i];
    }
    return borrow;
}

Limb mul_1(Limb* r, const Limb* a, std::size_t n, Limb m) {
    Limb carry = 0;
    for (std::size_t i = 0; i < n; ++i) carry = split(u128(a[i]) * m + carry, r[i]);
    return carry;
}

Limb addmul_1(Limb* r, const Limb* a, std::size_t n, Limb m) {
    Limb carry = 0;
    for (std::size_t i = 0; i < n; ++i) carry = split(u128(a[i]) * m + r[i] + carry, r[i]);
    return carry;
}

Limb submul_1(Limb* r, const Limb* a, std::size_t n, Limb m) {
    Limb carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Limb low;
        Limb high = split(u128(a[i]) * m + carry, low);
        if (r[i] < low) {
            r[i] += base - low;
            ++high;
        } else {
            r[i] -= low;
        }
        carry = high;
    }
    return carry;
}

Limb divrem_1(Limb* q, const Limb* a, std::size_t n, Limb d) {
    Limb rem = 0;
    for (std::size_t i = n; i-- > 0;) {
        const u128 current = u128(rem) * base + a[i];
        q[i] = static_cast<Limb>(current / d);
        rem = static_cast<Limb>(current % d);
    }
    return rem;
}

int compare_n(const Limb* a, const Limb* b, std::size_t n) {
    for (std::size_t i = n; i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

Limb shift_digits_left(Limb* r, const Limb* a, std::size_t n, int k) {
    if (n == 0) return 0;
    const int keep = limb_digits - k;  // digits of each limb that stay in it
    const Limb scale = pow10(k);
    Limb low;
    const Limb out = div_pow10(a[n - 1], keep, low);
    for (std::size_t i = n - 1; i > 0; --i) {
        Limb next_low;
        const Limb high = div_pow10(a[i - 1], keep, next_low);
        r[i] = low * scale + high;
        low = next_low;
    }
    r[0] = low * scale;
    return out;
}

Limb shift_digits_right(Limb* r, const Limb* a, std::size_t n, int k) {
    if (n == 0) return 0;
    const Limb scale = pow10(limb_digits - k);
    Limb dropped;
    Limb high = div_pow10(a[0], k, dropped);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Limb next_low;
        const Limb next_high = div_pow10(a[i + 1], k, next_low);
        r[i] = high + next_low * scale;
        high = next_high;
    }
    r[n - 1] = high;
    return dropped;
}

bool any_nonzero(const Limb* a, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != 0) return true;
    }
    return false;
}

}  // namespace big
