// wide.cpp -- Wide: approximate complex numbers in doubles with an exponent (wide.h).
#include "rootfinder/refine/wide.h"

#include "rootfinder/refine/binary.h"

#include <algorithm>
#include <cmath>

namespace refine {

Wide normalised(double re, double im, std::int64_t e) {
    const double largest = std::max(std::fabs(re), std::fabs(im));
    if (largest == 0) return {};
    int k = 0;
    split_exponent(largest, k);
    return {times_power_of_two(re, -k), times_power_of_two(im, -k), e + k};
}

namespace {

// b's parts at a's exponent (a.e >= b.e); below 2^-1100 they vanish.
inline void aligned(const Wide& b, std::int64_t e, double& re, double& im) {
    const std::int64_t shift = e - b.e;
    if (shift > 1100) {
        re = im = 0;
        return;
    }
    re = times_power_of_two(b.re, -shift);
    im = times_power_of_two(b.im, -shift);
}

}  // namespace

Wide operator+(const Wide& a, const Wide& b) {
    if (a.is_zero()) return b;
    if (b.is_zero()) return a;
    double re = 0, im = 0;
    if (a.e >= b.e) {
        aligned(b, a.e, re, im);
        return normalised(a.re + re, a.im + im, a.e);
    }
    aligned(a, b.e, re, im);
    return normalised(re + b.re, im + b.im, b.e);
}

Wide operator-(const Wide& a, const Wide& b) { return a + (-b); }

Wide operator*(const Wide& a, const Wide& b) {
    return normalised(a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re, a.e + b.e);
}

Wide reciprocal(const Wide& a) {
    const double norm = a.re * a.re + a.im * a.im;  // in [0.25, 2)
    return normalised(a.re / norm, -a.im / norm, -a.e);
}

Wide operator/(const Wide& a, const Wide& b) { return a * reciprocal(b); }

Bound abs_up(const Wide& a) {
    if (a.is_zero()) return Bound();
    // sqrt(re^2 + im^2): three roundings to nearest, each within 2^-53: 2^-51 covers them.
    const double modulus = std::sqrt(a.re * a.re + a.im * a.im);
    return scale(Bound::exact(modulus * (1 + 0x1p-51) * (1 + 0x1p-52)), a.e);
}

Bound abs_down(const Wide& a) {
    if (a.is_zero()) return Bound();
    const double modulus = std::sqrt(a.re * a.re + a.im * a.im);
    return scale(Bound::exact(modulus * (1 - 0x1p-51) * (1 - 0x1p-52)), a.e);
}

double log2_abs(const Wide& a) {
    if (a.is_zero()) return -HUGE_VAL;
    return 0.5 * std::log2(a.re * a.re + a.im * a.im) + static_cast<double>(a.e);
}

namespace {

// x = m 10^e10 as a double and a binary exponent, with the relative error bound.
void decimal_to_binary(const BigDecimal& x, double& mantissa, std::int64_t& exponent, double& error) {
    std::int64_t e10 = 0;
    const double m = frexp10(x, e10);
    if (m == 0) {
        mantissa = 0;
        exponent = 0;
        error = 0;
        return;
    }
    const Bound up = Bound::power_of_ten_up(e10);
    const Bound down = Bound::power_of_ten_down(e10);
    // 10^e10 lies in [down, up]; up / down - 1 bounds the table's share of the error.
    const double ratio = div_up(up, down).to_double();
    const double table = ratio * (1 + 0x1p-52) - 1;
    mantissa = m * up.mantissa();  // one more rounding: 2^-53
    exponent = up.exponent();
    error = (table + 0x1p-50 + 0x1p-52) * (1 + 0x1p-50);
}

}  // namespace

Wide to_wide(const BigDecimal& x, Bound* relative_error) {
    double m = 0, error = 0;
    std::int64_t e = 0;
    decimal_to_binary(x, m, e, error);
    if (relative_error) *relative_error = Bound::exact(error);
    return normalised(m, 0, e);
}

Wide to_wide(const BigComplex& z, Bound* relative_error) {
    double mr = 0, mi = 0, error_re = 0, error_im = 0;
    std::int64_t er = 0, ei = 0;
    decimal_to_binary(z.re, mr, er, error_re);
    decimal_to_binary(z.im, mi, ei, error_im);
    // Each part within its own relative error, so the complex number within the larger; a part
    // shifted below 2^-1100 of the other is dropped, a relative 2^-1000 more.
    if (relative_error) *relative_error = Bound::exact(std::max(error_re, error_im) + 0x1p-1000);
    if (mr == 0) return normalised(0, mi, ei);
    if (mi == 0) return normalised(mr, 0, er);
    const std::int64_t e = std::max(er, ei);
    double re = 0, im = 0;
    aligned(Wide{mr, 0, er}, e, re, im);
    const double re_part = re;
    aligned(Wide{mi, 0, ei}, e, re, im);
    return normalised(re_part, re, e);
}

BigComplex to_big(const Wide& a) { return {to_big_approx(a.re, a.e), to_big_approx(a.im, a.e)}; }

}  // namespace refine
