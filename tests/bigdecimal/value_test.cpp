// value_test.cpp -- BigDecimal as a user meets it: strict text, the two text forms, the
// preferred exponents, the documented values without a finite result, roundings, the default
// context of the operators, comparison and hashing by value, integers.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "bigdecimal/bigdecimal.h"

namespace {

// Shorthand for the text constructor, which throws std::invalid_argument on anything that is not a
// number; the refusal tests below depend on that.
BigDecimal big(const char* text) { return BigDecimal(std::string_view(text)); }

TEST(BigDecimalText, ReadsOnlyWordsThatAreWhollyANumber) {
    // A digit on one side of the point is enough, so "1." and ".5" are read, while "." alone is
    // refused below.
    for (const char* good : {"0", "-0", "+1", "1.", ".5", "-.5", "1.50", "1e5", "1E+05", "1e-5", "007.100"}) {
        EXPECT_NO_THROW(big(good)) << good;
        EXPECT_TRUE(BigDecimal::parse(good).has_value()) << good;
    }
    for (const char* bad : {"", ".", "+", "e5", "1e", "1e+", "1.2.3", "--1", "1x", " 1", "1 ", "1,5", "Inf",
                            "NaN", "1_000", "0x10", "1e5.5"}) {
        // The two ways in must agree on each word: the constructor throws where parse returns an
        // empty optional.
        EXPECT_THROW(big(bad), std::invalid_argument) << '"' << bad << '"';
        EXPECT_FALSE(BigDecimal::parse(bad).has_value()) << '"' << bad << '"';
    }
    // Exponents up to 999999999999999999 in magnitude; the written exponent and the last digit's.
    EXPECT_NO_THROW(big("1E+999999999999999999"));
    // 10^18, one past the largest exponent.
    EXPECT_THROW(big("1E+1000000000000000000"), std::invalid_argument);
    // Too large for a 64-bit integer, so reading the exponent must not wrap round into the
    // accepted range.
    EXPECT_THROW(big("1E+99999999999999999999999999"), std::invalid_argument);
    // The written exponent is within the limit, but the last digit stands one place lower, at
    // -10^18, which is not.
    EXPECT_THROW(big("0.1E-999999999999999999"), std::invalid_argument);
}

// A positive exponent, or a leading digit below the sixth decimal place, brings in the E: 1234E-10
// has its first digit at 10^-7 and prints as 1.234E-7, while 0.000001234 starts at 10^-6 and stays
// plain. The fixed form writes out all zeros, and a zero loses its minus sign in both.
TEST(BigDecimalText, ScientificAndFixedFormsKeepEveryDigit) {
    struct Case {
        const char* in;
        const char* scientific;
        const char* fixed;
    } cases[] = {
        {"1.50", "1.50", "1.50"},
        {"-1E+3", "-1E+3", "-1000"},
        {"1234E-10", "1.234E-7", "0.0000001234"},
        {"0.000001234", "0.000001234", "0.000001234"},
        {"123.456E+1", "1234.56", "1234.56"},
        {"0E-8", "0E-8", "0.00000000"},
        {"-0.00", "0.00", "0.00"},
        {"0E+3", "0E+3", "0"},
        {"12345678901234567890123456789", "12345678901234567890123456789", "12345678901234567890123456789"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_string(big(c.in)), c.scientific) << c.in;
        EXPECT_EQ(to_fixed_string(big(c.in)), c.fixed) << c.in;
    }
    std::ostringstream out;
    out << big("2.5E-20");
    EXPECT_EQ(out.str(), "2.5E-20");
    const std::string digits(100000, '7');
    EXPECT_EQ(to_string(big(digits.c_str())), digits);
}

// Sums take the smaller exponent, products add them and quotients subtract them: 1.50 times 2 is
// 3.00. A quotient goes lower only when its digits need it, as 1 / 8 = 0.125 does. A root halves
// the exponent, rounding down, so 0E-7 gives exponent -4 and prints as 0.0000.
TEST(BigDecimalOperations, ExactResultsKeepTheirPreferredExponents) {
    // One context serves all the rows, so its flags gather over the whole table and are checked
    // once at the end.
    BigContext ctx(10);
    struct Case {
        BigDecimal result;
        const char* text;
    } cases[] = {
        {add(big("1.0"), big("2.00"), ctx), "3.00"},
        {subtract(big("1.50"), big("1.5"), ctx), "0.00"},
        {multiply(big("1.50"), big("2"), ctx), "3.00"},
        {divide(big("6"), big("2"), ctx), "3"},
        {divide(big("1"), big("8"), ctx), "0.125"},
        {divide(big("1.00"), big("4"), ctx), "0.25"},
        {divide(big("1E+5"), big("1"), ctx), "1E+5"},
        {sqrt(big("1.00"), ctx), "1.0"},
        {sqrt(big("100"), ctx), "10"},
        {sqrt(big("0E-7"), ctx), "0.0000"},
        {fma(big("2"), big("3"), big("0.5"), ctx), "6.5"},
        {round_to_integer(big("2.000"), ctx), "2"},
        {quantize(big("1.2"), -3, ctx), "1.200"},
    };
    for (const Case& c : cases) EXPECT_EQ(to_string(c.result), c.text);
    EXPECT_EQ(ctx.flags(), BigContext::rounded) << "only round_to_integer dropped (zero) digits";
}

TEST(BigDecimalOperations, ResultsWithoutAFiniteValueAreDocumented) {
    struct Case {
        // Lambdas without captures convert to this pointer, so a row holds an operation that runs
        // later, in a new context of its own, rather than a finished result.
        BigDecimal (*operation)(BigContext&);
        const char* text;
        unsigned flags;
    } cases[] = {
        {[](BigContext& c) { return multiply(big("9E+999999999"), big("10"), c); }, "9.99E+999999999",
         BigContext::overflow | BigContext::inexact | BigContext::rounded},
        {[](BigContext& c) { return multiply(big("-9E+999999999"), big("10"), c); }, "-9.99E+999999999",
         BigContext::overflow | BigContext::inexact | BigContext::rounded},
        {[](BigContext& c) { return divide(big("-2"), big("0E+5"), c); }, "-9.99E+999999999",
         BigContext::division_by_zero},
        {[](BigContext& c) { return divide(big("0"), big("0"), c); }, "0", BigContext::invalid_operation},
        {[](BigContext& c) { return sqrt(big("-1E-5"), c); }, "0", BigContext::invalid_operation},
        {[](BigContext& c) { return quantize(big("12345"), -2, c); }, "0", BigContext::invalid_operation},
        {[](BigContext& c) { return quantize(big("1"), BigContext::emax + 1, c); }, "0",
         BigContext::invalid_operation},
        {[](BigContext& c) { return pow(big("0"), -2, c); }, "9.99E+999999999", BigContext::division_by_zero},
        // Below the subnormal range: rounded to a multiple of 10^etiny, here zero.
        {[](BigContext& c) { return multiply(big("1E-999999999"), big("1E-30"), c); }, "0E-1000000001",
         BigContext::underflow | BigContext::inexact | BigContext::rounded},
        {[](BigContext& c) { return add(big("1E-999999999"), big("-0.99E-999999999"), c); }, "1E-1000000001", 0},
    };
    for (const Case& c : cases) {
        // Precision 3 explains the texts: the largest finite value is 9.99E+999999999, and the
        // smallest exponent is two below -999999999, hence 0E-1000000001. Quantizing 12345 to two
        // decimals would need seven digits, so it is invalid.
        BigContext ctx(3);
        EXPECT_EQ(to_string(c.operation(ctx)), c.text);
        // The flags are compared as a whole, so a flag raised without need fails as much as a
        // missing one. The last row is tiny but exact, and raises none.
        EXPECT_EQ(ctx.flags(), c.flags) << c.text;
    }
}

// Products rounded to far fewer digits than they have come from their high columns unless the
// digits just below the rounding digit are all zeros or all nines: these shapes take the other
// path, and both must give the exact product rounded (here: the product at a precision that
// holds it, rounded by plus).
TEST(BigDecimalOperations, ProductsNearTheRoundingDigitEqualTheExactProductRounded) {
    const std::string ones(100, '1'), nines(100, '9');
    const std::string power = "1" + std::string(99, '0');  // 10^99
    const std::string cases[][2] = {
        {power + "1", power + "1"},    // (10^100 + 1)^2: zeros below the rounding digit
        {nines, nines},                // (10^100 - 1)^2: nines below it
        {"5" + std::string(99, '0'), "2" + std::string(98, '0') + "1"},  // a tie, then a little
        {"5" + std::string(99, '0'), "2" + std::string(99, '0')},        // exactly 10^199
        {ones, nines},
        {"3" + std::string(150, '3'), "3" + std::string(150, '3')},
    };
    for (const auto& c : cases) {
        for (BigRounding rounding : {BigRounding::half_even, BigRounding::half_up, BigRounding::down,
                                     BigRounding::ceiling, BigRounding::floor}) {
            // (10^100 + 1)^2 is 10^200 + 2 * 10^100 + 1. At 20 digits the part dropped starts with
            // a long run of zeros yet is not zero, so the result must still count as inexact and
            // be rounded up in magnitude by floor.
            for (std::int64_t precision : {20, 60, 99, 101}) {
                // The longest product here has 302 digits, so a precision of 1000 holds each one
                // exactly. The separate context again sees only the final rounding, and its flags
                // can be compared with those of ctx.
                BigContext ctx(precision, rounding), exact(1000, rounding), again(precision, rounding);
                // A negative product separates the directed modes: ceiling cuts it off as down
                // does, while floor moves it away from zero.
                const BigDecimal x(c[0]), y = copy_negate(BigDecimal(c[1]));
                const BigDecimal product = multiply(x, y, ctx);
                const BigDecimal expected = plus(multiply(x, y, exact), again);
                EXPECT_EQ(to_string(product), to_string(expected)) << c[0] << " * " << c[1] << " at " << precision;
                EXPECT_EQ(ctx.flags(), again.flags());
            }
        }
    }
}

TEST(BigDecimalOperations, EachRoundingModeAtTiesAndAwayFromThem) {
    struct Case {
        const char* value;
        const char* half_even;
        const char* half_up;
        const char* down;
        const char* ceiling;
        const char* floor;
    } cases[] = {
        {"1.235", "1.24", "1.24", "1.23", "1.24", "1.23"},
        {"1.225", "1.22", "1.23", "1.22", "1.23", "1.22"},
        {"-1.225", "-1.22", "-1.23", "-1.22", "-1.22", "-1.23"},
        {"1.2250000000001", "1.23", "1.23", "1.22", "1.23", "1.22"},
        {"9.995", "10.0", "10.0", "9.99", "10.0", "9.99"},
        {"-9.9951", "-10.0", "-10.0", "-9.99", "-9.99", "-10.0"},
    };
    const BigRounding modes[] = {BigRounding::half_even, BigRounding::half_up, BigRounding::down,
                                 BigRounding::ceiling, BigRounding::floor};
    for (const Case& c : cases) {
        // The order must be that of modes, since m indexes both arrays.
        const char* expected[] = {c.half_even, c.half_up, c.down, c.ceiling, c.floor};
        for (int m = 0; m < 5; ++m) {
            BigContext ctx(3, modes[m]);
            EXPECT_EQ(to_string(plus(big(c.value), ctx)), expected[m]) << c.value << " mode " << m;
            // Each value has a nonzero digit beyond the third, so the result is inexact in every
            // mode, also where it is only cut off.
            EXPECT_TRUE(ctx.test(BigContext::inexact));
        }
    }
}

TEST(BigDecimalContext, OperatorsUseTheThreadsDefaultContext) {
    // This is a copy, so the later comparisons of flags are against the state at the start and not
    // against the live context.
    const BigContext before = default_big_context();
    EXPECT_EQ(before.precision(), 58);
    EXPECT_EQ(before.rounding(), BigRounding::half_even);
    {
        // Replaces the default context until the end of the block; the checks after the block
        // confirm that the former one is back.
        BigLocalContext local(BigContext(5, BigRounding::down));
        EXPECT_EQ(to_string(BigDecimal(2) / BigDecimal(3)), "0.66666");
        EXPECT_TRUE(local.context().test(BigContext::inexact));
        BigDecimal x = big("1.23456789");
        x += BigDecimal(1);
        // The exact sum 2.23456789 is cut to five digits; under the usual half_even it would be
        // 2.2346, so this shows that the local rounding is in force too.
        EXPECT_EQ(to_string(x), "2.2345");
        // Unary minus rounds to the context like the other operators, and does not merely flip the
        // sign.
        EXPECT_EQ(to_string(-big("1.23456789")), "-1.2345");
        // The thread's default in another thread is its own.
        std::thread([] { EXPECT_EQ(default_big_context().precision(), 58); }).join();
    }
    EXPECT_EQ(default_big_context().precision(), 58);
    // The inexact results inside the block raised their flags in the local context, so none may
    // have reached the restored one.
    EXPECT_EQ(default_big_context().flags(), before.flags());
    // An explicit context leaves the default one alone.
    BigContext ctx(4);
    divide(BigDecimal(1), BigDecimal(3), ctx);
    EXPECT_TRUE(ctx.test(BigContext::inexact));
    EXPECT_EQ(default_big_context().flags(), before.flags());
}

TEST(BigDecimalContext, RefusesPrecisionsAndRoundingsOutOfRange) {
    EXPECT_THROW(BigContext(0), std::invalid_argument);
    EXPECT_THROW(BigContext(BigContext::max_precision + 1), std::invalid_argument);
    EXPECT_THROW(BigContext(5, static_cast<BigRounding>(9)), std::invalid_argument);
    BigContext ctx(7);
    EXPECT_THROW(ctx.set_precision(-3), std::invalid_argument);
    // A refused precision must leave the context as it was.
    EXPECT_EQ(ctx.precision(), 7);
    // etiny lies precision - 1 below emin, the exponent of the last digit of the smallest normal
    // number: 6 lower for 7 digits.
    EXPECT_EQ(ctx.etiny(), BigContext::emin - 6);
    // Raises a flag first so that clear_flags has something to clear.
    ctx.raise(BigContext::inexact);
    ctx.clear_flags();
    EXPECT_EQ(ctx.flags(), 0u);
}

TEST(BigDecimalCompare, ByValueWithHashesToMatch) {
    const char* equal_groups[][5] = {
        {"1", "1.0", "1.000", "10E-1", "0.1E1"},
        {"0", "0E+5", "-0.00", "0E-1000", "-0"},
        {"-123.4", "-1234E-1", "-123.40", "-0.1234E3", "-123.4000"},
    };
    for (const auto& group : equal_groups) {
        // Each member is compared with every member of its group, itself included and in both
        // orders.
        for (const char* a : group) {
            for (const char* b : group) {
                EXPECT_TRUE(big(a) == big(b)) << a << " == " << b;
                // Equal values must hash alike or an unordered_set would keep both. One side uses
                // the member and the other std::hash, so the two must agree as well.
                EXPECT_EQ(big(a).hash(), std::hash<BigDecimal>{}(big(b))) << a << " " << b;
            }
        }
    }
    // The list mixes neighbours that differ only in a far digit with others whose exponents lie
    // about a billion apart, such as 10 and 9.9E+999999999.
    const char* ascending[] = {"-1E+10", "-2", "-1.99999999999999999999999", "-1E-999999999", "0",
                               "1E-1000000000", "0.999999999999999999999", "1", "1.0000000000000000000001",
                               "10", "9.9E+999999999"};
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_LT(big(ascending[i]), big(ascending[i + 1])) << ascending[i];
        EXPECT_GT(big(ascending[i + 1]), big(ascending[i]));
        // The result must be exactly -1, not just any negative number.
        EXPECT_EQ(compare(big(ascending[i]), big(ascending[i + 1])), -1);
    }
    std::unordered_set<BigDecimal> set{big("1.0"), big("1"), big("2")};
    // 1.0 and 1 are the same key, so two elements remain.
    EXPECT_EQ(set.size(), 2u);
}

