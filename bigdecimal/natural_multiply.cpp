// natural_multiply.cpp -- products of naturals in base-10^19 limbs: the schoolbook product by
// columns below the Karatsuba crossover, Karatsuba's three half-size products above it,
// operands of unequal lengths cut into pieces of the shorter one's length, and the
// number-theoretic transform (natural_transform.cpp) above its crossover.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "bigdecimal/multiply_internal.h"
#include "bigdecimal/natural.h"
#include "bigdecimal/scratch.h"

namespace big {

// Product scanning: each column sum (a 192-bit number in three words) is formed with plain
// 64-bit additions and split into a limb and a 128-bit carry once per column, so the division
// by the base costs two reciprocal multiplications per column, not one per limb product.  The
// carry from the column below joins after the products, so that the products of a column
// need not wait for it.  (Measured on the benchmark machine: the processor's multiplier is the
// limit -- a product and the column's four multiplications -- not the carry chain; two
// accumulators per column or a three-limb split of each column, free of the carry chain, were
// not faster.)
void mul_high_basecase(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb,
                       std::size_t first_column) {
    assert(na >= 1 && nb >= 1 && first_column < na + nb - 1);
    const std::size_t columns = na + nb - 1;
    u128 carry = 0;
    for (std::size_t k = first_column; k < columns; ++k) {
        const std::size_t first = k >= nb ? k - nb + 1 : 0;
        const std::size_t last = std::min(k, na - 1);
        u128 low = 0;
        Limb high = 0;
        for (std::size_t i = first; i <= last; ++i) {
            const u128 p = u128(a[i]) * b[k - i];
            low += p;
            high += low < p;
        }
        low += carry;
        high += low < carry;
        Limb rest;
        const Limb q1 = div_base(high, static_cast<Limb>(low >> 64), rest);
        Limb digit;
        const Limb q0 = div_base(rest, static_cast<Limb>(low), digit);
        r[k - first_column] = digit;
        carry = (u128(q1) << 64) | q0;
    }
    r[columns - first_column] = static_cast<Limb>(carry);  // the product has na + nb limbs: it fits
}

void mul_basecase(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
    mul_high_basecase(r, a, na, b, nb, 0);
}

std::size_t karatsuba_scratch(std::size_t n, std::size_t threshold) {
    std::size_t total = 0;
    while (n >= threshold && n >= 2) {
        const std::size_t m = (n + 1) / 2;
        total += 6 * m + 2;
        n = m;
    }
    return total;
}

// |x - y| into d for x of m limbs and y of h <= m limbs; true when x < y.
static bool absolute_difference(Limb* d, const Limb* x, std::size_t m, const Limb* y, std::size_t h) {
    bool below = false;
    if (any_nonzero(x + h, m - h)) {
        below = false;
    } else {
        below = compare_n(x, y, h) < 0;
    }
    if (!below) {
        const Limb borrow = sub_n(d, x, y, h);
        sub_1(d + h, x + h, m - h, borrow);
    } else {
        sub_n(d, y, x, h);
        std::memset(d + h, 0, (m - h) * sizeof(Limb));
    }
    return below;
}

void mul_karatsuba(Limb* r, const Limb* a, const Limb* b, std::size_t n, Limb* scratch,
                   std::size_t threshold) {
    if (n < threshold || n < 2) {
        mul_basecase(r, a, n, b, n);
        return;
    }
    const std::size_t m = (n + 1) / 2;  // the low halves' limbs
    const std::size_t h = n - m;        // the high halves' limbs, m or m - 1
    Limb* da = scratch;
    Limb* db = da + m;
    Limb* t = db + m;         // 2m limbs: |a0 - a1| * |b0 - b1|
    Limb* w = t + 2 * m;      // 2m + 2 limbs: z0 + z2, then the middle term
    Limb* next = w + 2 * m + 2;
    const bool a_below = absolute_difference(da, a, m, a + m, h);
    const bool b_below = absolute_difference(db, b, m, b + m, h);
    mul_karatsuba(r, a, b, m, next, threshold);                 // z0 = a0 b0 in r[0, 2m)
    mul_karatsuba(r + 2 * m, a + m, b + m, h, next, threshold);  // z2 = a1 b1 in r[2m, 2n)
    mul_karatsuba(t, da, db, m, next, threshold);
    // w = z0 + z2 (2m + 1 limbs), then the middle term a0 b1 + a1 b0 = w - (a0 - a1)(b0 - b1).
    std::memcpy(w, r, 2 * m * sizeof(Limb));
    Limb sum_carry = add_n(w, w, r + 2 * m, 2 * h);
    sum_carry = add_1(w + 2 * h, w + 2 * h, 2 * (m - h), sum_carry);
    w[2 * m] = sum_carry;
    w[2 * m + 1] = 0;
    if (a_below != b_below) {
        const Limb carry = add_n(w, w, t, 2 * m);
        add_1(w + 2 * m, w + 2 * m, 2, carry);
    } else {
        const Limb borrow = sub_n(w, w, t, 2 * m);
        sub_1(w + 2 * m, w + 2 * m, 2, borrow);
    }
    // r += w * base^m; w fits in what is left of r above limb m.
    std::size_t length = 2 * m + 2;
    const std::size_t room = 2 * n - m;
    while (length > room) {
        assert(w[length - 1] == 0);
        --length;
    }
    const Limb carry = add_n(r + m, r + m, w, length);
    const Limb out = add_1(r + m + length, r + m + length, room - length, carry);
    assert(out == 0);
    (void)out;
}

void mul_limbs_with(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb,
                    std::size_t threshold) {
    assert(na >= nb && nb >= 1);
    if (nb < threshold) {
        mul_basecase(r, a, na, b, nb);
        return;
    }
    Scratch scratch;
    Limb* work = scratch.take(karatsuba_scratch(nb, threshold) + 2 * nb);
    if (na == nb) {
        mul_karatsuba(r, a, b, nb, work, threshold);
        return;
    }
    // Pieces of a of nb limbs: each product added in at its place.
    Limb* piece = work;
    Limb* rest = work + 2 * nb;
    mul_karatsuba(r, a, b, nb, rest, threshold);
    std::size_t done = nb;
    while (done < na) {
        const std::size_t length = std::min(nb, na - done);
        if (length == nb) {
            mul_karatsuba(piece, a + done, b, nb, rest, threshold);
        } else {
            mul_limbs_with(piece, b, nb, a + done, length, threshold);
        }
        // r[done, done + nb) holds the top of the sum so far; the rest of r above is unset.
        const std::size_t total = length + nb;
        const Limb carry = add_n(r + done, r + done, piece, nb);
        std::memcpy(r + done + nb, piece + nb, (total - nb) * sizeof(Limb));
        const Limb out = add_1(r + done + nb, r + done + nb, total - nb, carry);
        assert(out == 0);
        (void)out;
        done += length;
    }
}

bool transform_pays(std::size_t na, std::size_t nb) {
    if (nb < transform_threshold) return false;
    if (nb >= transform_always) return true;
    const std::size_t length = na + nb - 1;
    return length * 100 >= transform_fill * transform_size(length);
}

void mul_limbs(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (transform_pays(na, nb)) {
        mul_transform(r, a, na, b, nb);
        return;
    }
    mul_limbs_with(r, a, na, b, nb, karatsuba_threshold);
}

void mul(Natural& r, const Natural& a, const Natural& b) {
    assert(&r != &a && &r != &b);
    if (a.is_zero() || b.is_zero()) {
        r.clear();
        return;
    }
    r.resize_for_overwrite(a.size() + b.size());
    mul_limbs(r.data(), a.data(), a.size(), b.data(), b.size());
    r.trim();
}

}  // namespace big
