// decimal.h -- Decimal: a 58-digit decimal number with value semantics.
//
// A Decimal holds one BcdNumber (32 bytes) and nothing else; copying copies the 32 bytes and
// destruction does nothing.  Every operation is one engine call: the operands are copied to
// the entry point, the result comes back in a fresh Decimal (or in the left operand for the
// assigning forms, which return a copy of the new value, not a reference).  Doubles take part
// through their "%lg" text (from_double), so x == 0.1 compares with exactly one tenth and
// x != 1.0 tests for anything but exactly one; for more than six digits, construct from text.
// The engine's rounding and flags pass through unchanged: x / 0 is +MAX with the error flag
// (is_error()), sqrt of a negative number zero with the error flag, a result past the range
// +MAX or -MAX with the overflow marker (is_overflow()); nothing throws.  The engine's working
// registers are per thread, so separate threads may compute with Decimals at once.
//
// Comparisons go through bcd_cmp, a subtraction in a window of 58 digits and 4 guard digits,
// and inherit its window: 10^k and the nine 58-digit numbers 9.99...9d x 10^(k-1) just below
// it (57 nines, a last digit d of 1 to 9) compare equal to it, though not to each other; so
// 1 == 0.99...9 (58 nines).  Every other pair compares equal only when the values are the
// same; all zeros compare equal whatever their flags, and the overflow marker and the error
// flag take no part.  < is irreflexive and transitive, and a strict weak order (what std::sort
// and std::set ask for) on any values among which no power of ten has two of its neighbours.
//
// The assignments return a copy of the new value, not a reference: std::sort and the other
// classic algorithms work, the std::ranges algorithms that move elements (which require
// assignment to return a reference) do not.
//
// The elementary functions on Decimal (sin, log, pow, ...) are in the functions' layer:
// functions/circular/decimal_circular.h and functions/explog/decimal_explog.h, or all at once
// through bcdmath.h.
#ifndef BCDMATH_DECIMAL_DECIMAL_H
#define BCDMATH_DECIMAL_DECIMAL_H

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <version>

#include "decimal/conversion.h"
#include "engine/bcd_number.h"

struct DecimalScan;

class Decimal {
public:
    Decimal() : value_{} {}             // zero: 32 zero bytes, as the zero constant
    Decimal(const Decimal& source) = default;  // the 32 bytes, as bcd_copy copies them
    // from_double: the value of d's "%lg" text, at most six significant digits, so
    // Decimal x = 1.0 / 3 is exactly 0.333333.  For more digits construct from text:
    // Decimal("0.1000000000000000000000000000001") keeps all 31.
    Decimal(double d);
    explicit Decimal(const BcdNumber& x);  // bcd_copy of a record
    // The value of text when all of it, apart from white space before and after it, is one
    // number as scan() reads it: " 7" is 7, "1e9999" is 1E+9999.  Throws std::invalid_argument
    // for anything else -- a word that is not wholly a number ("1-2", "1.2.3", "1.5abc", "",
    // "."), or one out of range ("1e10000", "1e-10000"); the message shows the word escaped
    // and cut short.  The lenient reading of the design, where "1.5abc" is 1.5 and "abc" zero,
    // is parse_number's (conversion.h) and the stream extraction's.
    explicit Decimal(std::string_view text);
    // The same reading without the exception: std::nullopt for every text the constructor
    // rejects.
    static std::optional<Decimal> parse(std::string_view text);
    // The checked scanner: reads one number from the start of text (nothing skipped before
    // it) and says where it ends.  A number is an optional sign, digits with at most one
    // point (at least one digit), then optionally 'e' or 'E', an optional sign and at least
    // one digit; an exponent letter that no digit follows is not part of the number ("2.5e"
    // ends before the 'e').  See DecimalScan for what it gives.
    static DecimalScan scan(std::string_view text);

    Decimal operator=(Decimal right) {  // the 32 bytes into this; returns a copy
        value_ = right.value_;
        return *this;
    }
    Decimal operator=(double d);        // from_double into this; returns a copy

    Decimal operator-() const {  // bcd_neg: zero stays zero with a plus sign
        Decimal result;
        bcd_neg(&value_, &result.value_);
        return result;
    }
    Decimal operator+() const { return *this; }  // a copy

    Decimal operator+=(Decimal right) {  // this = bcd_add(right, this)
        bcd_add(&right.value_, &value_, &value_);
        return *this;
    }
    Decimal operator-=(Decimal right) {  // this = bcd_sub(this, right)
        bcd_sub(&value_, &right.value_, &value_);
        return *this;
    }
    Decimal operator*=(Decimal right) {  // this = bcd_mul(right, this)
        bcd_mul(&right.value_, &value_, &value_);
        return *this;
    }
    Decimal operator*=(double d);       // this = bcd_mul(from_double(d), this)
    Decimal operator/=(Decimal right) {  // this = bcd_div(this, right)
        bcd_div(&value_, &right.value_, &value_);
        return *this;
    }