TEST(BigDecimalIntegers, ConvertExactlyBothWays) {
    // The magnitude 2^63 does not fit in int64_t, so the conversion cannot simply negate the
    // argument in that type.
    EXPECT_EQ(to_string(BigDecimal(INT64_MIN)), "-9223372036854775808");
    EXPECT_EQ(to_string(BigDecimal(UINT64_MAX)), "18446744073709551615");
    EXPECT_EQ(to_string(BigDecimal(-7)), "-7");
    EXPECT_EQ(BigDecimal(INT64_MIN).to_int64(), INT64_MIN);
    EXPECT_EQ(big("1.5E+1").to_int64(), 15);
    // A negative exponent does not rule out an integer: the two digits below the point are zeros.
    EXPECT_EQ(big("-100E-2").to_int64(), -1);
    EXPECT_EQ(big("0E+999").to_int64(), 0);
    EXPECT_FALSE(big("1.5").to_int64().has_value());
    // 2^63 is one more than INT64_MAX and must give an empty optional, not a wrapped value.
    EXPECT_FALSE(big("9223372036854775808").to_int64().has_value());
    EXPECT_FALSE(big("1E+19").to_int64().has_value());
    EXPECT_TRUE(big("1E+3").is_integer());
    EXPECT_TRUE(big("1.000").is_integer());
    EXPECT_FALSE(big("1.001").is_integer());
}

