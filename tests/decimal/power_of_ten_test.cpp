// power_of_ten_test.cpp -- ilogb and scalbn: the exponent read from the record, and scaling by
// a power of ten held to the engine's own product by 10^n (in steps of 10^9000 at most, so
// that no partial product leaves the range unless the result does), byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "decimal/decimal.h"
#include "tests/support/number_text.h"

namespace {

// The straightforward form: x times 10^n by the engine's multiplication.
Decimal scaled_by_products(Decimal x, long n) {
    while (n != 0 && x.bcd().mantissa[0] != 0) {
        const long step = n > 9000 ? 9000 : (n < -9000 ? -9000 : n);
        x = x * Decimal(std::string_view("1e" + std::to_string(step)));
        n -= step;
    }
    return x;
}

TEST(DecimalPowerOfTen, IlogbReadsTheExponent) {
    struct Case {
        const char* text;
        int exponent;
    };
    for (const Case& c : {Case{"1", 0}, Case{"9.99", 0}, Case{"10", 1}, Case{"-0.05", -2},
                          Case{"1e9999", 9999}, Case{"-1e-9999", -9999}, Case{"MAX", 9999},
                          Case{"-MAX@02", 9999}, Case{"3.5e-17", -17}})
        EXPECT_EQ(ilogb(Decimal(num(c.text))), c.exponent) << c.text;
    EXPECT_EQ(ilogb(Decimal()), FP_ILOGB0);
    EXPECT_EQ(ilogb(Decimal(num("-0@02"))), FP_ILOGB0);
}

TEST(DecimalPowerOfTen, ScalbnIsTheProductByThePowerToTheByte) {
    const char* const operands[] = {"1", "-1", "7.25", "-3.1415926535897932384626433832795028841971693993751058209",
                                    "1e9999", "-1e-9999", "9.(9*57)e9998", "MAX", "-MAX",
                                    "MAX@02", "0@02", "-0", "2.5e-5000", "4e5000", "1e-1"};
    const long shifts[] = {0, 1, -1, 57, -57, 4999, -4999, 5000, -5000, 9998, -9998, 9999,
                           -9999, 10000, -10000, 15000, -15000, 19998, -19998, 19999, -19999,
                           40000, -40000};
    for (const char* text : operands) {
        for (long n : shifts) {
            const Decimal x(num(text));
            const Decimal expected = scaled_by_products(x, n);
            const Decimal got = scalbn(x, n);
            EXPECT_TRUE(same_bytes(got.bcd(), expected.bcd()))
                << text << " * 10^" << n << ": " << show(got.bcd()) << ", not "
                << show(expected.bcd());
        }
    }
    // Random mantissas and exponents, with shifts to either end of the range and past it.
    std::mt19937_64 random(20260429);
    for (int trial = 0; trial < 2000; ++trial) {
        std::string text = random() % 2 ? "-" : "";
        text += std::to_string(1 + random() % 9) + ".";
        for (int d = 0; d < 57; ++d) text += static_cast<char>('0' + random() % 10);
        text += "e" + std::to_string(static_cast<long>(random() % 19999) - 9999);
        const Decimal x{std::string_view(text)};
        const long n = static_cast<long>(random() % 40001) - 20000;
        EXPECT_TRUE(same_bytes(scalbn(x, n).bcd(), scaled_by_products(x, n).bcd()))
            << text << " * 10^" << n;
    }
}

TEST(DecimalPowerOfTen, ScalbnTakesShiftsOfAnySize) {
    EXPECT_TRUE(same_bytes(scalbn(Decimal(2), 9223372036854775807L).bcd(), num("MAX")));
    EXPECT_TRUE(same_bytes(scalbn(Decimal(-2), 9223372036854775807L).bcd(), num("-MAX")));
    EXPECT_TRUE(same_bytes(scalbn(Decimal(2), -9223372036854775807L - 1).bcd(), num("0")));
}

}  // namespace
