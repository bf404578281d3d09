// bound_test.cpp -- the rigorous side in doubles: every directed operation of Bound on the
// right side of the exact result, powers of ten and decimals bounded from both sides, the
// Wide copies within their stated error, and the rounding of a complex number relative to its
// modulus.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "rootfinder/refine/big_complex.h"
#include "rootfinder/refine/bound.h"
#include "rootfinder/refine/wide.h"

using namespace refine;

namespace {

BigContext& exact() { return exact_context(); }

// The exact value of a double.
BigDecimal exact_double(double x) {
    char text[1200];
    std::snprintf(text, sizeof text, "%.1100e", x);
    return BigDecimal(std::string_view(text));
}

// 2^e exactly (|e| small enough for its digits).
BigDecimal power_of_two(std::int64_t e) {
    if (e >= 0) return pow(BigDecimal(2), e, exact());
    return scaleb(pow(BigDecimal(5), -e, exact()), e, exact());
}

BigDecimal value(Bound b) { return multiply(exact_double(b.mantissa()), power_of_two(b.exponent()), exact()); }

Bound random_bound(std::mt19937_64& random) {
    const double m = 0.5 + std::ldexp(static_cast<double>(random() >> 11), -54);
    return scale(Bound::exact(m), static_cast<std::int64_t>(random() % 1201) - 600);
}

TEST(RefineBound, DirectedOperationsLieOnTheirSideOfTheExactResult) {
    std::mt19937_64 random(3101);
    for (int round = 0; round < 400; ++round) {
        Bound a = random_bound(random);
        Bound b = random_bound(random);
        if (round % 5 == 0) b = scale(a, -(round % 70));  // operands close in size
        const BigDecimal x = value(a), y = value(b);
        BigContext ctx(60);
        const BigDecimal sum = add(x, y, exact()), product = multiply(x, y, exact());
        const BigDecimal quotient = divide(x, y, ctx);
        EXPECT_GE(compare(value(add_up(a, b)), sum), 0);
        EXPECT_LE(compare(value(add_down(a, b)), sum), 0);
        EXPECT_GE(compare(value(mul_up(a, b)), product), 0);
        EXPECT_LE(compare(value(mul_down(a, b)), product), 0);
        // The quotient at 60 digits is within a relative 10^-59 of the exact one; the bounds
        // are at least a unit of a double's last place away.
        EXPECT_GE(compare(value(div_up(a, b)), quotient), 0);
        EXPECT_LE(compare(value(div_down(a, b)), quotient), 0);
        const BigDecimal difference = subtract(x, y, exact());
        EXPECT_LE(compare(value(sub_down(a, b)), difference.is_negative() ? BigDecimal() : difference), 0);
        const BigDecimal up = value(sqrt_up(a)), down = value(sqrt_down(a));
        EXPECT_GE(compare(multiply(up, up, exact()), x), 0);
        EXPECT_LE(compare(multiply(down, down, exact()), x), 0);
        // Each is one rounding away: within 2^-50 of the exact result.
        const BigDecimal slack("1.000000000000001");  // 1 + 2^-50 is 1.00000000000000089
        EXPECT_LE(compare(value(mul_up(a, b)), multiply(product, slack, exact())), 0);
        EXPECT_LE(compare(value(add_up(a, b)), multiply(sum, slack, exact())), 0);
        EXPECT_EQ(a < b, compare(x, y) < 0);
    }
    EXPECT_TRUE(sub_down(Bound::exact(1.0), Bound::exact(2.0)).is_zero());
    EXPECT_TRUE(div_up(Bound::exact(1.0), Bound()).is_infinite());
    EXPECT_TRUE(mul_up(Bound::infinity(), Bound()).is_zero());
}

TEST(RefineBound, PowersOfTenAndDecimalsFromBothSides) {
    for (std::int64_t k = -700; k <= 700; k += 7) {
        const BigDecimal ten = scaleb(BigDecimal(1), k, exact());
        EXPECT_GE(compare(value(Bound::power_of_ten_up(k)), ten), 0) << k;
        EXPECT_LE(compare(value(Bound::power_of_ten_down(k)), ten), 0) << k;
        EXPECT_LT(div_up(Bound::power_of_ten_up(k), Bound::power_of_ten_down(k)).log2(), 0x1p-44) << k;
    }
    // Far out the table's slack grows but the two stay on their sides and near.
    for (std::int64_t k : {123456789LL, -987654321LL}) {
        const Bound up = Bound::power_of_ten_up(k), down = Bound::power_of_ten_down(k);
        EXPECT_TRUE(down < up);
        EXPECT_NEAR(up.log10(), static_cast<double>(k), 1e-3);
    }
    std::mt19937_64 random(3102);
    for (int round = 0; round < 300; ++round) {
        std::string digits = std::to_string(random() % 1000000007);
        for (int extra = static_cast<int>(random() % 4); extra > 0; --extra) digits += std::to_string(random());
        const BigDecimal x(std::string(round % 2 ? "-" : "") + digits + "E" +
                           std::to_string(static_cast<int>(random() % 1201) - 600));
        EXPECT_GE(compare(value(Bound::abs_up(x)), copy_abs(x)), 0) << to_string(x);
        EXPECT_LE(compare(value(Bound::abs_down(x)), copy_abs(x)), 0) << to_string(x);
        // A radius written as a decimal is an upper bound of at most three digits.
        const Bound b = Bound::abs_up(x);
        const BigDecimal written = to_big_up(b);
        EXPECT_LE(written.digits(), 3);
        EXPECT_GE(compare(written, value(b)), 0);
        EXPECT_LE(compare(written, multiply(value(b), BigDecimal("1.011"), exact())), 0);
    }
}

TEST(RefineWide, CopiesWithinTheirStatedError) {
    std::mt19937_64 random(3103);
    for (int round = 0; round < 300; ++round) {
        const int exponent = static_cast<int>(random() % 4001) - 2000;
        const BigComplex z{BigDecimal(std::to_string(random()) + "E" + std::to_string(exponent)),
                           BigDecimal("-" + std::to_string(random() >> (random() % 64)) + "E" +
                                      std::to_string(exponent - static_cast<int>(random() % 30)))};
        Bound error;
        const Wide w = to_wide(z, &error);
        const BigComplex copy{multiply(exact_double(w.re), power_of_two(w.e), exact()),
                              multiply(exact_double(w.im), power_of_two(w.e), exact())};
        // |copy - z|^2 <= (error |z|)^2, each part within the error of its own modulus.
        const BigDecimal e = value(error);
        for (auto [part, exact_part] : {std::pair{copy.re, z.re}, std::pair{copy.im, z.im}}) {
            const BigDecimal distance = copy_abs(subtract(part, exact_part, exact()));
            EXPECT_LE(compare(distance, multiply(e, copy_abs(exact_part), exact())), 0) << to_string(z.re);
        }
        EXPECT_LT(error.log2(), -45) << exponent;
    }
}

TEST(RefineComplex, RoundedRelativeToTheModulus) {
    BigContext half_up(10, BigRounding::half_up);
    struct Case {
        const char* re;
        const char* im;
        int digits;
        std::int64_t exponent;  // floor(log10 |z|)
        const char* rounded_re;
        const char* rounded_im;
    };
    const Case table[] = {
        {"0.6", "0.8", 3, 0, "0.600", "0.800"},           // |z| = 1 exactly
        {"0.6", "0.7999999", 3, -1, "0.600", "0.800"},    // just below 1, rounded back to it
        {"1E-70", "3.14159", 4, 0, "0.000", "3.142"},     // a tiny part rounds to zero
        {"-9.9996", "0", 4, 0, "-10.000", "0.000"},       // carried over a power of ten
        {"0.7040", "0.7102", 3, 0, "0.704", "0.710"},     // rounded below 1: one digit more
        {"1.5E+300", "-2E+299", 2, 300, "1.5E+300", "-2E+299"},
    };
    for (const Case& c : table) {
        const BigComplex z{BigDecimal(c.re), BigDecimal(c.im)};
        EXPECT_EQ(modulus_exponent(z), c.exponent) << c.re << " " << c.im;
        const BigComplex r = round_relative(z, c.digits, half_up);
        EXPECT_EQ(compare(r.re, BigDecimal(c.rounded_re)), 0) << c.re << ": " << to_string(r.re);
        EXPECT_EQ(compare(r.im, BigDecimal(c.rounded_im)), 0) << c.im << ": " << to_string(r.im);
    }
}

}  // namespace
