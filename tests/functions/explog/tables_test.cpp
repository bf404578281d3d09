// tables_test.cpp -- the generated tables of the exponential and logarithmic functions: the
// ln step table, the Stirling coefficients and the series of the accuracy zones, against values
// worked out independently.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "functions/explog/explog_tables.h"
#include "functions/functions_tables.h"
#include "tests/functions/explog/reference.h"
#include "tests/support/number_text.h"

namespace {

// The 64 digits of a row of the ln step table, first fraction digit first.
std::string row_digits(int k) {
    std::string s;
    for (int i = 0; i < 32; ++i) {
        const unsigned b = ln_step_table[k][i];
        s += static_cast<char>('0' + (b >> 4));
        s += static_cast<char>('0' + (b & 15));
    }
    return s;
}

// The row as a decimal value 0.d1d2...d64.
DecimalText row_value(int k) { return parse_decimal("0." + row_digits(k)); }

const ReferenceCase& reference(const std::string& function, int k) {
    for (const ReferenceCase& c : reference_cases())
        if (c.function == function && c.arguments.size() == 1 && c.arguments[0] == std::to_string(k))
            return c;
    throw std::runtime_error("no reference value for " + function + " " + std::to_string(k));
}

// p / q (q > 0) rounded half up to 58 significant digits, by long division.
BcdNumber fraction_rounded(std::int64_t p, std::int64_t q) {
    const bool negative = p < 0;
    std::int64_t rem = negative ? -p : p;
    int exponent = 0;
    while (rem >= q * 10) q *= 10, ++exponent;  // p / q < 10
    while (rem < q) rem *= 10, --exponent;      // p / q >= 1
    std::string digits;
    for (int i = 0; i < 59; ++i) {
        digits += static_cast<char>('0' + rem / q);
        rem = (rem % q) * 10;
    }
    const bool up = digits.back() >= '5';
    digits.pop_back();
    for (int i = 57; up && i >= 0; --i) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            break;
        }
    }
    return num((negative ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "e" +
               std::to_string(exponent));
}

TEST(LnStepTable, FirstRowsBeginWithTheLogarithmsOfTwoAndOnePointOne) {
    EXPECT_EQ(row_digits(0).substr(0, 10), "6931471805");  // ln 2
    EXPECT_EQ(row_digits(1).substr(0, 10), "0953101798");  // ln 1.1
    EXPECT_EQ(row_digits(2).substr(0, 10), "0099503308");  // ln 1.01
}

TEST(LnStepTable, RowsFrom32AreExactPowersOfTen) {
    for (int k = 32; k <= 64; ++k) {
        std::string expected(64, '0');
        expected[static_cast<std::size_t>(k - 1)] = '1';  // a single 1 at fraction place k
        EXPECT_EQ(row_digits(k), expected) << "row " << k;
    }
}

TEST(LnStepTable, EveryRowIsTheLogarithmRoundedAtThe64thDigit) {
    for (int k = 0; k <= 64; ++k) {
        const long double error = difference_in_units(row_value(k), reference("ln_step", k).value, -64);
        if (k < 32) {
            EXPECT_LE(error, 0.5L + 1e-6L) << "row " << k;  // rounded to nearest
        } else {
            // 10^-k in place of ln(1 + 10^-k), which differs by about 10^-2k / 2.
            EXPECT_LE(error, 0.5L) << "row " << k;
        }
    }
}

TEST(StirlingCoefficients, FirstCoefficientsAreTheirFractions) {
    EXPECT_BYTES(fraction_rounded(1, 12), stirling_coefficients[0]);
    EXPECT_BYTES(fraction_rounded(-1, 360), stirling_coefficients[1]);
    EXPECT_BYTES(fraction_rounded(1, 1260), stirling_coefficients[2]);
    EXPECT_BYTES(fraction_rounded(-1, 1680), stirling_coefficients[3]);
    EXPECT_BYTES(fraction_rounded(1, 1188), stirling_coefficients[4]);
}

TEST(StirlingCoefficients, LastTermReadIsB56Over56Times55) {
    EXPECT_BYTES(num("-9.252847176120416307230242348347622779519331243469174503657e26"),
                 stirling_coefficients[27]);
}

TEST(StirlingCoefficients, EveryCoefficientIsRoundedTo58Digits) {
    for (int k = 0; k < 39; ++k) {
        const BcdNumber& c = stirling_coefficients[k];
        ASSERT_TRUE(valid_record(c)) << "c" << k << " = " << show(c);
        EXPECT_EQ(c.flags & (BCD_FLAG_OVERFLOW | BCD_FLAG_ERROR), 0) << "c" << k;
        EXPECT_EQ((c.flags & BCD_FLAG_SIGN) != 0, k % 2 == 1) << "c" << k;  // signs alternate
        const DecimalText& ref = reference("stirling", k).value;
        EXPECT_LE(difference_in_units(decimal_of(c), ref, ref.exponent - 57), 0.5L + 1e-6L)
            << "c" << k << " = " << show(c);
    }
}

// The series of the accuracy zones: 1/(2k+1)! for sinh, (-1)^k (2k-1)!! / ((2k)!! (2k+1)) for
// asinh, each the exact fraction rounded half up (as far as the fractions fit 64 bits).
TEST(ZoneSeries, FirstCoefficientsAreTheirFractions) {
    std::int64_t factorial = 1;
    for (int k = 0; k <= 9; ++k) {
        if (k > 0) factorial *= (2 * k) * (2 * k + 1);
        EXPECT_BYTES(fraction_rounded(1, factorial), sinh_coefficients[k]) << "1/" << 2 * k + 1 << "!";
    }
    std::int64_t p = 1, q = 1;  // (2k-1)!! and (2k)!!
    for (int k = 0; k <= 10; ++k) {
        if (k > 0) p *= 2 * k - 1, q *= 2 * k;
        EXPECT_BYTES(fraction_rounded(k % 2 ? -p : p, q * (2 * k + 1)), asinh_coefficients[k]) << "k = " << k;
    }
}

// Term limits: entry n is the largest argument for which n terms suffice, so the entries grow
// with n; the last one read must reach the largest argument of the zone, or the series would
// be cut short there: z = x^2 < 0.09 (sinh, |x| < 0.3), z < 0.25 (asinh, |y| < 0.5), z < 0.01
// (atanh and acot, |y| < 0.1), |t| < 0.1 (lgamma about 1 and 2).
TEST(ZoneSeries, TermLimitsGrowAndReachTheZones) {
    struct Limits {
        const char* name;
        const BcdNumber* rows;
        int count;
        const char* zone;
    };
    const Limits tables[] = {
        {"sinh", sinh_term_limits, 20, "9e-2"},
        {"asinh", asinh_term_limits, 100, "2.5e-1"},
        {"atanh", odd_reciprocal_term_limits, 31, "1e-2"},
        {"lgamma about 1", lgamma_one_term_limits, 59, "1e-1"},
        {"lgamma about 2", lgamma_two_term_limits, 59, "1e-1"},
    };
    for (const Limits& t : tables) {
        for (int n = 3; n < t.count; ++n)
            EXPECT_LT(bcd_cmp(&t.rows[n - 1], &t.rows[n]), 0) << t.name << " entry " << n;
        const BcdNumber zone = num(t.zone);
        EXPECT_GE(bcd_cmp(&t.rows[t.count - 1], &zone), 0) << t.name << ": " << show(t.rows[t.count - 1]);
    }
}

}  // namespace
