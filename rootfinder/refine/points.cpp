// points.cpp -- points, their differences and products (points.h).
#include "rootfinder/refine/points.h"

#include <cmath>

#include "rootfinder/refine/binary.h"

namespace refine {

Point make_point(const BigComplex& z) {
    Point p;
    p.z = z;
    p.w = to_wide(z, &p.w_error);
    p.modulus_up = abs_up(z);
    if (!p.w.is_zero() && p.w.e >= -1000 && p.w.e <= 199) {
        p.plain = true;
        p.plain_re = times_power_of_two(p.w.re, p.w.e);
        p.plain_im = times_power_of_two(p.w.im, p.w.e);
        // |z - w| <= w_error |z|, and each part of w rounded to a double by at most 2^-1075.
        p.plain_error = mul_up(p.w_error, p.modulus_up).to_double_up() * (1 + 0x1p-52) + 0x1p-1070;
    }
    return p;
}

Point make_anchored_point(const BigComplex& centre, const BigComplex& offset, int anchor) {
    Point p = make_point(add(centre, offset, exact_context()));
    p.anchor = anchor;
    p.offset = offset;
    p.offset_w = to_wide(offset, &p.offset_error);
    p.offset_modulus_up = abs_up(offset);
    return p;
}

namespace {

const Bound close_ratio = Bound::power_of_two(-28);
const Bound subtraction_rounding = Bound::power_of_two(-51);
const Bound far_below = Bound::power_of_two(-1000);

// The Wide difference of two numbers known within relative errors ea, eb of their moduli
// ma, mb, and a lower bound on the exact difference's modulus; false when the distance of the
// copy from the exact difference is not below 2^-28 of it.
bool near_difference(const Wide& a, Bound ea, Bound ma, const Wide& b, Bound eb, Bound mb, Difference& out) {
    const Wide d = a - b;
    if (d.is_zero()) return false;
    const Bound modulus = abs_up(d);
    // The copies' errors, the rounding of the subtraction (2^-53 of each part) and the part
    // of the smaller operand lost below 2^-1100 in the alignment.
    Bound error = add_up(mul_up(ea, ma), mul_up(eb, mb));
    error = add_up(error, mul_up(subtraction_rounding, add_up(modulus, mul_up(far_below, add_up(ma, mb)))));
    const Bound low = abs_down(d);
    if (!(error <= mul_down(close_ratio, low))) return false;
    out.d = d;
    out.low = sub_down(low, error);
    return true;
}

Difference exact_difference(const BigComplex& a, const BigComplex& b) {
    BigContext& exact = exact_context();
    exact.clear_flags();
    const BigComplex d = subtract(a, b, exact);
    Difference out;
    if (exact.test(BigContext::overflow | BigContext::underflow)) return out;  // no lower bound
    Bound error;
    out.d = to_wide(d, &error);
    // |w - d| <= error |d|, so |d| >= |w| / (1 + error) >= |w| (1 - error).
    out.low = mul_down(abs_down(out.d), sub_down(Bound::exact(1.0), error));
    return out;
}

}  // namespace

Difference difference(const Point& a, const Point& b) {
    Difference out;
    if (a.anchor >= 0 && a.anchor == b.anchor) {
        if (near_difference(a.offset_w, a.offset_error, a.offset_modulus_up, b.offset_w, b.offset_error,
                            b.offset_modulus_up, out)) {
            return out;
        }
        return exact_difference(a.offset, b.offset);
    }
    if (near_difference(a.w, a.w_error, a.modulus_up, b.w, b.w_error, b.modulus_up, out)) return out;
    return exact_difference(a.z, b.z);
}

Bound distance_up(const Point& a, const Point& b) {
    const Wide d = a.w - b.w;
    Bound error = add_up(mul_up(a.w_error, a.modulus_up), mul_up(b.w_error, b.modulus_up));
    const Bound modulus = abs_up(d);
    error = add_up(error, mul_up(subtraction_rounding, add_up(modulus, mul_up(far_below, add_up(a.modulus_up, b.modulus_up)))));
    return add_up(modulus, error);
}

namespace {
thread_local bool reference_only = false;
}  // namespace

void set_reference_paths(bool on) { reference_only = on; }
bool reference_paths() { return reference_only; }

std::vector<Products> point_products(const std::vector<Point>& points, const std::vector<int>& which) {
    if (reference_only) return point_products_reference(points, which);
    std::vector<Products> result(which.size());
    for (std::size_t k = 0; k < which.size(); ++k) {
        const int i = which[k];
        const Point& a = points[i];
        Products& out = result[k];
        // The general way's share, and the plain one: the product of the squared moduli
        // (square * 2^square_exponent) and the Aberth sum in doubles.
        Bound low = Bound::exact(1.0);
        double log2 = 0;
        Wide aberth;
        double square = 1, aberth_re = 0, aberth_im = 0;
        std::int64_t square_exponent = 0;
        std::int64_t plain_factors = 0;
        for (std::size_t j = 0; j < points.size(); ++j) {
            if (static_cast<int>(j) == i) continue;
            const Point& b = points[j];
            if (a.plain && b.plain && !(a.anchor >= 0 && a.anchor == b.anchor)) {
                const double dr = a.plain_re - b.plain_re, di = a.plain_im - b.plain_im;
                const double norm = dr * dr + di * di;
                const double error = (a.plain_error + b.plain_error) * (1 + 0x1p-52);
                // The copies' error at most 2^-29 of the computed difference (margins for the
                // roundings of both sides), and |d|^2 far enough from the range's ends that
                // the product, kept within 2^+-600, neither overflows nor underflows.
                if (norm >= 0x1p-400 && error * error * (1 + 0x1p-50) <= 0x1p-58 * norm * (1 - 0x1p-50)) {
                    square *= norm;
                    if (square > 0x1p600 || square < 0x1p-600) {
                        int e = 0;
                        square = split_exponent(square, e);
                        square_exponent += e;
                    }
                    aberth_re += dr / norm;
                    aberth_im -= di / norm;
                    ++plain_factors;
                    continue;
                }
            }
            const Difference d = difference(a, b);
            low = mul_down(low, d.low);
            if (d.d.is_zero()) {
                log2 = -HUGE_VAL;
                continue;
            }
            log2 += log2_abs(d.d);
            aberth = aberth + reciprocal(d.d);
        }
        if (plain_factors > 0) {
            // Each accepted |z_i - z_j| >= |d| (1 - 2^-28); each squared modulus and product
            // rounded once (2^-53): sqrt of the computed product times 1 - (n + 1) 2^-27.
            const Bound computed = sqrt_down(scale(Bound::exact(square), square_exponent));
            const Bound slack = mul_up(count(plain_factors + 2), Bound::power_of_two(-27));
            low = mul_down(low, mul_down(computed, sub_down(Bound::exact(1.0), slack)));
            log2 += 0.5 * (std::log2(square) + static_cast<double>(square_exponent));
            aberth = aberth + normalised(aberth_re, aberth_im, 0);
        }
        out.low = low;
        out.log2 = log2;
        out.aberth = aberth;
    }
    return result;
}

std::vector<Products> point_products_reference(const std::vector<Point>& points, const std::vector<int>& which) {
    std::vector<Products> result(which.size());
    for (std::size_t k = 0; k < which.size(); ++k) {
        const int i = which[k];
        Products& out = result[k];
        out.low = Bound::exact(1.0);
        out.log2 = 0;
        for (std::size_t j = 0; j < points.size(); ++j) {
            if (static_cast<int>(j) == i) continue;
            const Difference d = difference(points[i], points[j]);
            out.low = mul_down(out.low, d.low);
            if (d.d.is_zero()) {
                out.log2 = -HUGE_VAL;
                continue;
            }
            out.log2 += log2_abs(d.d);
            out.aberth = out.aberth + reciprocal(d.d);
        }
    }
    return result;
}

}  // namespace refine
