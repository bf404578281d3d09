// exponential.cpp -- core_exp: e^x for register A; bcd_exp, and the helpers exp_split and
// exp_table_product.
//
// |x| = n ln 10 + r with n = int(|x| / ln 10) and r = frac(|x| / ln 10) x ln 10, so e^|x| =
// e^r x 10^n: e^r (1 <= e^r < 10) is built by pseudo-division against the ln step table and
// n goes straight into the exponent field.  A negative x takes 1 / e^|x| at the end.
//
// Accuracy: r keeps only the digits of the rounded quotient |x| / ln 10 that follow its
// integer part, so when n has d digits about 58 - d digits of the result are right (exp(1000)
// about 55, exp(12345.678) about 54); for |x| < ln 10 the product itself is within about
// 1E-57 of e^r and the result within a few units of its 58th digit.
//
// Special inputs: zero gives 1 (by the mantissa test, whatever the other bytes hold); n >= 10^4
// (|x| >= 10^4 ln 10) gives +MAX for x > 0 and zero for x < 0; a negative x with n = 9999
// gives zero, since its reciprocal would need the exponent -10000.  The overflow marker of
// +-MAX is not looked at: +MAX gives +MAX and -MAX zero through the same rules.  No error flag
// is ever set.
#include <cstring>

#include "functions/explog/explog_internal.h"
#include "functions/explog/explog_tables.h"

namespace {

constexpr std::size_t kRemBytes = 34;   // remainder: bytes 0..33 (units digit at digit 1)
constexpr std::size_t kCopyBytes = 30;  // the product's digits 0..59: through fraction 59

// The four exponent digits of the integer n (0 <= n <= 9999, register V's form: its digits
// from d1 with exponent 0..3), right-aligned.
void exponent_digits_of(const BcdNumber& n, unsigned char out[2]) {
    out[0] = n.mantissa[0];
    out[1] = n.mantissa[1];
    if (is_zero(n)) {
        out[0] = out[1] = 0;
        return;
    }
    for (int e = n.exponent[1]; e < 3; ++e) digits_shift_right(out, 2);
}

}  // namespace

// exp_split -- with a = A >= 0: q = a / ln 10 (rounded by the division), V = n = int(q),
// A = r = frac(q) x ln 10 (rounded by the multiplication).  Overwrites B, R and the core
// scratch.
void exp_split() {
    explog::div(reg_a(), bcd_constants.ln10);  // q
    copy_number(reg_a(), reg_r());
    core_int();
    copy_number(reg_v(), reg_r());  // n
    core_frac();                    // A still holds q
    explog::mul(reg_r(), bcd_constants.ln10);
    copy_number(reg_a(), reg_r());  // r
}

// exp_table_product -- W2 = P = e^r for r = A (0 <= r < ln 10).
//
// The remainder (W1) starts as r, truncated after its 66th fraction digit, the product (W2) as
// 1.  For k = 0..58, while row k of the ln step table does not exceed the remainder, it is
// subtracted (over all 66 fraction digits) and the product gains its own copy truncated after
// the 59th fraction digit and shifted right by k places, the sum held to 65 fraction digits.
// Throughout, P x e^remainder = e^r; afterwards the remainder is below ln(1 + 10^-58) and P is
// within about 1E-57 of e^r.  The loop is the kernel's digits_exp_product, in registers.
// Overwrites W1 and W2.
void exp_table_product() {
    unsigned char* w1 = work_w1();
    std::memset(w1, 0, kRemBytes);
    const BcdNumber& r = reg_a();
    if (!is_zero(r)) {
        const std::size_t j = exponent_negative(r) ? static_cast<std::size_t>(exponent_magnitude(r)) : 0;
        if (j <= 66) place_mantissa(w1, kRemBytes, r, 1 + j);
    }
    digits_exp_product(work_w2(), w1, ln_step_tables);
}

// core_exp -- R = e^A (see the top of this file).  Overwrites A, B, R, T (= |x|), V (= n),
// W1..W4, the exponent sign scratch byte and the core scratch bytes; U is not touched.
void core_exp() {
    BcdNumber& a = reg_a();
    BcdNumber& r = reg_r();
    if (is_zero(a)) {
        copy_number(r, bcd_constants.one);
        return;
    }
    engine_state.functions.exp_sign = static_cast<unsigned char>(a.flags & BCD_FLAG_SIGN);
    a.flags &= static_cast<unsigned char>(~BCD_FLAG_SIGN);
    copy_number(reg_t(), a);
    exp_split();

    const BcdNumber& n = reg_v();
    if (!is_zero(n) && (n.exponent[0] != 0 || n.exponent[1] >= 0x04)) {  // n >= 10^4
        if (engine_state.functions.exp_sign)
            set_zero(r);
        else
            copy_number(r, bcd_constants.max_positive);
        return;
    }
    exp_table_product();

    // R = P rounded half up at its 58th fraction digit: units digit and 57 fraction digits.
    unsigned char* w2 = work_w2();
    const unsigned carry = digits_add_1(w2, kCopyBytes, 0x50);
    set_zero(r);
    unsigned char exponent[2];
    exponent_digits_of(n, exponent);
    r.exponent[0] = exponent[0];
    r.exponent[1] = exponent[1];
    if (carry == 0) {
        std::memcpy(r.mantissa, w2, BCD_MANTISSA_BYTES);
    } else {  // not reached for r < ln 10: P rounded to 10, so 1 with the exponent n + 1
        r.mantissa[0] = 0x10;
        if (exponent_is_max(r)) {
            copy_number(r, bcd_constants.max_positive);
        } else {
            digits_add_1(r.exponent, 2, 0x01);
        }
    }

    if (engine_state.functions.exp_sign) exp_reciprocal();
}

// exp_reciprocal -- R = e^-|x| from R = e^|x| as core_exp makes it for a negative x: zero when
// R has the exponent 9999 (+MAX included), since the reciprocal would need the exponent
// -10000, else 1 / R.  Overwrites A, B and the division's scratch bytes.
void exp_reciprocal() {
    if (exponent_is_max(reg_r()))
        set_zero(reg_r());
    else
        explog::div(bcd_constants.one, reg_r());
}

extern "C" void bcd_exp(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_exp();
    copy_number(*out, reg_r());
}
