// bigdecimal.h -- BigDecimal: a decimal number of any precision, and BigContext, the
// precision, rounding and sticky status its operations use.  Installed as
// <bcdmath/bigdecimal.h>; the C interface is <bcdmath/bigdec.h>.
//
//   BigContext ctx(200);                               // 200 digits, half-even
//   BigDecimal two(2);
//   BigDecimal root = sqrt(two, ctx);                  // sqrt 2 to 200 digits
//   BigDecimal third = divide(BigDecimal(1), BigDecimal(3), ctx);
//   if (ctx.test(BigContext::inexact)) ...             // sticky until cleared
//   std::cout << to_string(root) << "\n";
//   BigDecimal x = BigDecimal("1.5") * two + third;    // operators: the default context
//
// A BigDecimal is (-1)^sign * coefficient * 10^exponent exactly, with a coefficient of any
// length (kept in limbs of 19 decimal digits) and a 64-bit exponent.  No value is a binary
// fraction; there are no infinities, no not-a-numbers and no negative zero.  Text, integers
// and Decimal are read exactly (every digit kept); each operation computes its exact result
// and rounds it once to the context's precision with the context's rounding, so results are
// correctly rounded and do not depend on how the operation is computed.
//
// Exponents follow the preferred-exponent rules of decimal arithmetic: an exact result keeps
// the exponent its operands imply (1.0 + 2.00 = 3.00, 1.50 * 2 = 3.00, 6 / 2 = 3, sqrt of
// 1.00 = 1.0), an inexact one has exactly the precision's digits; so equal values may have
// different texts (3.00 == 3), and == and std::hash go by value.
//
// Results have adjusted exponents (the exponent of the first digit) up to BigContext::emax;
// below BigContext::emin they are subnormal, with fewer digits, down to the exponent
// etiny() = emin - precision + 1.  An operation without a finite result returns a documented
// value and raises its flag (bigdec.h lists them): an overflow saturates to the largest finite
// magnitude of the precision, a nonzero number divided by zero gives that magnitude with the
// dividend's sign, and the invalid operations (0/0, the square root of a negative number, an
// impossible quantize) give zero.  Nothing throws but the constructors that read text and the
// context's setters given values out of range (std::invalid_argument), and std::bad_alloc.
//
// Memory: a value takes its coefficient's limbs (eight bytes per 19 digits; up to 152 digits
// inside the object); the long products, quotients and roots take about 20 bytes per digit of
// the precision besides, per thread, kept for reuse (measured at 100,000 and 1,000,000 digits).
#ifndef BCDMATH_BIGDECIMAL_BIGDECIMAL_H
#define BCDMATH_BIGDECIMAL_BIGDECIMAL_H

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "bigdecimal/bigdec.h"
#include "decimal/decimal.h"
#include "engine/bcd_number.h"

enum class BigRounding {
    half_even = BIGDEC_ROUND_HALF_EVEN,  // to nearest, a tie to an even last digit (default)
    half_up = BIGDEC_ROUND_HALF_UP,      // to nearest, a tie away from zero
    down = BIGDEC_ROUND_DOWN,            // toward zero
    ceiling = BIGDEC_ROUND_CEILING,      // toward +infinity
    floor = BIGDEC_ROUND_FLOOR,          // toward -infinity
};

// Precision (significant digits of results), rounding and the sticky status flags.
class BigContext {
public:
    static constexpr unsigned inexact = BIGDEC_INEXACT;
    static constexpr unsigned rounded = BIGDEC_ROUNDED;
    static constexpr unsigned overflow = BIGDEC_OVERFLOW;
    static constexpr unsigned underflow = BIGDEC_UNDERFLOW;
    static constexpr unsigned division_by_zero = BIGDEC_DIVISION_BY_ZERO;
    static constexpr unsigned invalid_operation = BIGDEC_INVALID_OPERATION;

