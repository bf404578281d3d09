// The expansion's checked arithmetic on Decimal, at the ends of the range, and the expression's
// number reading.
#include <gtest/gtest.h>

#include <string>

#include "rootfinder/polynomial/decimal_arithmetic.h"
#include "rootfinder/polynomial/expression_syntax.h"
#include "tests/support/number_text.h"

namespace {

Decimal d(const char* text) {
    return Decimal(num(text));
}

// A result beyond the range is refused, also where the engine gives an ordinary-looking
// number: a difference that cancels below 1e-9999 comes out at the exponent -9999.
TEST(DecimalArithmetic, RefusesResultsOutOfRange) {
    enum Op { add, subtract, multiply, divide };
    struct Case {
        Op op;
        const char* a;
        const char* b;
        const char* result;  // nullptr: refused
    } cases[] = {
        {add, "1.5e-9999", "-1.4e-9999", nullptr},  // 1e-10000
        {subtract, "2e-9999", "1.5e-9999", nullptr},
        {subtract, "2e-9999", "1e-9999", "1e-9999"},
        {add, "1.2e-9998", "-1.1e-9998", "1e-9999"},
        {subtract, "1e-9999", "1e-9999", "0"},
        {add, "1e-9999", "1e-9999", "2e-9999"},
        {add, "9.(9*57)e9999", "1e9942", nullptr},
        {add, "1", "-1e-58", "1"},  // the engine's window: the larger operand
        {multiply, "3e-5000", "3e-5000", nullptr},
        {multiply, "2e-5000", "5e-5000", "1e-9999"},
        {multiply, "1e5000", "1e5000", nullptr},
        {multiply, "0", "1e-9999", "0"},
        {divide, "1e-9999", "2", nullptr},
        {divide, "3e-9999", "2", "1.5e-9999"},
        {divide, "1e9999", "0.1", nullptr},
        {divide, "0", "7", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " op " + std::to_string(c.op) + " " + c.b);
        Decimal out = d("42");
        const bool ok = c.op == add        ? DecimalArithmetic::add(d(c.a), d(c.b), out)
                        : c.op == subtract ? DecimalArithmetic::subtract(d(c.a), d(c.b), out)
                        : c.op == multiply ? DecimalArithmetic::multiply(d(c.a), d(c.b), out)
                                           : DecimalArithmetic::divide(d(c.a), d(c.b), out);
        ASSERT_EQ(c.result != nullptr, ok);
        if (ok) {
            EXPECT_BYTES(num(c.result), out.bcd());
        }
    }
}

// same() is equality digit for digit, where Decimal's comparison window is wider.
TEST(DecimalArithmetic, SameAndIntegerValue) {
    EXPECT_TRUE(DecimalArithmetic::same(d("1.5"), d("1.5")));
    EXPECT_TRUE(DecimalArithmetic::same(d("0"), d("-0")));
    EXPECT_FALSE(DecimalArithmetic::same(d("1"), d("9.(9*57)e-1")));
    EXPECT_FALSE(DecimalArithmetic::same(d("1"), d("-1")));
    EXPECT_FALSE(DecimalArithmetic::same(d("1e5"), d("1e-5")));

    struct Case {
        const char* value;
        bool integer;
        long long n;  // with the cap 1000
    } cases[] = {
        {"0", true, 0},       {"7", true, 7},         {"1.2e2", true, 120},
        {"-3", true, -3},     {"2.5", false, 0},      {"1e-3", false, 0},
        {"1001", true, 1001}, {"1e57", true, 1001},   {"9.(9*57)e57", true, 1001},
        {"1.(0*56)1e57", true, 1001}, {"1.(0*56)1e56", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        long long n = -1;
        ASSERT_EQ(c.integer, DecimalArithmetic::integer_value(d(c.value), 1000, n));
        if (c.integer) {
            EXPECT_EQ(c.n, n);
        }
    }
}

}  // namespace
