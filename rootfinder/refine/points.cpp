// points.cpp -- points, their differences and products (points.h).
#include "rootfinder/refine/points.h"

#include <cmath>

namespace refine {

Point make_point(const BigComplex& z) {
    Point p;
    p.z = z;
    p.w = to_wide(z, &p.w_error);
    p.modulus_up = abs_up(z);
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

std::vector<Products> point_products(const std::vector<Point>& points, const std::vector<int>& which) {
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
