// natural_divide.cpp -- quotient and remainder of naturals in base-10^19 limbs: by one limb,
// and the schoolbook long division (Knuth's algorithm D: both operands scaled so that the
// divisor's top limb is at least half the base, each quotient limb estimated from the top
// limbs and corrected at most twice, one multiply-and-subtract per quotient limb).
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

void divrem(Natural* q, Natural* rem, const Natural& a, const Natural& b) {
    divrem_schoolbook(q, rem, a, b);
}

}  // namespace big