    bool operator>(Decimal right) const { return compare(*this, right) > 0; }
    bool operator>(double d) const;       // bcd_cmp(this, from_double(d)) > 0
    bool operator<(double d) const;       // ... < 0
    bool operator==(double d) const;      // ... == 0
    bool operator!=(double d) const;      // ... != 0

    // Between two values, bcd_cmp(left, right) against 0.  A double on either side of these,
    // and on the left of >, enters through from_double like every double.  The left operand
    // is taken as the members take theirs (by reference), the right one by value.
    friend bool operator==(const Decimal& left, Decimal right) { return compare(left, right) == 0; }
    friend bool operator!=(const Decimal& left, Decimal right) { return compare(left, right) != 0; }
    friend bool operator<(const Decimal& left, Decimal right) { return compare(left, right) < 0; }
    friend bool operator<=(const Decimal& left, Decimal right) { return compare(left, right) <= 0; }
    friend bool operator>=(const Decimal& left, Decimal right) { return compare(left, right) >= 0; }
    friend bool operator>(double d, Decimal right) { return compare(Decimal(d), right) > 0; }

    // to_double: the canonical text read with "%lf" (the nearest double, as the platform
    // reads it; beyond the double range an infinity or zero).
    explicit operator double() const { return to_double(&value_); }

    bool is_error() const { return (value_.flags & BCD_FLAG_ERROR) != 0; }        // error flag
    bool is_overflow() const { return (value_.flags & BCD_FLAG_OVERFLOW) != 0; }  // +MAX, -MAX

    // The named constants pi and e, rounded half up to 58 digits.
    static Decimal pi() { return Decimal(bcd_constants.pi); }
    static Decimal e() { return Decimal(bcd_constants.e); }

    // The result of an entry point on x (and y): the one engine call every function of this
    // type and of the functions' layer makes.  apply(bcd_sin, x) is sin(x).
    static Decimal apply(void (*f)(const BcdNumber*, BcdNumber*), Decimal x) {
        Decimal result;
        f(&x.value_, &result.value_);
        return result;
    }
    static Decimal apply(void (*f)(const BcdNumber*, const BcdNumber*, BcdNumber*), Decimal x,
                         Decimal y) {
        Decimal result;
        f(&x.value_, &y.value_, &result.value_);
        return result;
    }

    // A hash consistent with ==: numbers that compare equal hash alike (see std::hash below).
    std::size_t hash() const;

    const BcdNumber& bcd() const { return value_; }
    BcdNumber& bcd() { return value_; }

private:
    static int compare(const Decimal& left, const Decimal& right) {
        return bcd_cmp(&left.value_, &right.value_);
    }

    BcdNumber value_;
};

static_assert(sizeof(Decimal) == 32, "a Decimal is exactly one 32-byte number");

// What Decimal::scan read from the start of a text.
//   number:       the text begins with a number in range; value is its value (the first 58
//                 significant digits, truncated) and end the count of its characters.
//   not_a_number: the text begins with no number (no digit before any exponent letter:
//                 "", ".", "-", "e5", "abc"); end is 0 and value zero.
//   out_of_range: the text begins with a number whose value, read to its first 58 digits,
//                 has an exponent beyond -9999..+9999 (1e10000, 1e-10000, 0.01e-9998); end
//                 is the count of its characters and value zero.  Zero is never out of range.
// The exponent is compared by value, whatever the length of the text: a 20 MB word worth
// exactly 1 is a number, a 2 MB one worth 10^18000000 out of range.  A text of any length is
// read in fixed memory.  The caller checks what follows end: "1.2.3" scans as the number 1.2
// with end 3.
struct DecimalScan {
    enum class Status { number, not_a_number, out_of_range };
    Status status = Status::not_a_number;
    std::size_t end = 0;
    Decimal value;
};

// The binary operations and abs, sqrt: inline, one engine call writing the returned Decimal.
inline Decimal operator+(Decimal left, Decimal right) {
    return Decimal::apply(bcd_add, left, right);
}
inline Decimal operator-(Decimal left, Decimal right) {
    return Decimal::apply(bcd_sub, left, right);
}
inline Decimal operator*(Decimal left, Decimal right) {
    return Decimal::apply(bcd_mul, left, right);
}
Decimal operator*(double d, Decimal x);  // bcd_mul(x, from_double(d))
inline Decimal operator/(Decimal left, Decimal right) {
    return Decimal::apply(bcd_div, left, right);
}

