// logarithm.cpp -- core_ln: the natural logarithm of register A; bcd_ln, bcd_exponent, and the
// helpers exponent_value, exponent_value_plus_one, ln_series and ln_table_sum.
//
// x = m x 10^e with 1 <= m < 10.  The first mantissa byte chooses the path:
//   m >= 9.9          series path: ln x = (e + 1) ln 10 + ln(m / 10), 0.99 <= m/10 < 1;
//   m < 1.1           series path: ln x = e ln 10 + ln m;
//   1.1 <= m < 9.9    table path:  ln x = (e + 1) ln 10 - ln(10 / m), the last term summed
//                     from the ln step table by pseudo-multiplication.
// Accuracy:
//   - series path: cut after 17 terms (the last w^33/33).  The first omitted term 2 w^35 / 35
//     grows toward m = 1.1 (|w| up to 1/21): within about 15 units of the 58th digit for
//     mantissas up to about 1.05 and from 9.9 on, but only about 52 digits are right at
//     m = 1.07 and 47 at m = 1.09999;
//   - table path: S is truncated after 58 digits and ln 10 is the rounded constant, so the
//     result is within about 1.2E-57 absolutely: a few units of the 58th digit when
//     |ln x| >= 1, up to about 70 units of a small result such as ln 1.1 = 0.0953...
//
// Special inputs: a set sign bit (also on a zero) gives zero with the error flag (flags 0x02);
// zero gives -MAX (flags 0xA0); the constant 1 (all 32 bytes) gives zero.  Everything else up
// to +-MAX is an ordinary number and has a finite logarithm.
#include <cstring>

#include "functions/explog/explog_internal.h"
#include "functions/explog/explog_tables.h"
#include "functions/functions_tables.h"

using explog::add;
using explog::mul;

namespace {

constexpr int kSeriesTerms = 17;

// m, the mantissa of x, as a positive number with exponent 0 (or -1 for m / 10).
BcdNumber mantissa_of(const BcdNumber& x, bool divide_by_ten) {
    BcdNumber m;
    set_zero(m);
    std::memcpy(m.mantissa, x.mantissa, BCD_MANTISSA_BYTES);
    if (divide_by_ten) {
        m.flags = BCD_FLAG_EXPONENT_SIGN;
        m.exponent[1] = 0x01;
    }
    return m;
}

// Writes the count held in the packed digit string s (n bytes, the count right-aligned) as an
// integer number into R with the given sign; zero gives 32 zero bytes.
void count_to_number(unsigned char* s, std::size_t n, bool negative) {
    BcdNumber& r = reg_r();
    set_zero(r);
    if (digits_is_zero(s, n)) return;
    int digits = static_cast<int>(2 * n);
    while (digits_get(s, 0) == 0) {
        digits_shift_left(s, n);
        --digits;
    }
    std::memcpy(r.mantissa, s, n);
    r.exponent[1] = binary_to_bcd_table[digits - 1];
    if (negative) r.flags = BCD_FLAG_SIGN;
}

// -S as a number: the first 58 significant digits of the logarithm sum in W1, truncated,
// starting at the units digit (exponent 0), the first fraction digit (-1) or the second (-2).
BcdNumber table_sum_negated() {
    const unsigned char* w1 = work_w1();
    BcdNumber s;
    set_zero(s);
    unsigned char window[BCD_MANTISSA_BYTES + 1];
    if ((w1[0] & 0x0F) != 0) {  // units digit: digits 1..58 of W1
        std::memcpy(window, w1, sizeof window);
        digits_shift_left(window, BCD_MANTISSA_BYTES + 1);
        std::memcpy(s.mantissa, window, BCD_MANTISSA_BYTES);
        s.flags = BCD_FLAG_SIGN;
    } else if ((w1[1] >> 4) != 0) {  // first fraction digit: digits 2..59, bytes 1..29
        std::memcpy(s.mantissa, w1 + 1, BCD_MANTISSA_BYTES);
        s.flags = BCD_FLAG_SIGN | BCD_FLAG_EXPONENT_SIGN;
        s.exponent[1] = 0x01;
    } else {  // second fraction digit: digits 3..60 (S > ln(10/9.9) > 0.01)
        std::memcpy(window, w1 + 1, sizeof window);
        digits_shift_left(window, BCD_MANTISSA_BYTES + 1);
        std::memcpy(s.mantissa, window, BCD_MANTISSA_BYTES);
        s.flags = BCD_FLAG_SIGN | BCD_FLAG_EXPONENT_SIGN;
        s.exponent[1] = 0x02;
    }
    return s;
}

}  // namespace

// exponent_value -- R = e, the signed exponent of A: its exponent digits without leading
// zeros as the mantissa, the digit count minus one as the exponent, A's exponent sign as the
// sign.  An exponent of 0000 gives zero.  Reads A only; overwrites R.
void exponent_value() {
    const BcdNumber& a = reg_a();
    unsigned char count[2] = {a.exponent[0], a.exponent[1]};
    count_to_number(count, 2, exponent_negative(a));
}

