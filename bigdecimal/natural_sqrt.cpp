// natural_sqrt.cpp -- integer square root with remainder of naturals in base-10^19 limbs.
//
// Method: the number is scaled by a square c^2 (c = 10^k * 2^t) so that it has an even
// number of limbs with a top limb of at least base / 4; then, recursively on halves, the root
// of the top half gives the first half of the root and one Newton step in exact integer form
// the rest: for N = N1 * B^2 + a1 * B + a0 (B = base^l) with (S1, R1) the root and remainder
// of N1, the division (R1 * B + a1) / (2 S1) = q rem u gives S = S1 * B + q and
// R = u * B + a0 - q^2, which is at most one too large (R < 0: S - 1, R + 2S - 1).  Two limbs
// are rooted in 128-bit arithmetic.  The root of the scaled number divided by c, floored, is
// the root of the number.
#include <cassert>
#include <cmath>

#include "bigdecimal/natural.h"

namespace big {

namespace {

// floor(sqrt(x)) for x below base^2.
Limb root_of_two_limbs(u128 x) {
    if (x == 0) return 0;
    // An overestimate, then Newton's iteration from above, which decreases to the root.
    u128 s = static_cast<u128>(std::sqrt(static_cast<double>(x))) + 4096;
    for (;;) {
        const u128 next = (s + x / s) / 2;
        if (next >= s) break;
        s = next;
    }
    while (s * s > x) --s;
    return static_cast<Limb>(s);
}

Natural from_u128(u128 x) {
    Natural n;
    n.resize_for_overwrite(3);
    n[0] = static_cast<Limb>(x % base);
    x /= base;
    n[1] = static_cast<Limb>(x % base);
    n[2] = static_cast<Limb>(x / base);
    n.trim();
    return n;
}

// (s, r) for a normalised N of 2n limbs (top limb at least base / 4).
void sqrtrem_normalised(Natural& s, Natural& r, const Natural& N) {
    const std::size_t n = N.size() / 2;
    assert(N.size() == 2 * n && n >= 1 && N[N.size() - 1] >= base / 4);
    if (n == 1) {
        const u128 x = u128(N[1]) * base + N[0];
        const Limb root = root_of_two_limbs(x);
        set_value(s, root);
        r = from_u128(x - u128(root) * root);
        return;
    }
    const std::size_t l = n / 2;  // the low part's limbs, at most the high part's
    Natural top, a1, a0;
    high_limbs(top, N, 2 * l);
    Natural low;
    low_limbs(low, N, 2 * l);
    high_limbs(a1, low, l);
    low_limbs(a0, low, l);
    a1.trim();

    Natural s1, r1;
    sqrtrem_normalised(s1, r1, top);
    // (r1 * B + a1) / (2 s1)
    Natural dividend = r1;
    shift_left_limbs(dividend, l);
    Natural sum;
    add(sum, dividend, a1);
    Natural twice = s1;
    mul_small(twice, 2);
    Natural q, u;
    divrem(&q, &u, sum, twice);
    // s = s1 * B + q
    shift_left_limbs(s1, l);
    add(s, s1, q);
    // r = u * B + a0 - q^2
    shift_left_limbs(u, l);
    Natural positive;
    add(positive, u, a0);
    Natural square;
    mul(square, q, q);
    if (compare(positive, square) >= 0) {
        sub(r, positive, square);
        return;
    }
    // One too large: r + 2s - 1 with the old s, then s - 1.
    Natural twice_s = s;
    mul_small(twice_s, 2);
    add(positive, positive, twice_s);
    sub_small(positive, 1);
    sub_small(s, 1);
    assert(compare(positive, square) >= 0);
    sub(r, positive, square);
}

// Scales a by c^2 = 10^(2k) * 4^t into N, normalised for sqrtrem_normalised; returns c.
Limb normalise(Natural& N, const Natural& a) {
    const std::int64_t digits = digit_count(a);
    // Digits of a * 10^(2k) should be 0 or 37 modulo 38: an even number of limbs whose top
    // limb has 19 or 18 digits.
    const std::int64_t target = digits % 2 == 0 ? 0 : 37;
    std::int64_t k2 = ((target - digits) % 38 + 38) % 38;
    assert(k2 % 2 == 0);
    N = a;
    shift_left_digits(N, k2);
    Limb c = pow10(static_cast<int>(k2 / 2));
    Limb top = N[N.size() - 1];
    Limb scale = 1;
    while (top * scale < base / 4) {
        scale *= 4;
        c *= 2;
    }
    if (scale > 1) mul_small(N, scale);
    assert(N.size() % 2 == 0);
    return c;
}

}  // namespace

bool sqrt_floor(Natural& s, const Natural& a) {
    assert(&s != &a);
    if (a.is_zero()) {
        s.clear();
        return true;
    }
    Natural N;
    const Limb c = normalise(N, a);
    Natural root, r;
    sqrtrem_normalised(root, r, N);
    const Limb e = divrem_small(root, c);
    s.swap(root);
    return e == 0 && r.is_zero();
}

void sqrtrem(Natural& s, Natural& rem, const Natural& a) {
    sqrt_floor(s, a);
    Natural square;
    mul(square, s, s);
    sub(rem, a, square);
}

}  // namespace big
