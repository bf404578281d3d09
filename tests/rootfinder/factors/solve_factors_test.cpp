// Roots of the factor list: values, order within a pair, places, and the root count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rootfinder/factors/factors.h"
#include "tests/support/number_text.h"

namespace {

Decimal dec(const char* text) { return Decimal(num(text)); }

struct QuadraticCase {
    const char* about;
    const char* p;
    const char* q;
    const char* re0;
    const char* im0;
    const char* re1;  // nullptr: place 1 is not written
    const char* im1;
    int count;
};

// x^2 + p x + q alone (order 2): the roots at places 0 and 1.
const QuadraticCase kQuadratics[] = {
    {"x^2 + 1: complex pair, +i first", "0", "1", "0", "1", "0", "-1", 2},
    {"x^2 - 3x + 2: larger root first", "-3", "2", "2", "0", "1", "0", 2},
    {"x^2 + 3x + 2: negative pair, larger magnitude first", "3", "2", "-2", "0", "-1", "0", 2},
    {"x^2 + x: the zero root is counted", "1", "0", "-1", "0", "0", "0", 2},
    {"x^2 - 2x + 1: double root", "-2", "1", "1", "0", "1", "0", 2},
    {"x^2 + 2x + 5: -1 +- 2i", "2", "5", "-1", "2", "-1", "-2", 2},
    {"x^2: r = 0, nothing counted, place 1 untouched", "0", "0", "0", "0", nullptr, "0", 0},
};

TEST(SolveFactors, QuadraticFactor) {
    for (const QuadraticCase& c : kQuadratics) {
        SCOPED_TRACE(c.about);
        std::vector<Decimal> factors = {dec(c.p), dec(c.q), Decimal()};
        std::vector<Decimal> re = {dec("7"), dec("7")};  // 7 marks a place left unwritten
        std::vector<Decimal> im = {dec("7"), dec("7")};
        EXPECT_EQ(c.count, solve_factors(factors, 2, re, im));
        EXPECT_BYTES(num(c.re0), re[0].bcd());
        EXPECT_BYTES(num(c.im0), im[0].bcd());
        EXPECT_BYTES(num(c.re1 != nullptr ? c.re1 : "7"), re[1].bcd());
        EXPECT_BYTES(num(c.im1), im[1].bcd());
    }
}

TEST(SolveFactors, LinearFactor) {
    // Order 1: the root of x + c is -c; x + 0 gives the root 0, counted.
    for (const char* c : {"-2", "0", "3.5"}) {
        SCOPED_TRACE(c);
        std::vector<Decimal> factors = {dec(c), Decimal()};
        std::vector<Decimal> re(1), im(1);
        EXPECT_EQ(1, solve_factors(factors, 1, re, im));
        const std::string minus_c = std::string(c) == "0" ? "0"
                                    : c[0] == '-'         ? std::string(c + 1)
                                                          : "-" + std::string(c);
        EXPECT_BYTES(num(minus_c), re[0].bcd());
        EXPECT_BYTES(num("0"), im[0].bcd());
    }
}

TEST(SolveFactors, PlacesOfTheFactorsByOrder) {
    // Order 5: linear x - 1 at 0, x^2 + 1 at 1..2, x^2 - 5x + 6 at 3..4.
    std::vector<Decimal> factors = {dec("-1"), dec("0"), dec("1"), dec("-5"), dec("6"), Decimal()};
    std::vector<Decimal> re(5), im(5);
    EXPECT_EQ(5, solve_factors(factors, 5, re, im));
    const char* expect_re[] = {"1", "0", "0", "3", "2"};
    const char* expect_im[] = {"0", "1", "-1", "0", "0"};
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        EXPECT_BYTES(num(expect_re[j]), re[j].bcd());
        EXPECT_BYTES(num(expect_im[j]), im[j].bcd());
    }

    // Order 4: x^2 + 4 at 0..1 and x^2 + 1 at 2..3; a factor x^2 among them counts nothing.
    std::vector<Decimal> even = {dec("0"), dec("4"), dec("0"), dec("0"), Decimal()};
    std::vector<Decimal> re4(4), im4(4);
    EXPECT_EQ(2, solve_factors(even, 4, re4, im4));
    EXPECT_BYTES(num("2"), im4[0].bcd());
    EXPECT_BYTES(num("-2"), im4[1].bcd());
    EXPECT_BYTES(num("0"), re4[2].bcd());
    EXPECT_BYTES(num("0"), re4[3].bcd());
}

TEST(SolveFactors, RealPairAvoidsCancellation) {
    // x^2 - (10^20 + 10^-20) x + 1: roots 10^20 and 10^-20.  h - sqrt(d) would cancel every
    // digit; q / r gives the small root exactly.
    std::vector<Decimal> factors = {dec("-1.(0*39)1e20"), dec("1"), Decimal()};
    std::vector<Decimal> re(2), im(2);
    EXPECT_EQ(2, solve_factors(factors, 2, re, im));
    EXPECT_TRUE(abs(re[0] - Decimal(1e20)) < 1e-35);
    EXPECT_TRUE(abs(re[1] - Decimal(1e-20)) < 1e-75);  // 55 digits; h - sqrt(d) gives none
}

}  // namespace
