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

// How a table evaluates: horner is Horner's rule on every coefficient (the bytes the dialogue
// prints depend on it); fast takes a real polynomial at a complex point by its division by the
// real quadratic with roots z and conj z (four real products per coefficient with the slope,
// against eight), and steps over runs of zero coefficients with powers of the point
// (fast_evaluation.cpp).  Both bound the rounding error of the value the same honest way; the
// values agree within the sum of their bounds.
enum class EvaluationMethod { horner, fast };

// A polynomial made ready for evaluation: its coefficients and the weights of the error bound.
class EvaluationTable {
public:
    explicit EvaluationTable(const Polynomial& p,
                             EvaluationMethod method = EvaluationMethod::horner);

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
    Value at(const ComplexDecimal& z) const { return complex_point(z, true); }
    Value at_real(const Decimal& x) const { return real_point(x, true); }

    // The value and its bound only (the slope left zero): four products per coefficient fewer
    // at a complex point, one fewer at a real one.
    Value value_at(const ComplexDecimal& z) const { return complex_point(z, false); }
    Value value_at_real(const Decimal& x) const { return real_point(x, false); }

    // The forms themselves, whatever the method (for the tests that hold them to one another).
    Value horner(const ComplexDecimal& z, bool slope) const;
    Value horner_real(const Decimal& x, bool slope) const;
    // The fast ones need a table made with EvaluationMethod::fast.
    Value divided(const ComplexDecimal& z, bool slope) const;      // p real
    Value jumping(const ComplexDecimal& z, bool slope) const;
    Value jumping_real(const Decimal& x, bool slope) const;        // p real

private:
    Value complex_point(const ComplexDecimal& z, bool slope) const;
    Value real_point(const Decimal& x, bool slope) const;
    void plan_jumps();

    Polynomial p_;
    int n_;
    bool real_;
    EvaluationMethod method_;
    std::vector<Decimal> weight_;  // 2 (|re_k| + |im_k|)
    // fast: the nonzero coefficients' indices, highest power first, and the choices: runs of
    // zeros stepped over at complex and at real points, the division at complex points.
    std::vector<int> terms_;
    bool jump_complex_ = false;
    bool jump_real_ = false;
    bool divide_ = false;
};

#endif  // BCDMATH_ROOTFINDER_POLYNOMIAL_H
