// polynomial.cpp -- Horner's rule with a running bound on its rounding error.
//
// Error model of the Decimal operations (58 digits, u = 1e-57): a product is rounded half up
// (relative error at most u/2), a sum or difference truncated (absolute error at most
// 2u (|x| + |y|), the smaller operand being cut at the 62nd position of the larger's window).
// Step k of Horner's rule, c_k = c_(k-1) z + a_k, then errs by at most
//   5u |c_(k-1)| |z|                  the complex product (two rounded products and one sum
//                                     per part),
//   2u (|c_(k-1) z|_1 + |a_k|_1)      the addition of the coefficient, part by part,
// and with |c_(k-1) z| <= |c_k| + |a_k| that is at most 8u |c_k|_1 + 10u |a_k|_1 (|.|_1 the sum
// of the parts' magnitudes).  An error made at step k is multiplied by z in each later step,
// so the error of the value is at most 8u mu_n with
//   mu_0 = 0,  mu_k = mu_(k-1) |z| + |c_k|_1 + 2 |a_k|_1.
// A real point of a real polynomial errs by less (2.5u |c_k| + 4.5u |a_k|) and uses the same
// bound.  Results below 1E-9999 are lost to the range, so the bound carries 1E-9990 as well.
// The slope p'(z) comes from the same recurrence on the c_k and needs no bound: it only
// scales the correction.
//
// Far from the roots' scale (a root near 1E+427 of a polynomial whose coefficients span the
// range, so that it cannot be scaled) c_k, mu_k and the slope would pass 1E+9999 although
// their ratios are ordinary numbers.  Before a step could take them there, all three are
// divided by one power of ten (exactly: only exponents change) and the coefficients still to
// come are divided by it too; value, slope and bound then come out divided by the same power,
// which changes neither the correction value / slope nor the test |value| <= bound.  A
// coefficient that this takes below 1E-9999 is lost to the range, which the 1E-9990 covers.
// Evaluations that stay in range never divide and give the bytes they always did.
#include "rootfinder/polynomial/polynomial.h"

#include <cassert>
#include <initializer_list>

#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/polynomial/running_values.h"

namespace {

const Decimal& error_unit() {
    static const Decimal value = decimal_from_text("8e-57");
    return value;
}

}  // namespace

bool Polynomial::real() const {
    for (const Decimal& x : im) {
        if (!is_zero(x)) {
            return false;
        }
    }
    return true;
}

EvaluationTable::EvaluationTable(const Polynomial& p, EvaluationMethod method)
    : p_(p), n_(p.order()), real_(p.real()), method_(method), weight_(p.re.size()) {
    assert(n_ >= 1 && p.im.size() == p.re.size());
    for (int k = 0; k <= n_; ++k) {
        const Decimal size = abs(p.re[k]) + abs(p.im[k]);
        weight_[k] = size + size;
    }
    if (method_ == EvaluationMethod::fast) {
        plan_jumps();
    }
}

EvaluationTable::Value EvaluationTable::horner(const ComplexDecimal& z, bool slope) const {
    const Decimal& zr = z.re;
    const Decimal& zi = z.im;
    const Decimal az = modulus(z);
    const long z_exponent = exponent_of(az);
    Decimal cr = p_.re[0];
    Decimal ci = p_.im[0];
    Decimal dr;
    Decimal di;
    Decimal mu;
    Running run;
    for (int k = 1; k <= n_; ++k) {
        if (Running::due(z_exponent, mu)) {
            run.rescale(mu, {&cr, &ci, &dr, &di, &mu});
        }
        if (slope && k == 1) {
            dr = cr;
            di = ci;
        } else if (slope) {
            const Decimal t = (dr * zr - di * zi) + cr;
            di = (dr * zi + di * zr) + ci;
            dr = t;
        }
        const Decimal t = (cr * zr - ci * zi) + run.scaled(p_.re[k]);
        ci = real_ ? cr * zi + ci * zr : (cr * zi + ci * zr) + run.scaled(p_.im[k]);
        cr = t;
        mu = mu * az + (abs(cr) + abs(ci) + run.scaled(weight_[k]));
    }
    return Value{ComplexDecimal{cr, ci}, ComplexDecimal{dr, di}, error_unit() * mu + lost_to_range()};
}

EvaluationTable::Value EvaluationTable::horner_real(const Decimal& x, bool slope) const {
    assert(real_);
    const Decimal ax = abs(x);
    const long x_exponent = exponent_of(ax);
    Decimal c = p_.re[0];
    Decimal d;
    Decimal mu;
    Running run;
    for (int k = 1; k <= n_; ++k) {
        if (Running::due(x_exponent, mu)) {
            run.rescale(mu, {&c, &d, &mu});
        }
        if (slope) {
            d = k == 1 ? c : d * x + c;
        }
        c = c * x + run.scaled(p_.re[k]);
        mu = mu * ax + (abs(c) + run.scaled(weight_[k]));
    }
    return Value{ComplexDecimal{c, Decimal()}, ComplexDecimal{d, Decimal()}, error_unit() * mu + lost_to_range()};
}