inline Decimal abs(Decimal x) { return Decimal::apply(bcd_abs, x); }    // the sign bit cleared
inline Decimal sqrt(Decimal x) { return Decimal::apply(bcd_sqrt, x); }  // bcd_sqrt, truncated
inline Decimal trunc(Decimal x) { return Decimal::apply(bcd_int, x); }  // bcd_int: toward zero
inline Decimal frac(Decimal x) { return Decimal::apply(bcd_frac, x); }  // bcd_frac: x - trunc(x)

// The decimal exponent and exact scaling by powers of ten, as <cmath> has them for radix 10
// (std::numeric_limits<Decimal>::radix):
//   ilogb(x)      e with 10^e <= |x| < 10^(e+1), read from the record (-9999 to +9999);
//                 FP_ILOGB0 for zero.
//   scalbn(x, n)  x times 10^n, exact: the mantissa is kept and the exponent moved.  Past
//                 9.99...9E+9999 the result is +MAX or -MAX with the overflow marker, below
//                 1E-9999 it is zero, and its flags are those of a product (the sign only: the
//                 overflow marker and the error flag of x are not carried), so scalbn(x, n) is
//                 x * 10^n to the byte.  A zero x, or n = 0, gives x itself.
int ilogb(Decimal x);
Decimal scalbn(Decimal x, long n);

// format_scientific: x rounded half up to digits significant digits (1 to 58; a count
// outside is taken as the nearer end), "+3.3333E-0001" for 1/3 and 5 digits.
inline std::string to_string(Decimal x, int digits = BCD_DIGITS) {
    char text[BCD_OUTPUT_BUFFER];
    format_scientific(&x.bcd(), digits, text);
    return text;
}

// format_fixed: x with decimals (0 to 58) digits after the point, rounded half up: "+123.46"
// for 123.456 and 2.  When x is too small for its first digit to show (0.05 with 1 decimal)
// or would need more than 58 digits, the text is the canonical text of x instead.
inline std::string to_fixed_string(Decimal x, int decimals) {
    char text[BCD_OUTPUT_BUFFER];
    format_fixed(&x.bcd(), decimals, text);
    return text;
}

// Writes x rounded to the display digits in scientific form ("+1.5000...E+0000"), no line end.
std::ostream& operator<<(std::ostream& out, Decimal x);
// Reads one white-space-delimited word of any length and stores the value of its leading run
// of number characters ("1.5abc" is 1.5, "1x2" is 1).  When no word can be read (end of
// input, or the stream already failed), x is left unchanged and the stream is failed.
std::istream& operator>>(std::istream& in, Decimal& x);

// Equal values hash alike, as == sees equality: every zero (whatever its sign bit, error
// flag or exponent bytes) hashes as +0, the overflow marker and the error flag are left out,
// and each 58-digit number 0.99...9d x 10^k of the comparison window hashes as 10^k, which it
// compares equal to.  This holds for every record the engine and the conversions produce
// (bcd_is_valid); a record that is not normalised may compare equal to a value it does not
// hash like.
template <>
struct std::hash<Decimal> {
    std::size_t operator()(Decimal x) const { return x.hash(); }
};

// What the format has: 58 significant decimal digits, exponents -9999 to +9999, no infinity,
// no not-a-number and no subnormal numbers.  In their place, saturated values:
//   - +MAX and -MAX (max() and lowest()): 9.99...9E+9999 with the overflow marker, the value
//     of every result past the range (10 * 1e9999, exp(1e5), ln(0) as -MAX); is_overflow().
//   - the error flag (is_error()): +MAX with it for a division by zero, and zero with it for
//     a domain error (sqrt(-1), ln(-1), asin(2)).  A division by a number whose exponent is
//     -9999 saturates: +MAX with the error flag for operands of the same sign, -MAX with the
//     overflow marker alone for different signs; one by a number whose exponent is +9999
//     gives zero.
//   - below the range there is no marker: a product or quotient becomes zero, a difference
//     +-1E-9999.
// The markers are what tell a saturated value apart: +MAX compares equal to the same digits
// without the marker, so test is_overflow() and is_error(), not the value.  Operations do not
// carry an operand's markers into their result (0 * (1/0) is a plain zero), so a caller that
// must not lose them checks each result.  infinity() and quiet_NaN() give zero, as for any
// type without them.  The members that give values are not constexpr, because a Decimal is
// built by the engine.
template <>
class std::numeric_limits<Decimal> {
public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr bool is_iec559 = false;
    static constexpr int radix = 10;
    static constexpr int digits = BCD_DIGITS;        // mantissa digits, in the radix
    static constexpr int digits10 = BCD_DIGITS;      // every 58-digit decimal text survives
    static constexpr int max_digits10 = BCD_DIGITS;  // 58 digits tell every value apart
    // As for the binary types: radix^(min_exponent - 1) = 1E-9999 is the smallest normalised
    // magnitude and radix^(max_exponent - 1) = 1E+9999 the largest power of ten.
    static constexpr int min_exponent = -9998;
    static constexpr int min_exponent10 = -9999;
    static constexpr int max_exponent = 10000;
    static constexpr int max_exponent10 = 9999;
    static constexpr bool has_infinity = false;
    static constexpr bool has_quiet_NaN = false;
    static constexpr bool has_signaling_NaN = false;
    static constexpr std::float_denorm_style has_denorm = std::denorm_absent;
    static constexpr bool has_denorm_loss = false;
    static constexpr bool traps = false;  // errors are marked in the result, never trapped
    static constexpr bool tinyness_before = false;
    // Each operation rounds its own way: addition, subtraction and square root truncate,
    // multiplication rounds half up, division rounds half up or truncates (by the mantissas).
    static constexpr std::float_round_style round_style = std::round_indeterminate;