// exponent_value_plus_one -- R = e + 1 for the signed exponent e of A, exactly: |e| + 1 for
// e >= 0 (9999 gives 1E+0004), -(|e| - 1) for e < 0 (-1 gives zero).  Reads A only.
void exponent_value_plus_one() {
    const BcdNumber& a = reg_a();
    unsigned char count[3] = {0, a.exponent[0], a.exponent[1]};
    const bool negative = exponent_negative(a) && !exponent_is_zero(a);
    if (negative)
        digits_sub_1(count, 3, 0x01);
    else
        digits_add_1(count, 3, 0x01);
    count_to_number(count, 3, negative);
}

// ln_series -- R = ln u for u = A: w = (1 - u)/(1 + u), ln u = -2 (w + w^3/3 + ... ), the
// terms from r_(terms-1) = 1/(2 terms - 1) down to r_1 = 1/3 by Horner's scheme in w^2 and
// r_0 = 1.  1 - u = 0 gives zero.  Each step is one engine operation with its own rounding
// (sums truncated, products rounded half up).  Overwrites A, B, R, T (= w) and U (= w^2).
void ln_series(int terms) {
    const BcdNumber u = reg_a();
    add(u, bcd_constants.one);  // U = u + 1
    copy_number(reg_u(), reg_r());
    add(bcd_constants.one, negated(u));  // R = 1 - u
    if (is_zero(reg_r())) {
        set_zero(reg_r());
        return;
    }
    explog::div(reg_r(), reg_u());  // w = (1 - u)/(1 + u)
    copy_number(reg_a(), reg_r());
    odd_power_series(odd_reciprocals, terms);  // w (1 + w^2/3 + ...)
    add(reg_r(), reg_r());  // doubled
    if (!is_zero(reg_r())) reg_r().flags ^= BCD_FLAG_SIGN;
}

// ln_table_sum -- W1 = S = ln(10/m) for the mantissa m of A (1.1 <= m < 9.9).
//
// y = 10 - m is formed by core_add and held in W2 with 59 fraction digits.  For k = 0..58 the
// trial t = y + y x 10^-k (truncated after the 59th fraction digit) is accepted while t >= 10:
// then y = t - 10 and row k of the ln step table is added to S; otherwise y is multiplied by
// ten and k moves on.  So y = 10^k (10 - P) with P = m x prod(1 + 10^-k) over the accepted
// steps, and S = ln(P / m) approaches ln(10/m) to within about 1E-58.  The loop is the
// kernel's digits_ln_sum, in registers.
// Overwrites A, B, R, W1 and W2.
void ln_table_sum() {
    constexpr std::size_t kBytes = 32;  // y uses bytes 0..31
    constexpr std::size_t kUnits = 4;   // digit position of the units digit of y

    BcdNumber minus_ten;
    set_zero(minus_ten);
    minus_ten.flags = BCD_FLAG_SIGN;
    minus_ten.exponent[1] = 0x01;
    minus_ten.mantissa[0] = 0x10;
    add(mantissa_of(reg_a(), false), minus_ten);  // R = m - 10, exact
    const BcdNumber& y = reg_r();
    unsigned char* y_digits = work_w2();
    std::memset(y_digits, 0, kBytes);
    place_mantissa(y_digits, kBytes, y, exponent_negative(y) ? kUnits + 1 : kUnits);
    digits_ln_sum(work_w1(), y_digits, ln_step_tables);
}

// core_ln -- R = ln A (see the top of this file).  Overwrites A, B, R, T (the argument, then
// the series' w), U, V (= c ln 10), W1..W4 and the core scratch bytes.
void core_ln() {
    const BcdNumber& a = reg_a();
    BcdNumber& r = reg_r();
    if (is_negative(a)) {
        set_domain_error(r);
        return;
    }
    if (is_zero(a)) {
        copy_number(r, bcd_constants.max_negative);
        return;
    }
    if (std::memcmp(&a, &bcd_constants.one, sizeof a) == 0) {
        set_zero(r);
        return;
    }
    copy_number(reg_t(), a);

    const unsigned char lead = a.mantissa[0];
    const bool upper_series = lead > 0x98;   // m >= 9.9: u = m / 10
    const bool lower_series = lead < 0x11;   // m < 1.1:  u = m
    if (lower_series)
        exponent_value();           // c = e
    else
        exponent_value_plus_one();  // c = e + 1

    if (!is_zero(r)) {
        mul(r, bcd_constants.ln10);
        copy_number(reg_v(), r);
    } else {
        set_zero(reg_v());
    }

    if (upper_series || lower_series) {
        copy_number(reg_a(), mantissa_of(reg_t(), upper_series));
        ln_series(kSeriesTerms);
        add(reg_r(), reg_v());
    } else {
        copy_number(reg_a(), reg_t());
        ln_table_sum();
        add(reg_v(), table_sum_negated());
    }
}

extern "C" void bcd_ln(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_ln();
    copy_number(*out, reg_r());
}

// bcd_exponent -- out = the signed decimal exponent of x as an integer number: 0 for an
// exponent of 0000 (so for the canonical zero), 9999 for +-MAX, -1 for 0.5.
extern "C" void bcd_exponent(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    exponent_value();
    copy_number(*out, reg_r());
}