    static constexpr std::int64_t max_precision = BIGDEC_MAX_PRECISION;
    static constexpr std::int64_t emax = BIGDEC_EMAX;
    static constexpr std::int64_t emin = BIGDEC_EMIN;

    // std::invalid_argument for a precision outside 1..max_precision or an unknown rounding.
    explicit BigContext(std::int64_t precision = BIGDEC_DEFAULT_PRECISION,
                        BigRounding rounding = BigRounding::half_even);

    std::int64_t precision() const { return precision_; }
    BigRounding rounding() const { return rounding_; }
    void set_precision(std::int64_t precision);  // std::invalid_argument when out of range
    void set_rounding(BigRounding rounding);     // std::invalid_argument when unknown
    std::int64_t etiny() const { return emin - precision_ + 1; }  // smallest result exponent

    unsigned flags() const { return flags_; }
    bool test(unsigned flag) const { return (flags_ & flag) != 0; }
    void raise(unsigned flags) { flags_ |= flags; }
    void clear_flags() { flags_ = 0; }

private:
    std::int64_t precision_;
    BigRounding rounding_;
    unsigned flags_ = 0;
};

// The calling thread's context, which the operators and the functions without a context
// argument use: 58 digits, half-even, at first.
BigContext& default_big_context();

// Installs a copy of a context as the thread's default for the life of this object, and puts
// the previous default (with its flags as they were) back at its end.
class BigLocalContext {
public:
    explicit BigLocalContext(const BigContext& context);
    ~BigLocalContext();
    BigLocalContext(const BigLocalContext&) = delete;
    BigLocalContext& operator=(const BigLocalContext&) = delete;
    BigContext& context() { return default_big_context(); }

private:
    BigContext saved_;
};

namespace big {

// The coefficient's storage: limbs of 19 decimal digits (each below 10^19), least
// significant first, no leading zero limb; no limbs for zero.  Up to eight limbs (152 digits)
// live inside the object.
class Natural {
public:
    static constexpr std::uint32_t inline_limbs = 8;

    Natural() noexcept : data_(inline_), size_(0), capacity_(inline_limbs) {}
    Natural(const Natural& other);
    Natural(Natural&& other) noexcept;
    Natural& operator=(const Natural& other);
    Natural& operator=(Natural&& other) noexcept;
    ~Natural() {
        if (data_ != inline_) delete[] data_;
    }

    std::size_t size() const { return size_; }
    bool is_zero() const { return size_ == 0; }
    std::uint64_t* data() { return data_; }
    const std::uint64_t* data() const { return data_; }
    std::uint64_t operator[](std::size_t i) const { return data_[i]; }
    std::uint64_t& operator[](std::size_t i) { return data_[i]; }

    // Room for n limbs, the present ones kept; the size is unchanged.
    void reserve(std::size_t n) {
        if (n > capacity_) grow(n);
    }
    // Size n; limbs beyond the old size are left unset for the caller to write.
    void resize_for_overwrite(std::size_t n) {
        reserve(n);
        size_ = static_cast<std::uint32_t>(n);
    }
    // Drops leading zero limbs.
    void trim() {
        while (size_ > 0 && data_[size_ - 1] == 0) --size_;
    }
    void clear() { size_ = 0; }
    void swap(Natural& other) noexcept;

private:
    void grow(std::size_t n);

    std::uint64_t* data_;
    std::uint32_t size_;
    std::uint32_t capacity_;
    std::uint64_t inline_[inline_limbs];
};

struct Access;

}  // namespace big

class BigDecimal;
// By value: 1.0 == 1, 1E+2 == 100 (declared here, before the class befriends them, so that the
// library exports them as it does every name of this header).
bool operator==(const BigDecimal& left, const BigDecimal& right);
std::weak_ordering operator<=>(const BigDecimal& left, const BigDecimal& right);