    static Decimal min() noexcept { return Decimal(std::string_view("1e-9999")); }
    // +MAX and -MAX, 9.99...9E+9999 with the overflow marker: the saturated values results
    // take past the range (see above).  They compare equal to the same digits without the
    // marker: is_overflow() tells them apart.
    static Decimal max() noexcept { return Decimal(bcd_constants.max_positive); }
    static Decimal lowest() noexcept { return Decimal(bcd_constants.max_negative); }
    static Decimal epsilon() noexcept { return Decimal(std::string_view("1e-57")); }  // 1+eps > 1
    static Decimal round_error() noexcept { return Decimal(1.0); }  // truncation: < 1 unit
    static Decimal denorm_min() noexcept { return min(); }          // no subnormal numbers
    // The format has no infinity and no not-a-number: these give zero, as for any type
    // without them.
    static Decimal infinity() noexcept { return Decimal(); }
    static Decimal quiet_NaN() noexcept { return Decimal(); }
    static Decimal signaling_NaN() noexcept { return Decimal(); }
};

// The named constants the engine has, for generic code that asks std::numbers for them.
template <> inline const Decimal std::numbers::pi_v<Decimal> = Decimal::pi();
template <> inline const Decimal std::numbers::e_v<Decimal> = Decimal::e();
template <> inline const Decimal std::numbers::ln2_v<Decimal> = Decimal(bcd_constants.ln2);
template <> inline const Decimal std::numbers::ln10_v<Decimal> = Decimal(bcd_constants.ln10);
template <> inline const Decimal std::numbers::sqrt2_v<Decimal> = Decimal(bcd_constants.sqrt2);

#if defined(__cpp_lib_format)
#include <format>

// std::format("{}", x): to_string(x), 58 digits; "{:.20}" or "{:.20e}" 20 significant digits
// (1 to 58); "{:.4f}" to_fixed_string(x, 4), "{:f}" with 6 decimals (0 to 58).  Nothing else
// is accepted in the braces (no width, fill or alignment).
template <>
struct std::formatter<Decimal, char> {
    int precision = -1;
    bool fixed = false;

    constexpr auto parse(std::format_parse_context& context) {
        auto it = context.begin();
        const auto end = context.end();
        if (it != end && *it == '.') {
            ++it;
            if (it == end || *it < '0' || *it > '9') throw std::format_error("Decimal: digits expected after '.'");
            precision = 0;
            while (it != end && *it >= '0' && *it <= '9') {
                precision = precision * 10 + (*it - '0');
                if (precision > BCD_DIGITS) throw std::format_error("Decimal: at most 58 digits");
                ++it;
            }
        }
        if (it != end && (*it == 'e' || *it == 'f')) {
            fixed = *it == 'f';
            ++it;
        }
        if (it != end && *it != '}') throw std::format_error("Decimal: only .N, e and f are accepted");
        if (!fixed && precision == 0) throw std::format_error("Decimal: at least 1 digit");
        return it;
    }

    template <class FormatContext>
    auto format(Decimal x, FormatContext& context) const {
        const std::string text = fixed ? to_fixed_string(x, precision < 0 ? 6 : precision)
                                       : to_string(x, precision < 0 ? BCD_DIGITS : precision);
        return std::copy(text.begin(), text.end(), context.out());
    }
};
#endif  // __cpp_lib_format

#endif  // BCDMATH_DECIMAL_DECIMAL_H
