// decimal_explog.h -- the exponential and logarithmic functions on Decimal: each one entry
// point of explog.h, found by argument-dependent lookup (log(x) for a Decimal x), with the
// entry point's result unchanged, its flags included.
//
//   log log10 exponent                  bcd_ln, bcd_log10, bcd_exponent (the signed decimal
//                                       exponent of x, as a number)
//   exp pow10 pow(x, y)                 bcd_exp, bcd_pow10, bcd_pow(x, y): x^y
//   poly(c, x)                          bcd_poly: c[0] + c[1] x + ... + c[n] x^n
//   sinh cosh tanh coth csch sech       bcd_sinh ... bcd_sech
//   asinh acosh atanh acoth asech acsch bcd_asinh ... bcd_acsch
//   lgamma                              bcd_lgamma: ln |Gamma(x)|
//
// log is the natural logarithm, as std::log is.
#ifndef BCDMATH_FUNCTIONS_EXPLOG_DECIMAL_EXPLOG_H
#define BCDMATH_FUNCTIONS_EXPLOG_DECIMAL_EXPLOG_H

#include <cstdint>
#include <span>
#include <vector>

#include "decimal/decimal.h"
#include "functions/explog/explog.h"

inline Decimal log(Decimal x) { return Decimal::apply(bcd_ln, x); }
inline Decimal log10(Decimal x) { return Decimal::apply(bcd_log10, x); }
inline Decimal exponent(Decimal x) { return Decimal::apply(bcd_exponent, x); }

inline Decimal exp(Decimal x) { return Decimal::apply(bcd_exp, x); }
inline Decimal pow10(Decimal x) { return Decimal::apply(bcd_pow10, x); }
inline Decimal pow(Decimal x, Decimal y) { return Decimal::apply(bcd_pow, x, y); }

// The coefficients lowest power first, as bcd_poly takes them; an empty list gives zero.
// They are copied into one array of records for the entry point.
inline Decimal poly(std::span<const Decimal> coefficients, Decimal x) {
    std::vector<BcdNumber> table;
    table.reserve(coefficients.size());
    for (const Decimal& c : coefficients) table.push_back(c.bcd());
    Decimal result;
    bcd_poly(table.data(), &x.bcd(), &result.bcd(), static_cast<std::int32_t>(table.size()) - 1);
    return result;
}

inline Decimal sinh(Decimal x) { return Decimal::apply(bcd_sinh, x); }
inline Decimal cosh(Decimal x) { return Decimal::apply(bcd_cosh, x); }
inline Decimal tanh(Decimal x) { return Decimal::apply(bcd_tanh, x); }
inline Decimal coth(Decimal x) { return Decimal::apply(bcd_coth, x); }
inline Decimal csch(Decimal x) { return Decimal::apply(bcd_csch, x); }
inline Decimal sech(Decimal x) { return Decimal::apply(bcd_sech, x); }

inline Decimal asinh(Decimal x) { return Decimal::apply(bcd_asinh, x); }
inline Decimal acosh(Decimal x) { return Decimal::apply(bcd_acosh, x); }
inline Decimal atanh(Decimal x) { return Decimal::apply(bcd_atanh, x); }
inline Decimal acoth(Decimal x) { return Decimal::apply(bcd_acoth, x); }
inline Decimal asech(Decimal x) { return Decimal::apply(bcd_asech, x); }
inline Decimal acsch(Decimal x) { return Decimal::apply(bcd_acsch, x); }

inline Decimal lgamma(Decimal x) { return Decimal::apply(bcd_lgamma, x); }

#endif  // BCDMATH_FUNCTIONS_EXPLOG_DECIMAL_EXPLOG_H