class BigDecimal {
public:
    BigDecimal() = default;  // zero, exponent 0
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    BigDecimal(T value) {
        if constexpr (std::is_signed_v<T>) {
            set_int64(static_cast<std::int64_t>(value));
        } else {
            set_uint64(static_cast<std::uint64_t>(value));
        }
    }
    // Exact: every digit of text, which must be wholly one number -- an optional sign,
    // digits with at most one point (at least one digit), then optionally 'e' or 'E', an
    // optional sign and at least one digit; nothing else, no white space.  "1.50" keeps its
    // two decimals.  std::invalid_argument for any other text, or an exponent beyond
    // +-BIGDEC_EXPONENT_LIMIT.
    explicit BigDecimal(std::string_view text);
    // The same reading; std::nullopt instead of the exception.
    static std::optional<BigDecimal> parse(std::string_view text);
    // Exact: the 58 digits of x with the trailing zeros dropped (Decimal 0.5 is 0.5, 1 is 1).
    // The error flag and the overflow marker are not looked at (from_bcd reports them).
    explicit BigDecimal(const Decimal& x);
    // Exact, as the constructor from Decimal; a record with the error flag raises
    // invalid_operation and one with the overflow marker raises overflow in ctx.
    // std::invalid_argument for a record that is not valid (bcd_is_valid).
    static BigDecimal from_bcd(const BcdNumber& x, BigContext& ctx = default_big_context());

    // x rounded to 58 digits with ctx's rounding; past the range +MAX or -MAX (overflow
    // marker set, overflow raised), below 1E-9999 zero or +-1E-9999 (underflow raised when
    // not exact).
    BcdNumber to_bcd(BigContext& ctx = default_big_context()) const;
    Decimal to_decimal(BigContext& ctx = default_big_context()) const { return Decimal(to_bcd(ctx)); }
    // The value when it is an integer within the range of std::int64_t, else std::nullopt.
    std::optional<std::int64_t> to_int64() const;

    bool is_zero() const { return coefficient_.is_zero(); }
    bool is_negative() const { return negative_; }
    std::int64_t exponent() const { return exponent_; }  // of the coefficient's last digit
    std::int64_t digits() const;                          // of the coefficient (1 for zero)
    std::int64_t adjusted_exponent() const { return exponent_ + digits() - 1; }
    bool is_integer() const;  // the value is an integer (1.00 and 1E+3 are)

    // The operators round under the thread's default context (default_big_context()) and
    // raise its flags.  Unary + and - round to its precision too, as negate and plus do.
    BigDecimal operator-() const;
    BigDecimal operator+() const;
    BigDecimal& operator+=(const BigDecimal& right);
    BigDecimal& operator-=(const BigDecimal& right);
    BigDecimal& operator*=(const BigDecimal& right);
    BigDecimal& operator/=(const BigDecimal& right);

    friend bool operator==(const BigDecimal& left, const BigDecimal& right);
    friend std::weak_ordering operator<=>(const BigDecimal& left, const BigDecimal& right);

    // A hash consistent with ==: equal values (whatever their exponents) hash alike.
    std::size_t hash() const;

private:
    friend struct big::Access;
    void set_int64(std::int64_t value);
    void set_uint64(std::uint64_t value);

    big::Natural coefficient_;
    std::int64_t exponent_ = 0;
    bool negative_ = false;
};