TEST(BigDecimalPower, IntegerPowersAreCorrectlyRounded) {
    BigContext ctx(20);
    EXPECT_EQ(to_string(pow(big("2"), 64, ctx)), "18446744073709551616");
    EXPECT_EQ(to_string(pow(big("-1.5"), 3, ctx)), "-3.375");
    EXPECT_EQ(to_string(pow(big("2"), -3, ctx)), "0.125");
    EXPECT_EQ(to_string(pow(big("7"), 0, ctx)), "1");
    // This has to come before 3^100, because flags stay set once raised. 2^64 has exactly 20
    // digits, so everything up to here fits without rounding.
    EXPECT_EQ(ctx.flags(), 0u);
    // 3^100 = 515377520732011331036461129765621272702107522001 (48 digits), rounded to 20.
    EXPECT_EQ(to_string(pow(big("3"), 100, ctx)), "5.1537752073201133104E+47");
    EXPECT_TRUE(ctx.test(BigContext::inexact));
    // 1/3^1000 rounded down and up (the values Python's decimal divides out of 3**1000).
    BigContext down(20, BigRounding::down), up(20, BigRounding::ceiling);
    // The true value lies between the two results, so they must differ by one unit in the
    // twentieth digit: ...047 and ...048.
    const BigDecimal low = pow(big("3"), -1000, down), high = pow(big("3"), -1000, up);
    EXPECT_EQ(to_string(low), "7.5638913231040998047E-478");
    EXPECT_EQ(to_string(high), "7.5638913231040998048E-478");
}

