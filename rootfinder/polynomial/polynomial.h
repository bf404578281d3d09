// polynomial.h -- a polynomial with complex coefficients, and its evaluation with a bound on
// the rounding error, for the simultaneous iteration.
#ifndef BCDMATH_ROOTFINDER_POLYNOMIAL_H
#define BCDMATH_ROOTFINDER_POLYNOMIAL_H

#include <vector>

#include "decimal/decimal.h"
#include "rootfinder/polynomial/complex.h"

// Coefficients highest power first: re[0] + i im[0] is the coefficient of x^n.  A real
// polynomial has every imaginary part zero.
struct Polynomial {
    std::vector<Decimal> re;
    std::vector<Decimal> im;

    int order() const { return static_cast<int>(re.size()) - 1; }
    bool real() const;
};

// A polynomial made ready for evaluation: its coefficients and the weights of the error bound.
class EvaluationTable {
public:
    explicit EvaluationTable(const Polynomial& p);

    int order() const { return n_; }
    bool real() const { return real_; }
    const Polynomial& polynomial() const { return p_; }

    // p(z) and p'(z) by Horner's rule, with an upper bound on the rounding error of the value.
    // The real forms take a real point of a real polynomial (one product per coefficient for
    // the value, one for the slope).  Where p(z) or p'(z) would pass 1E+9999, all three come
    // divided by one power of ten (polynomial.cpp): their ratios are what a caller may use.
    struct Value {
        ComplexDecimal value;
        ComplexDecimal slope;
        Decimal bound;
    };
    Value at(const ComplexDecimal& z) const { return horner(z, true); }
    Value at_real(const Decimal& x) const { return horner_real(x, true); }

    // The value and its bound only (the slope left zero): four products per coefficient fewer
    // at a complex point, one fewer at a real one.
    Value value_at(const ComplexDecimal& z) const { return horner(z, false); }
    Value value_at_real(const Decimal& x) const { return horner_real(x, false); }

private:
    Value horner(const ComplexDecimal& z, bool slope) const;
    Value horner_real(const Decimal& x, bool slope) const;

    Polynomial p_;
    int n_;
    bool real_;
    std::vector<Decimal> weight_;  // 2 (|re_k| + |im_k|)
};

#endif  // BCDMATH_ROOTFINDER_POLYNOMIAL_H
