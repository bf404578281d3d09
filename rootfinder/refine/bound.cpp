// bound.cpp -- Bound: rigorous bounds in doubles with an exponent of their own (bound.h).
#include "rootfinder/refine/bound.h"

#include "rootfinder/refine/binary.h"

#include <array>
#include <cmath>
#include <utility>

namespace refine {

namespace {

// For a positive normal x: at least the next double above x, and at most the next below.
// x 2^-52 is at least one unit of x's last place, so x (1 +- 2^-52) lies a full unit away
// and rounds no nearer.
inline double up(double x) { return x * (1 + 0x1p-52); }
inline double down(double x) { return x * (1 - 0x1p-52); }

constexpr int table_size = 62;  // 10^(2^61) still has a binary exponent below 2^63

struct PowerTable {
    std::array<Bound, table_size> up;
    std::array<Bound, table_size> down;
};

// One entry 10^(2^j) = m 2^t from above or below: the quotient 10^(2^j) / 2^t in BigDecimal,
// rounded outward at 25 digits, then to a double outward (its leading digits within 2^-51).
Bound decimal_entry(int j, bool upward) {
    const std::int64_t k = std::int64_t(1) << j;
    const std::int64_t t = static_cast<std::int64_t>(std::floor(static_cast<double>(k) * 3.3219280948873623));
    BigContext outward(25, upward ? BigRounding::ceiling : BigRounding::floor);
    BigContext inward(25, upward ? BigRounding::floor : BigRounding::ceiling);
    const BigDecimal power = pow(BigDecimal(2), t, inward);  // exact below 2^83
    const BigDecimal ratio = divide(scaleb(BigDecimal(1), k, outward), power, outward);
    std::int64_t e = 0;
    double m = frexp10(ratio, e);  // ratio in [0.5, 4): e is -1 or 0
    m = upward ? up(m * (1 + 0x1p-50)) : down(m * (1 - 0x1p-50));
    if (e < 0) m = upward ? up(m / 10) : down(m / 10);
    return scale(Bound::exact(m), t);
}

// 10^(2^j) from above and from below: from BigDecimal while 10^(2^j) is in its range (each
// entry within about 2^-50), then by squaring with the directed products.
const PowerTable& power_table() {
    static const PowerTable table = [] {
        PowerTable t;
        constexpr int decimal_entries = 30;  // 10^(2^29) < 10^999999999
        for (int j = 0; j < table_size; ++j) {
            if (j < decimal_entries) {
                t.up[j] = decimal_entry(j, true);
                t.down[j] = decimal_entry(j, false);
            } else {
                t.up[j] = mul_up(t.up[j - 1], t.up[j - 1]);
                t.down[j] = mul_down(t.down[j - 1], t.down[j - 1]);
            }
        }
        return t;
    }();
    return table;
}

// 10^k for k >= 0 from the table's rows for the bits of k.
Bound positive_power(std::uint64_t k, bool upward) {
    const PowerTable& t = power_table();
    Bound result = Bound::exact(1.0);
    for (int j = 0; k != 0 && j < table_size; ++j, k >>= 1) {
        if (k & 1) result = upward ? mul_up(result, t.up[j]) : mul_down(result, t.down[j]);
    }
    if (k != 0) return upward ? Bound::infinity() : result;  // beyond every exponent in use
    return result;
}

}  // namespace

Bound Bound::normalised(double m, std::int64_t e) {
    int k = 0;
    const double f = split_exponent(m, k);
    return Bound(f, e + k);
}

Bound Bound::exact(double x) {
    if (x == 0) return Bound();
    if (std::isinf(x)) return infinity();
    return normalised(x, 0);
}

Bound Bound::power_of_ten_up(std::int64_t k) {
    if (k >= 0) return positive_power(static_cast<std::uint64_t>(k), true);
    return div_up(exact(1.0), positive_power(0 - static_cast<std::uint64_t>(k), false));
}

Bound Bound::power_of_ten_down(std::int64_t k) {
    if (k >= 0) return positive_power(static_cast<std::uint64_t>(k), false);
    return div_down(exact(1.0), positive_power(0 - static_cast<std::uint64_t>(k), true));
}

// frexp10 gives m within a relative 2^-51 of |x| / 10^e: |x| / 10^e <= m / (1 - 2^-51) <=
// m (1 + 2^-50), and >= m / (1 + 2^-51) >= m (1 - 2^-50).
Bound Bound::abs_up(const BigDecimal& x) {
    std::int64_t e = 0;
    const double m = std::fabs(frexp10(x, e));
    if (m == 0) return Bound();
    return mul_up(exact(up(m * (1 + 0x1p-50))), power_of_ten_up(e));
}

Bound Bound::abs_down(const BigDecimal& x) {
    std::int64_t e = 0;
    const double m = std::fabs(frexp10(x, e));
    if (m == 0) return Bound();
    return mul_down(exact(down(m * (1 - 0x1p-50))), power_of_ten_down(e));
}

double Bound::to_double() const {
    if (is_zero() || is_infinite()) return m_;
    if (e_ > 2000) return std::numeric_limits<double>::infinity();
    if (e_ < -2000) return 0.0;
    return times_power_of_two(m_, e_);
}

double Bound::to_double_up() const {
    if (is_zero() || is_infinite()) return m_;
    if (e_ > 1024) return std::numeric_limits<double>::infinity();
    if (e_ < -1021) return 0x1p-1022;
    return times_power_of_two(m_, e_);  // m 2^e is normal here: exact
}

double Bound::log2() const {
    if (is_zero()) return -std::numeric_limits<double>::infinity();
    if (is_infinite()) return m_;
    return std::log2(m_) + static_cast<double>(e_);
}

double Bound::log10() const { return log2() * 0.30102999566398119521; }

Bound add_up(Bound a, Bound b) {
    if (a.is_zero()) return b;
    if (b.is_zero()) return a;
    if (a.is_infinite() || b.is_infinite()) return Bound::infinity();
    if (a.e_ < b.e_) std::swap(a, b);
    const std::int64_t shift = a.e_ - b.e_;
    // Beyond 60 places b is below half a unit of a's last place.
    if (shift > 60) return Bound::normalised(up(a.m_), a.e_);
    return Bound::normalised(up(a.m_ + times_power_of_two(b.m_, -shift)), a.e_);
}

Bound add_down(Bound a, Bound b) {
    if (a.is_zero()) return b;
    if (b.is_zero()) return a;
    if (a.is_infinite() || b.is_infinite()) return Bound::infinity();
    if (a.e_ < b.e_) std::swap(a, b);
    const std::int64_t shift = a.e_ - b.e_;
    if (shift > 60) return a;
    return Bound::normalised(down(a.m_ + times_power_of_two(b.m_, -shift)), a.e_);
}

Bound sub_down(Bound a, Bound b) {
    if (b.is_zero()) return a;
    if (!(b < a)) return Bound();
    if (a.is_infinite()) return a;
    const std::int64_t shift = a.e_ - b.e_;  // >= 0, as b < a
    if (shift > 60) return Bound::normalised(down(a.m_), a.e_);
    const double difference = a.m_ - times_power_of_two(b.m_, -shift);
    if (difference <= 0) return Bound();
    return Bound::normalised(down(difference), a.e_);
}

Bound mul_up(Bound a, Bound b) {
    if (a.is_zero() || b.is_zero()) return Bound();
    if (a.is_infinite() || b.is_infinite()) return Bound::infinity();
    return Bound::normalised(up(a.m_ * b.m_), a.e_ + b.e_);
}

Bound mul_down(Bound a, Bound b) {
    if (a.is_zero() || b.is_zero()) return Bound();
    if (a.is_infinite() || b.is_infinite()) return Bound::infinity();
    return Bound::normalised(down(a.m_ * b.m_), a.e_ + b.e_);
}

Bound div_up(Bound a, Bound b) {
    if (a.is_zero() || b.is_infinite()) return Bound();
    if (b.is_zero() || a.is_infinite()) return Bound::infinity();
    return Bound::normalised(up(a.m_ / b.m_), a.e_ - b.e_);
}

Bound div_down(Bound a, Bound b) {
    if (a.is_zero() || b.is_infinite()) return Bound();
    if (b.is_zero() || a.is_infinite()) return Bound::infinity();
    return Bound::normalised(down(a.m_ / b.m_), a.e_ - b.e_);
}

Bound sqrt_up(Bound a) {
    if (a.is_zero() || a.is_infinite()) return a;
    double m = a.m_;
    std::int64_t e = a.e_;
    if (e % 2 != 0) {  // an even exponent: m doubled exactly
        m *= 2;
        e -= 1;
    }
    return Bound::normalised(up(std::sqrt(m)), e / 2);
}

Bound sqrt_down(Bound a) {
    if (a.is_zero() || a.is_infinite()) return a;
    double m = a.m_;
    std::int64_t e = a.e_;
    if (e % 2 != 0) {
        m *= 2;
        e -= 1;
    }
    return Bound::normalised(down(std::sqrt(m)), e / 2);
}

bool operator<(Bound a, Bound b) {
    if (b.is_zero()) return false;
    if (a.is_zero()) return true;
    if (a.is_infinite()) return false;
    if (b.is_infinite()) return true;
    if (a.e_ != b.e_) return a.e_ < b.e_;
    return a.m_ < b.m_;
}

BigDecimal to_big_up(Bound a, int digits) {
    if (a.is_zero()) return BigDecimal();
    const std::int64_t e = static_cast<std::int64_t>(std::floor(a.log10()));
    // mantissa >= a / 10^e, near [1, 10); the ceiling of its first digits an integer above.
    const double mantissa = mul_up(a, Bound::power_of_ten_up(-e)).to_double();
    double scaled = std::ceil(up(mantissa * std::pow(10.0, digits - 1)));
    std::int64_t exponent = e - digits + 1;
    const double limit = std::pow(10.0, digits);
    while (scaled >= limit) {  // the estimate of e was one low: one more digit, rounded up
        scaled = std::ceil(up(scaled / 10));
        ++exponent;
    }
    BigContext ctx(digits + 2);
    return scaleb(BigDecimal(static_cast<std::int64_t>(scaled)), exponent, ctx);
}

BigDecimal to_big_approx(double mantissa, std::int64_t exponent2) {
    if (mantissa == 0 || !std::isfinite(mantissa)) return BigDecimal();
    const Bound magnitude = scale(Bound::exact(std::fabs(mantissa)), exponent2);
    const std::int64_t e = static_cast<std::int64_t>(std::floor(magnitude.log10()));
    const double leading = mul_up(magnitude, Bound::power_of_ten_up(-e)).to_double();
    const std::int64_t digits = std::llround(leading * 1e16);
    BigContext ctx(20);
    return scaleb(BigDecimal(mantissa < 0 ? -digits : digits), e - 16, ctx);
}

}  // namespace refine