TEST(BigDecimalLongOperands, RootAndQuotientAtManyDigits) {
    // sqrt 2 to 20,000 digits: r^2 < 2 < (r + 1 unit)^2, exactly.
    BigContext ctx(20000);
    const BigDecimal r = sqrt(BigDecimal(2), ctx);
    EXPECT_EQ(r.digits(), 20000);
    // The square of a 20,000-digit number has at most 40,000 digits, so neither product is rounded
    // and the comparisons with 2 are exact.
    BigContext exact(40001);
    // One unit in the last place of r, which has one digit before the point and 19,999 after it.
    const BigDecimal unit = big("1E-19999");
    EXPECT_LT(multiply(r, r, exact), BigDecimal(2));
    const BigDecimal next = add(r, unit, exact);
    EXPECT_GT(multiply(next, next, exact), BigDecimal(2));
    // 1/7 repeats 142857.
    const std::string seventh = to_string(divide(BigDecimal(1), BigDecimal(7), ctx));
    // The text is "0." followed by 20,000 digits.
    ASSERT_EQ(seventh.size(), 20002u);
    // Starts after "0." and checks 3333 whole groups of six. The last two digits are left out,
    // since the final one may have been changed by rounding.
    for (std::size_t i = 2; i + 6 < seventh.size(); i += 6) ASSERT_EQ(seventh.substr(i, 6), "142857") << i;
}

}  // namespace
