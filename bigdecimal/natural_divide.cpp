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

namespace big {

void divrem_schoolbook(Natural* q, Natural* rem, const Natural& a, const Natural& b) {
    assert(!b.is_zero());
    const std::size_t n = b.size();
    if (compare(a, b) < 0) {
        if (q) q->clear();
        if (rem) *rem = a;
        return;
    }
    if (n == 1) {
        Natural quotient = a;
        const Limb r = divrem_small(quotient, b[0]);
        if (rem) set_value(*rem, r);
        if (q) q->swap(quotient);
        return;
    }
    // Scale so that the divisor's top limb is at least base / 2.
    const Limb f = base / (b[n - 1] + 1);
    Natural v = b;
    Natural u = a;
    u.resize_for_overwrite(a.size() + 1);
    u[a.size()] = 0;
    if (f > 1) {
        const Limb out = mul_1(v.data(), v.data(), n, f);
        assert(out == 0);
        (void)out;
        u[a.size()] = mul_1(u.data(), u.data(), a.size(), f);
    }
    const Limb v1 = v[n - 1];
    const Limb v2 = v[n - 2];
    const std::size_t m = u.size() - n;  // quotient limbs
    Natural quotient;
    quotient.resize_for_overwrite(m);
    for (std::size_t j = m; j-- > 0;) {
        Limb* uj = u.data() + j;
        const u128 top = u128(uj[n]) * base + uj[n - 1];
        Limb qhat;
        u128 rhat;
        if (uj[n] >= v1) {
            qhat = base - 1;
            rhat = top - u128(qhat) * v1;
        } else {
            qhat = static_cast<Limb>(top / v1);
            rhat = top - u128(qhat) * v1;
        }
        while (rhat < base && u128(qhat) * v2 > rhat * base + uj[n - 2]) {
            --qhat;
            rhat += v1;
        }
        const Limb borrow = submul_1(uj, v.data(), n, qhat);
        if (uj[n] < borrow) {  // qhat was one too large: add the divisor back
            --qhat;
            const Limb carry = add_n(uj, uj, v.data(), n);
            assert(uj[n] + carry == borrow);
            (void)carry;
            uj[n] = 0;
        } else {
            uj[n] -= borrow;
        }
        quotient[j] = qhat;
    }
    quotient.trim();
    if (rem) {
        u.resize_for_overwrite(n);
        u.trim();
        if (f > 1) divrem_small(u, f);
        rem->swap(u);
    }
    if (q) q->swap(quotient);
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

void divrem(Natural* q, Natural* rem, const Natural& a, const Natural& b) {
    if (b.size() >= newton_threshold && a.size() - b.size() + 1 >= newton_threshold / 2) {
        divrem_newton(q, rem, a, b);
    } else {
        divrem_schoolbook(q, rem, a, b);
    }
}

}  // namespace big
