// taylor_shift.h -- the polynomial about a new origin, q(y) = p(c + y) = sum q_k y^k, with a
// rigorous bound on each coefficient's error, and the derivatives' coefficients at one point.
//
// The shift is n rounds of synthetic division by (x - c) on the exact coefficients:
//     for i = 0 .. n-1:  for j = 1 .. n-i:  b_j <- b_j + c b_{j-1}
// after which b_{n-k} = q_k.  Each step rounds at the working precision P; a step that the
// context reports exact adds no error, and one that rounds adds at most 4 u (|c| |b_{j-1}| +
// |b_j|) (u = 10^(1-P); two roundings per part, a margin of two), to which the errors already
// in b_j and c b_{j-1} are added:  e_j <- e_j + |c| e_{j-1} + local.  At a precision holding
// every intermediate digit (exact_shift_digits) the shift is exact and every bound zero, as
// for p = (x - 1)^1000 at c = 1.  Cost: n (n + 1) / 2 steps, each one multiply-add of complex
// numbers (a real one when c and p are real).
#ifndef BCDMATH_ROOTFINDER_REFINE_TAYLOR_SHIFT_H
#define BCDMATH_ROOTFINDER_REFINE_TAYLOR_SHIFT_H

#include <cstdint>
#include <vector>

#include "rootfinder/refine/big_complex.h"
#include "rootfinder/refine/bound.h"
#include "rootfinder/refine/evaluation.h"

namespace refine {

struct ShiftedPolynomial {
    std::vector<BigComplex> q;  // q[k], the coefficient of y^k, k = 0 .. rounds - 1
    std::vector<Bound> error;   // |q_k (exact) - q[k]| <= error[k]
    bool exact = true;          // every step exact (every error zero)
};

// The first `rounds` coefficients (all n + 1 by default): q_k is complete after k + 1 rounds of
// the division, so the low ones cost about rounds n steps.
ShiftedPolynomial taylor_shift(const Polynomial& p, const BigComplex& c, std::int64_t precision, int rounds = -1);

// A bound on the tail sum_{k >= m} q_k y^k for |y| <= r, divided by |y|^m: the Taylor remainder
// of p about c is at most |y|^m max |p^(m)| / m! on the segment, and |p^(m)(w)| / m! <=
// sum_j C(j, m) |a_j| |w|^(j - m), taken at |w| = |c| + r.
Bound shift_tail(const Polynomial& p, const BigComplex& c, int m, Bound r);

// Digits that hold every intermediate of the shift exactly: from the last digit of
// sum C(j, t) a_j c^t (no lower than the coefficients' lowest digit plus n times c's) up to
// its size (at most max |a_j| (1 + |c|)^n), with a margin of three.
std::int64_t exact_shift_digits(const Polynomial& p, const BigComplex& c);

// The coefficient of y^k of p(c + y), q_k = p^(k)(c) / k! = sum_j C(j, k) a_j c^(j - k), at
// `precision` digits (not bounded: for Newton's steps on a derivative).
BigComplex derivative_coefficient(const Polynomial& p, int k, const BigComplex& c, std::int64_t precision);

}  // namespace refine

#endif  // BCDMATH_ROOTFINDER_REFINE_TAYLOR_SHIFT_H
