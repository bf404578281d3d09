// limbs.cpp -- the limb kernel's vector routines (limbs.h): carries, borrows, products with
// one limb and digit shifts on vectors of base-10^19 limbs.
#include "bigdecimal/limbs.h"

#include <cassert>
#include <utility>

namespace big {

namespace {

// a + b + carry for limbs a, b and a carry of 0 or 1: the sum's limb, the carry out in carry.
// a + carry is at most the base, so it does not wrap; it reaches the base exactly when
// a + carry >= base - b.
inline Limb add_with_carry(Limb a, Limb b, Limb& carry) {
    const Limb s = a + carry;
    carry = s >= base - b;
    return s + b - (base & (0 - carry));  // without a branch: modulo 2^64, a wrap cancels
}

// a - (b + borrow) for a borrow of 0 or 1, the borrow out in borrow.
inline Limb sub_with_borrow(Limb a, Limb b, Limb& borrow) {
    const Limb subtrahend = b + borrow;  // at most the base
    borrow = a < subtrahend;
    return a - subtrahend + (base & (0 - borrow));
}

}  // namespace

// Carry select: each limb's sum is formed both without and with a carry in, and the carry only
// chooses between them, so that the chain from limb to limb is one selection (measured 1.6
// times as fast as adding the carry in first).  a + b >= base exactly when a + (2^64 - base)
// + b passes 2^64.
Limb add_n(Limb* r, const Limb* a, const Limb* b, std::size_t n) {
    constexpr Limb bias = 0 - base;
    Limb carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Limb s0;
        const Limb c0 = __builtin_add_overflow(a[i] + bias, b[i], &s0);  // a + b >= base
        const Limb s1 = s0 + 1;
        const Limb c1 = c0 | (s1 == 0);                                   // a + b + 1 >= base
        const Limb r0 = s0 + (base & (c0 - 1));
        const Limb r1 = s1 + (base & (c1 - 1));
        r[i] = carry ? r1 : r0;
        carry = carry ? c1 : c0;
    }
    return carry;
}

Limb add_1(Limb* r, const Limb* a, std::size_t n, Limb b) {
    // The first limb takes b, the others the carry (0 or 1).
    Limb carry = 0;
    std::size_t i = 0;
    if (n > 0) {
        r[0] = add_with_carry(a[0], b, carry);
        i = 1;
    } else {
        carry = b;
    }
    for (; i < n && carry != 0; ++i) r[i] = add_with_carry(a[i], 0, carry);
    if (r != a) {
        for (; i < n; ++i) r[i] = a[i];
    }
    return carry;
}

Limb sub_n(Limb* r, const Limb* a, const Limb* b, std::size_t n) {
    // Borrow select, as add_n does.
    Limb borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Limb t = a[i] - b[i];
        const Limb b0 = a[i] < b[i];
        const Limb b1 = a[i] <= b[i];
        const Limb r0 = t + (base & (0 - b0));
        const Limb r1 = t - 1 + (base & (0 - b1));
        r[i] = borrow ? r1 : r0;
        borrow = borrow ? b1 : b0;
    }
    return borrow;
}

Limb sub_1(Limb* r, const Limb* a, std::size_t n, Limb b) {
    Limb borrow = 0;
    std::size_t i = 0;
    if (n > 0) {
        r[0] = sub_with_borrow(a[0], b, borrow);
        i = 1;
    } else {
        borrow = b;
    }
    for (; i < n && borrow != 0; ++i) r[i] = sub_with_borrow(a[i], 0, borrow);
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

namespace {

// The digit shifts for a shift known when compiling, so that the divisions by powers of ten
// become the multiplications the compiler chooses for them (measured faster than the
// reciprocals of limbs.h read from the table).
template <int k>
Limb shift_right_by(Limb* r, const Limb* a, std::size_t n) {
    constexpr Limb divisor = pow10(k);
    constexpr Limb scale = pow10(limb_digits - k);
    const Limb dropped = a[0] % divisor;
    Limb high = a[0] / divisor;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Limb next = a[i + 1];
        r[i] = high + (next % divisor) * scale;
        high = next / divisor;
    }
    r[n - 1] = high;
    return dropped;
}

template <int k>
Limb shift_left_by(Limb* r, const Limb* a, std::size_t n) {
    constexpr Limb divisor = pow10(limb_digits - k);  // the digits that stay in a limb
    constexpr Limb scale = pow10(k);
    Limb low = a[n - 1] % divisor;
    const Limb out = a[n - 1] / divisor;
    for (std::size_t i = n - 1; i > 0; --i) {
        const Limb next = a[i - 1];
        r[i] = low * scale + next / divisor;
        low = next % divisor;
    }
    r[0] = low * scale;
    return out;
}

struct ShiftRight {
    template <int k>
    static Limb run(Limb* r, const Limb* a, std::size_t n) { return shift_right_by<k>(r, a, n); }
};
struct ShiftLeft {
    template <int k>
    static Limb run(Limb* r, const Limb* a, std::size_t n) { return shift_left_by<k>(r, a, n); }
};

// Shift::run<k> for the k (1 to 18) given at run time.
template <class Shift, int... k>
Limb dispatch(int shift, Limb* r, const Limb* a, std::size_t n, std::integer_sequence<int, k...>) {
    Limb result = 0;
    ((shift == k + 1 ? (result = Shift::template run<k + 1>(r, a, n), true) : false) || ...);
    return result;
}

template <class Shift>
Limb by_constant(int k, Limb* r, const Limb* a, std::size_t n) {
    return dispatch<Shift>(k, r, a, n, std::make_integer_sequence<int, limb_digits - 1>());
}

}  // namespace

Limb shift_digits_left(Limb* r, const Limb* a, std::size_t n, int k) {
    assert(k >= 1 && k < limb_digits);
    if (n == 0) return 0;
    return by_constant<ShiftLeft>(k, r, a, n);
}

Limb shift_digits_right(Limb* r, const Limb* a, std::size_t n, int k) {
    assert(k >= 1 && k < limb_digits);
    if (n == 0) return 0;
    return by_constant<ShiftRight>(k, r, a, n);
}

bool any_nonzero(const Limb* a, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != 0) return true;
    }
    return false;
}

}  // namespace big
