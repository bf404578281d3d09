// scaled_complex.cpp -- doubles with a shared binary exponent, their conversions to and from
// Decimal, and reproducible log2, exp2, cos and sin (see scaled_complex.h).
//
// Only +, -, *, / and sqrt on doubles, bit operations on their encoding and integer
// arithmetic: IEEE-754 fixes the result of each, so a run gives the same bits on any IEEE
// machine (the file is compiled without contraction into fused multiply-adds).
#include "rootfinder/polynomial/scaled_complex.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

std::uint64_t bits_of(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// 2^k for -1022 <= k <= 1023, exactly, from its encoding.
double power_of_two(std::int64_t k) {
    const std::uint64_t b = static_cast<std::uint64_t>(k + 1023) << 52;
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

double magnitude(double x) { return x < 0 ? -x : x; }

// A positive real as mantissa * 2^exponent, mantissa in [0.5, 1).
struct ScaledReal {
    double mantissa;
    std::int64_t exponent;
};

ScaledReal scaled_real(double x, std::int64_t exponent) {
    const std::int64_t e = binary_exponent(x);
    return ScaledReal{times_power_of_two(x, -e), exponent + e};
}

ScaledReal multiply(const ScaledReal& a, const ScaledReal& b) {
    return scaled_real(a.mantissa * b.mantissa, a.exponent + b.exponent);
}

// 10^k by binary powering, normalised after every product (relative error about 1e-15).
ScaledReal power_of_ten(std::int64_t k) {
    const bool negative = k < 0;
    std::uint64_t e = static_cast<std::uint64_t>(negative ? -k : k);
    ScaledReal result{0.5, 1};
    ScaledReal base{0.625, 4};  // 10
    while (e != 0) {
        if (e & 1) {
            result = multiply(result, base);
        }
        base = multiply(base, base);
        e >>= 1;
    }
    if (negative) {
        result = scaled_real(1.0 / result.mantissa, -result.exponent);
    }
    return result;
}

// The value of a number as mantissa * 2^exponent with a signed mantissa: its first 16
// digits as an integer, times 10^(exponent - 15).  Zero gives a zero mantissa.
ScaledReal real_from_decimal(const Decimal& number) {
    const BcdNumber& x = number.bcd();
    std::uint64_t digits = 0;
    for (int k = 0; k < 8; ++k) {
        digits = digits * 100 + static_cast<std::uint64_t>((x.mantissa[k] >> 4) * 10 +
                                                           (x.mantissa[k] & 0x0F));
    }
    if (digits == 0) {
        return ScaledReal{0.0, 0};
    }
    const std::int64_t e10 = ilogb(number);
    ScaledReal value = multiply(scaled_real(static_cast<double>(digits), 0), power_of_ten(e10 - 15));
    if (x.flags & BCD_FLAG_SIGN) {
        value.mantissa = -value.mantissa;
    }
    return value;
}

double double_from_decimal(const Decimal& x) {
    const ScaledReal v = real_from_decimal(x);
    return times_power_of_two(v.mantissa, v.exponent);
}

double log2_of_ten() {
    static const double value = reproducible_log2(10.0);
    return value;
}

// m * 2^e (m a double, any sign) as a Decimal of 16 significant digits.
Decimal decimal_from_scaled(double m, std::int64_t e) {
    if (m == 0) {
        return Decimal();
    }
    const bool negative = m < 0;
    const double a = magnitude(m);
    std::int64_t d = floor_of((static_cast<double>(e) + reproducible_log2(a)) / log2_of_ten());
    const ScaledReal scale = power_of_ten(-d);
    double y = times_power_of_two(a * scale.mantissa, e + scale.exponent);  // about [1, 10)
    if (y >= 10) {
        y = y / 10;
        ++d;
    } else if (y < 1) {
        y = y * 10;
        --d;
    }
    std::uint64_t digits = static_cast<std::uint64_t>(y * 1e15 + 0.5);
    if (digits >= 10000000000000000ULL) {
        digits = digits / 10;
        ++d;
    }
    if (d < -9999) {
        return Decimal();
    }
    if (d > 9999) {
        d = 9999;  // clamped to the top of the range
    }
    const Decimal whole{std::string_view(std::to_string(digits))};  // digits x 10^15
    return scalbn(negative ? -whole : whole, d - 15);
}

}  // namespace

std::int64_t floor_of(double x) {
    std::int64_t k = static_cast<std::int64_t>(x);  // toward zero
    if (static_cast<double>(k) > x) {
        --k;
    }
    return k;
}

double times_power_of_two(double x, std::int64_t k) {
    while (k > 1023 && x != 0 && magnitude(x) < 1e308) {
        x = x * power_of_two(1023);
        k -= 1023;
    }
    while (k < -1022 && x != 0) {
        x = x * power_of_two(-1022);
        k += 1022;
    }
    if (k > 1023) {
        return x * power_of_two(1023) * power_of_two(1023);  // overflows to infinity
    }
    if (k < -1022) {
        return 0.0 * x;
    }
    return x * power_of_two(k);
}

std::int64_t binary_exponent(double x) {
    if (x == 0) {
        return 0;
    }
    std::int64_t shift = 0;
    std::uint64_t field = (bits_of(x) >> 52) & 0x7FF;
    if (field == 0) {  // subnormal
        x = x * power_of_two(64);
        shift = 64;
        field = (bits_of(x) >> 52) & 0x7FF;
    }
    return static_cast<std::int64_t>(field) - 1022 - shift;
}

ScaledComplex scaled(double re, double im, std::int64_t exp) {
    const double m = magnitude(re) > magnitude(im) ? magnitude(re) : magnitude(im);
    if (m == 0 || !(m < 1.7e308)) {  // zero, or not finite: nothing to carry
        return ScaledComplex{};
    }
    const std::int64_t e = binary_exponent(m);
    return ScaledComplex{{times_power_of_two(re, -e), times_power_of_two(im, -e)}, exp + e};
}

ScaledComplex scaled_from_decimal(const Decimal& re, const Decimal& im) {
    const ScaledReal a = real_from_decimal(re);
    const ScaledReal b = real_from_decimal(im);
    if (a.mantissa == 0) {
        return scaled(0.0, b.mantissa, b.exponent);
    }
    if (b.mantissa == 0) {
        return scaled(a.mantissa, 0.0, a.exponent);
    }
    const std::int64_t top = a.exponent > b.exponent ? a.exponent : b.exponent;
    return scaled(times_power_of_two(a.mantissa, a.exponent - top),
                  times_power_of_two(b.mantissa, b.exponent - top), top);
}

void scaled_to_decimal(const ScaledComplex& z, Decimal& re, Decimal& im) {
    re = decimal_from_scaled(z.re, z.exp);
    im = decimal_from_scaled(z.im, z.exp);
}

double reproducible_log2(double x) {
    static const double ln2 = double_from_decimal(Decimal(bcd_constants.ln2));
    std::int64_t e = binary_exponent(x);
    double m = times_power_of_two(x, -e);  // [0.5, 1)
    if (m * m < 0.5) {
        m = m * 2;
        --e;
    }
    // ln m = 2 atanh t, t = (m - 1) / (m + 1), |t| < 0.18.
    const double t = (m - 1) / (m + 1);
    const double t2 = t * t;
    double power = t;
    double sum = 0;
    for (int j = 0; j < 12; ++j) {
        sum = sum + power / static_cast<double>(2 * j + 1);
        power = power * t2;
    }
    return static_cast<double>(e) + (2 * sum) / ln2;
}

double reproducible_exp2(double x) {
    static const double ln2 = double_from_decimal(Decimal(bcd_constants.ln2));
    const std::int64_t k = floor_of(x);
    const double y = (x - static_cast<double>(k)) * ln2;  // [0, ln 2)
    double term = 1;
    double sum = 1;
    for (int j = 1; j < 20; ++j) {
        term = term * y / static_cast<double>(j);
        sum = sum + term;
    }
    return times_power_of_two(sum, k);
}

void reproducible_unit(double turns, double& c, double& s) {
    static const double half_pi = double_from_decimal(Decimal(bcd_constants.half_pi));
    const double t = (turns - static_cast<double>(floor_of(turns))) * 4;  // quarter turns
    const std::int64_t quadrant = floor_of(t + 0.5);
    const double a = (t - static_cast<double>(quadrant)) * half_pi;  // |a| <= pi / 4
    const double a2 = a * a;
    double cos_term = 1;
    double sin_term = a;
    double cos_sum = 1;
    double sin_sum = a;
    for (int j = 1; j < 14; ++j) {
        cos_term = -cos_term * a2 / static_cast<double>((2 * j - 1) * (2 * j));
        sin_term = -sin_term * a2 / static_cast<double>((2 * j) * (2 * j + 1));
        cos_sum = cos_sum + cos_term;
        sin_sum = sin_sum + sin_term;
    }
    switch (quadrant & 3) {
    case 0:
        c = cos_sum;
        s = sin_sum;
        break;
    case 1:
        c = -sin_sum;
        s = cos_sum;
        break;
    case 2:
        c = -cos_sum;
        s = -sin_sum;
        break;
    default:
        c = sin_sum;
        s = -cos_sum;
        break;
    }
}
