// natural_divide.cpp -- quotient and remainder of naturals in base-10^19 limbs: by one limb;
// the schoolbook long division (Knuth's algorithm D: both operands scaled so that the
// divisor's top limb is at least half the base, each quotient limb estimated from the top
// limbs and corrected at most twice, one multiply-and-subtract per quotient limb); and, above
// the crossover, the quotient from a reciprocal computed by Newton's iteration (each step
// doubling the limbs that are right), corrected with the exact remainder.
#include <cassert>
#include <cstring>

#include "bigdecimal/divide_internal.h"
#include "bigdecimal/natural.h"
#include "bigdecimal/scratch.h"

namespace big {

// Knuth's algorithm D on limb vectors: u (un limbs, its top n limbs below v) divided by v (n
// >= 2 limbs, top limb at least base / 2): the un - n quotient limbs into q, the remainder in
// u[0, n).
static void long_division(Limb* q, Limb* u, std::size_t un, const Limb* v, std::size_t n) {
    const Limb v1 = v[n - 1];
    const Limb v2 = v[n - 2];
    const LimbDivisor top_divisor(v1);
    for (std::size_t j = un - n; j-- > 0;) {
        Limb* uj = u + j;
        Limb qhat;
        u128 rhat;
        if (uj[n] >= v1) {
            qhat = base - 1;
            rhat = u128(uj[n]) * base + uj[n - 1] - u128(qhat) * v1;
        } else {
            Limb r;
            qhat = top_divisor.divide(u128(uj[n]) * base + uj[n - 1], r);
            rhat = r;
        }
        while (rhat < base && u128(qhat) * v2 > rhat * base + uj[n - 2]) {
            --qhat;
            rhat += v1;
        }
        const Limb borrow = submul_1(uj, v, n, qhat);
        if (uj[n] < borrow) {  // qhat was one too large: add the divisor back
            --qhat;
            const Limb carry = add_n(uj, uj, v, n);
            assert(uj[n] + carry == borrow);
            (void)carry;
            uj[n] = 0;
        } else {
            uj[n] -= borrow;
        }
        q[j] = qhat;
    }
}

bool divide_limbs_schoolbook(Natural& q, Natural* rem, const Limb* a, std::size_t na, const Limb* b,
                             std::size_t nb) {
    assert(nb >= 1 && b[nb - 1] != 0 && (na == 0 || a[na - 1] != 0));
    if (na < nb || (na == nb && compare_n(a, b, nb) < 0)) {
        q.clear();
        if (rem) {
            rem->resize_for_overwrite(na);
            std::memcpy(rem->data(), a, na * sizeof(Limb));
        }
        return na == 0;
    }
    if (nb == 1) {
        q.resize_for_overwrite(na);
        const Limb r = divrem_1(q.data(), a, na, b[0]);
        q.trim();
        if (rem) set_value(*rem, r);
        return r == 0;
    }
    // Both scaled by f so that the divisor's top limb is at least base / 2.
    const Limb f = base / (b[nb - 1] + 1);
    Scratch scratch;
    Limb* v = scratch.take(nb);
    Limb* u = scratch.take(na + 1);
    if (f > 1) {
        mul_1(v, b, nb, f);
        u[na] = mul_1(u, a, na, f);
    } else {
        std::memcpy(v, b, nb * sizeof(Limb));
        std::memcpy(u, a, na * sizeof(Limb));
        u[na] = 0;
    }
    q.resize_for_overwrite(na + 1 - nb);
    long_division(q.data(), u, na + 1, v, nb);
    q.trim();
    const bool exact = !any_nonzero(u, nb);
    if (rem) {
        rem->resize_for_overwrite(nb);
        std::memcpy(rem->data(), u, nb * sizeof(Limb));
        rem->trim();
        if (f > 1) divrem_small(*rem, f);
    }
    return exact;
}

void divrem_schoolbook(Natural* q, Natural* rem, const Natural& a, const Natural& b) {
    assert(!b.is_zero());
    Natural quotient;
    Natural remainder;
    divide_limbs_schoolbook(quotient, &remainder, a.data(), a.size(), b.data(), b.size());
    if (q) q->swap(quotient);
    if (rem) rem->swap(remainder);
}

namespace {

Natural power_of_base(std::size_t k) {  // base^k
    Natural x;
    set_value(x, 1);
    shift_left_limbs(x, k);
    return x;
}

// a shifted by k limbs: left for k > 0, right (truncated) for k < 0.
Natural shifted_limbs(const Natural& a, std::ptrdiff_t k) {
    Natural r;
    if (k >= 0) {
        r = a;
        shift_left_limbs(r, static_cast<std::size_t>(k));
    } else {
        high_limbs(r, a, static_cast<std::size_t>(-k));
    }
    return r;
}

}  // namespace

Natural reciprocal(const Natural& d, std::size_t base_limbs) {
    const std::size_t k = d.size();
    assert(k >= 1 && d[k - 1] >= pow10(limb_digits - 1));
    if (k <= base_limbs) {
        Natural all_nines;  // base^(2k) - 1
        all_nines.resize_for_overwrite(2 * k);
        for (std::size_t i = 0; i < 2 * k; ++i) all_nines[i] = base - 1;
        Natural x;
        divrem_schoolbook(&x, nullptr, all_nines, d);
        return x;
    }
    // x_h ~ base^(2h) / d_h for the top h limbs d_h of d; then one Newton step
    // x = x_h base^(k-h) + x_h e / base^(2h), with e = base^(k+h) - d x_h, of which only the
    // top limbs count (the limbs below k - h - 1 change x by less than a unit).
    const std::size_t h = (k + 1) / 2;
    Natural d_h;
    high_limbs(d_h, d, k - h);
    const Natural x_h = reciprocal(d_h, base_limbs);
    Natural t;
    mul(t, d, x_h);
    const Natural target = power_of_base(k + h);
    const bool below = compare(t, target) <= 0;
    Natural e;
    if (below) {
        sub(e, target, t);
    } else {
        sub(e, t, target);
    }
    shift_right_limbs(e, k - h - 1);
    Natural c;
    mul(c, x_h, e);
    shift_right_limbs(c, 3 * h - k + 1);
    Natural x = x_h;
    shift_left_limbs(x, k - h);
    if (below) {
        add(x, x, c);
    } else if (compare(x, c) > 0) {
        sub(x, x, c);
    }
    return x;
}

void divrem_newton(Natural* q, Natural* rem, const Natural& a_in, const Natural& b_in,
                   std::size_t base_limbs) {
    assert(!b_in.is_zero());
    if (compare(a_in, b_in) < 0) {
        if (q) q->clear();
        if (rem) *rem = a_in;
        return;
    }
    // Both scaled by 10^s so that the divisor's top limb has 19 digits.
    const int s = limb_digits - limb_digit_count(b_in[b_in.size() - 1]);
    Natural a = a_in, b = b_in;
    shift_left_digits(a, s);
    shift_left_digits(b, s);
    const std::size_t n = b.size(), m = a.size();
    const std::size_t quotient_limbs = m - n + 1;
    // A reciprocal of k limbs: a / b ~ (a base^(k-n)) / d with d = b base^(k-n), k limbs.
    const std::size_t k = quotient_limbs + 2;
    const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(k) - static_cast<std::ptrdiff_t>(n);
    const Natural d = shifted_limbs(b, shift);
    const Natural x = reciprocal(d, base_limbs);
    // q ~ a' x / base^(2k) with a' = a base^(k-n) cut to its top quotient_limbs + 2 limbs (the
    // limbs cut change q by far less than a unit).
    Natural a_shifted = shifted_limbs(a, shift);
    const std::size_t cut = a_shifted.size() > quotient_limbs + 2 ? a_shifted.size() - (quotient_limbs + 2) : 0;
    shift_right_limbs(a_shifted, cut);
    Natural quotient;
    mul(quotient, a_shifted, x);
    shift_right_limbs(quotient, 2 * k - cut);
    // The exact remainder, and the quotient corrected until 0 <= r < b.
    Natural product;
    mul(product, quotient, b);
    Natural r;
    while (compare(product, a) > 0) {
        sub_small(quotient, 1);
        sub(product, product, b);
    }
    sub(r, a, product);
    while (compare(r, b) >= 0) {
        add_small(quotient, 1);
        sub(r, r, b);
    }
    if (rem) {
        drop_digits(r, s);
        rem->swap(r);
    }
    if (q) q->swap(quotient);
}

namespace {

bool newton_pays(std::size_t na, std::size_t nb) {
    return nb >= newton_threshold && na >= nb && na - nb + 1 >= newton_threshold / 2;
}

}  // namespace

void divrem(Natural* q, Natural* rem, const Natural& a, const Natural& b) {
    if (newton_pays(a.size(), b.size())) {
        divrem_newton(q, rem, a, b);
    } else {
        divrem_schoolbook(q, rem, a, b);
    }
}

bool divide_limbs(Natural& q, const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
    if (!newton_pays(na, nb)) return divide_limbs_schoolbook(q, nullptr, a, na, b, nb);
    Natural x, y, rem;
    x.resize_for_overwrite(na);
    std::memcpy(x.data(), a, na * sizeof(Limb));
    y.resize_for_overwrite(nb);
    std::memcpy(y.data(), b, nb * sizeof(Limb));
    divrem_newton(&q, &rem, x, y);
    return rem.is_zero();
}

}  // namespace big