// Each operation: the exact result rounded once to ctx (precision, rounding), its flags raised
// in ctx.  The forms without a context use the thread's default context.
BigDecimal add(const BigDecimal& x, const BigDecimal& y, BigContext& ctx);
BigDecimal subtract(const BigDecimal& x, const BigDecimal& y, BigContext& ctx);
BigDecimal multiply(const BigDecimal& x, const BigDecimal& y, BigContext& ctx);
// x / y; y = 0 gives the largest finite magnitude with x's sign and division_by_zero, or
// zero with invalid_operation when x is zero too.
BigDecimal divide(const BigDecimal& x, const BigDecimal& y, BigContext& ctx);
BigDecimal fma(const BigDecimal& x, const BigDecimal& y, const BigDecimal& z, BigContext& ctx);  // x*y + z
// The square root; zero with invalid_operation for a negative x.
BigDecimal sqrt(const BigDecimal& x, BigContext& ctx);
// x^n for an integer n, correctly rounded; x^0 = 1 (0^0 too); 0^n for n < 0 is the largest
// finite magnitude with division_by_zero.
BigDecimal pow(const BigDecimal& x, std::int64_t n, BigContext& ctx);
BigDecimal negate(const BigDecimal& x, BigContext& ctx);  // -x
BigDecimal abs(const BigDecimal& x, BigContext& ctx);     // |x|
BigDecimal plus(const BigDecimal& x, BigContext& ctx);    // x rounded to ctx
// x rounded to an integer with ctx's rounding, every integer digit kept (not rounded to the
// precision); inexact and rounded when digits were dropped.
BigDecimal round_to_integer(const BigDecimal& x, BigContext& ctx);
// x rounded with ctx's rounding to a multiple of 10^exponent, with exactly that exponent;
// zero with invalid_operation when exponent is outside etiny()..emax or the result would need
// more than the precision's digits.
BigDecimal quantize(const BigDecimal& x, std::int64_t exponent, BigContext& ctx);
// x * 10^n rounded to ctx: only the exponent moves, so the result is exact when x has at most
// the precision's digits and the result lies in the range (else rounded, saturated or
// underflowed as every result is, with the flags).
BigDecimal scaleb(const BigDecimal& x, std::int64_t n, BigContext& ctx);
// x = m * 10^exponent with exponent = x.adjusted_exponent() and 1 <= |m| <= 10 (m = 0 and
// exponent = 0 for zero), m from the coefficient's leading digits, within a relative 2^-51 of
// x / 10^exponent (two roundings to double and what lies below the 38th digit): what rigorous
// bounds in doubles widen by a few units of the last place.  No context, no flags.
double frexp10(const BigDecimal& x, std::int64_t& exponent);
// -1, 0, +1 by value; no context, no flags.
int compare(const BigDecimal& x, const BigDecimal& y);
// Exact sign changes, not rounded.
BigDecimal copy_negate(const BigDecimal& x);
BigDecimal copy_abs(const BigDecimal& x);

inline BigDecimal sqrt(const BigDecimal& x) { return sqrt(x, default_big_context()); }
inline BigDecimal abs(const BigDecimal& x) { return abs(x, default_big_context()); }
inline BigDecimal pow(const BigDecimal& x, std::int64_t n) { return pow(x, n, default_big_context()); }

inline BigDecimal operator+(const BigDecimal& x, const BigDecimal& y) { return add(x, y, default_big_context()); }
inline BigDecimal operator-(const BigDecimal& x, const BigDecimal& y) { return subtract(x, y, default_big_context()); }
inline BigDecimal operator*(const BigDecimal& x, const BigDecimal& y) { return multiply(x, y, default_big_context()); }
inline BigDecimal operator/(const BigDecimal& x, const BigDecimal& y) { return divide(x, y, default_big_context()); }

// The exact text, every digit: scientific ("1.23E+7", "0.00123", "1.50", "0E-5"; plain while
// the exponent is at most 0 and the adjusted exponent at least -6) or fixed, never with an
// exponent ("12300000", "0.00123", "0.00000"); a '-' for negative numbers, no '+'.
std::string to_string(const BigDecimal& x);
std::string to_fixed_string(const BigDecimal& x);
std::ostream& operator<<(std::ostream& out, const BigDecimal& x);  // to_string

template <>
struct std::hash<BigDecimal> {
    std::size_t operator()(const BigDecimal& x) const { return x.hash(); }
};

#endif  // BCDMATH_BIGDECIMAL_BIGDECIMAL_H
