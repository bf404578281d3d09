// Polynomials written as expressions: their coefficient form, the faults with their columns,
// the bounds on order, work and nesting, and hostile text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rootfinder/polynomial/polynomial_expression.h"
#include "tests/support/number_text.h"

namespace {

// "1 -3 0 10" or, for complex coefficients, "1 2|-1 0|1" (re|im), highest power first.
void expect_coefficients(const std::string& expected, const PolynomialExpression& p) {
    // The first word is the leading coefficient, so position k in the text is position k in p.re
    // and p.im.
    std::istringstream words(expected);
    std::vector<std::string> re, im;
    for (std::string w; words >> w;) {
        // A word without a bar is real: find gives npos, substr then takes the whole word, and the
        // imaginary part is set to "0". "3" becomes 3 and 0, "2|-1" becomes 2 and -1.
        const std::size_t bar = w.find('|');
        re.push_back(w.substr(0, bar));
        im.push_back(bar == std::string::npos ? "0" : w.substr(bar + 1));
    }
    // The two size checks guard the indexing in the loop below. A fatal failure leaves only this
    // helper, so the calling test goes on to its next line. The imaginary parts must be as many as
    // the real ones even for a real polynomial.
    ASSERT_EQ(re.size(), p.re.size());
    ASSERT_EQ(re.size(), p.im.size());
    // Zero coefficients count towards the order: "1 1 0 0" has four words and so order 3.
    EXPECT_EQ(static_cast<int>(re.size()) - 1, p.order);
    for (std::size_t k = 0; k < re.size(); ++k) {
        // The index counts from the highest power, so coefficient 0 in a failure trace is the
        // leading one.
        SCOPED_TRACE("coefficient " + std::to_string(k));
        // The bytes of the decimal representation are compared, with no tolerance: a difference in
        // the last digit fails the test.
        EXPECT_BYTES(num(re[k]), p.re[k].bcd());
        EXPECT_BYTES(num(im[k]), p.im[k].bcd());
    }
}

TEST(PolynomialExpression, CoefficientForms) {
    // The complex flag describes the expanded result, not the text: i*i*x holds an i but comes out
    // as -1 0 and is expected to be real. A text with an i in it is therefore no reason to put
    // true in a new row.
    struct Case {
        const char* text;
        const char* coefficients;
        bool complex;
    } cases[] = {
        {"x^3-6*x^2+11*x-6", "1 -6 11 -6", false},
        {"3x^2", "3 0 0", false},
        {"2(x+1)", "2 2", false},
        {"(x-1)(x+2)", "1 1 -2", false},
        {"(x-1)^5*(x+2)", "1 -3 0 10 -15 9 -2", false},
        {"(x^2+1)^5", "1 0 5 0 10 0 10 0 5 0 1", false},
        {"((x+1)^2)^3", "1 6 15 20 15 6 1", false},
        {"x^2^2 + 2^3^2 x", "1 0 0 512 0", false},  // powers to the right: x^4, 2^9
        {"x^(1+1) - x^2.0 + x^1e1", "1 0 0 0 0 0 0 0 0 0 0", false},
        {"-x^2 + 1", "-1 0 1", false},  // -(x^2)
        {"- - x + +1 - -2", "1 3", false},
        {"2*-x", "-2 0", false},
        {"x^2x", "1 0 0 0", false},
        {"  x ^ 2\t-\t1   # a comment x^9", "1 0 -1", false},
        {"1.5e-3x + .5 - 2.", "1.5e-3 -1.5", false},
        // Numbers as Decimal::scan reads them: the range by value, 58 digits kept (truncated).
        {"000123e-2 x + 99.9e9997", "1.23 9.99e9998", false},
        {"0.001e-9996x + 1e0000000000000000000002", "1e-9999 100", false},
        {"1234567890123456789012345678901234567890123456789012345678999 x",
         "1.234567890123456789012345678901234567890123456789012345678e60 0", false},
        {"x^2 - x^2 + x", "1 0", false},  // the leading term cancels
        {"x^3 + x^2", "1 1 0 0", false},  // zero roots kept as zero coefficients
        {"(x+1)^2 - x^2", "2 1", false},
        {"z^2 + 1", "1 0 1", false},
        {"x/2 + 3/4", "0.5 0.75", false},
        {"(x-1)/4", "0.25 -0.25", false},
        {"2i x", "0|2 0", true},
        {"(x+i)^2", "1 0|2 -1", true},
        {"(x-i)(x+i)", "1 0 1", false},  // complex factors, real product
        {"i*i*x", "-1 0", false},
        {"3I z - 1", "0|3 -1", true},
        {"x/(1+i)", "0.5|-0.5 0", true},
        {"x/2i", "0|0.5 0", true},  // (x/2) i, read from the left
        {"(1+2i)x^2 + (3-4i)", "1|2 0 3|-4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ExpressionReading r = read_polynomial_expression(c.text);
        // The polynomial is looked at only after a successful reading. A failure here ends the
        // whole test, so the rows after it are not tried.
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(c.complex, r.polynomial.complex);
        expect_coefficients(c.coefficients, r.polynomial);
    }
}

// Division by a number is kept as a common denominator until the end: each coefficient is the
// exact one divided once (the engine's quotient truncates), not a product or sum of rounded
// thirds.  The digits are Python's decimal at 58 digits, rounding down.
TEST(PolynomialExpression, RationalCoefficientsRoundedOnce) {
    // The form 3.(3*57)e-1 is short for a 3 and 57 more after the point, 58 digits in all.
    // Truncation shows in the row with 2/3, whose last digit stays 6 where rounding to nearest
    // would give 7.
    struct Case {
        const char* text;
        const char* coefficients;
    } cases[] = {
        {"x/3 + 1/3", "3.(3*57)e-1 3.(3*57)e-1"},
        // 1/243 x^5
        {"(x/3)^5", "4.115226337448559670781893004115226337448559670781893004115e-3 0 0 0 0 0"},
        // 10/21 x - 2/3
        {"x/3 + x/7 - 2/3",
         "4.761904761904761904761904761904761904761904761904761904761e-1 -6.(6*57)e-1"},
        // the thirds cancel exactly
        {"(x+1/3)^2 - 2x/3 - 1/9 + x", "1 1 0"},
        {"(x^2 - 1/3)(x^2 + 1/3) - x^4 + x", "1 -1.(1*57)e-1"},
    };
    // The cancelling row is the sharpest check. With two truncated digits, 0.33 squared gives 0.10
    // while 1/9 gives 0.11, so early division would leave a constant term where exactly 0 is
    // expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ExpressionReading r = read_polynomial_expression(c.text);
        ASSERT_TRUE(r.ok) << r.message;
        expect_coefficients(c.coefficients, r.polynomial);
    }
}

TEST(PolynomialExpression, FaultsNameTheirColumn) {
    // Columns count from 1, and a missing item at the end is reported one past the last character:
    // "x^2 + 3x^" has 9 characters and gives 10. Column 0 marks a fault of the expression as a
    // whole, whose message has no column prefix. Faults of order, division or coefficient range
    // point at the operator, those about the kind of exponent at the exponent itself.
    struct Case {
        const char* text;
        int column;
        const char* message;
    } cases[] = {
        {"x^2 + 3x^", 10, "column 10: expected a number, x, i or '(' after '^', found the end of "
                          "the expression"},
        {"x^)", 3, "column 3: expected a number, x, i or '(' after '^', found ')'"},
        {"z^2 + *z", 7, "column 7: expected a number, z, i or '(' after '+', found '*'"},
        {"(x+1", 5, "column 5: expected ')' for the '(' at column 1, found the end of the "
                    "expression"},
        {"(x+1))", 6, "column 6: ')' without a matching '('"},
        {"x^2 3", 5, "column 5: expected an operator before the number \"3\""},
        {"(x-1)2", 6, "column 6: expected an operator before the number \"2\""},
        {"x + z", 5, "column 5: 'z' in an expression in x: use one variable"},
        {"x + y", 5, "column 5: unexpected character \"y\""},
        {"1.2.3x", 1, "column 1: malformed number \"1.2.3\""},
        {"x + 2e", 5, "column 5: malformed number \"2e\""},
        {"x + .", 5, "column 5: malformed number \".\""},
        {"x + 1e10000", 5, "column 5: number out of range \"1e10000\" (its exponent must lie within "
                           "-9999 to +9999)"},
        {"x + 0.001e-9997", 5, "column 5: number out of range \"0.001e-9997\" (its exponent must "
                               "lie within -9999 to +9999)"},
        {"x/(x+1)", 2, "column 2: cannot divide by an expression in x"},
        {"x/0", 2, "column 2: division by zero"},
        {"x/(1-1)", 2, "column 2: division by zero"},
        {"x^x", 3, "column 3: the exponent cannot contain x"},
        {"x^-1", 3, "column 3: the exponent must be a non-negative integer"},
        {"x^2.5", 3, "column 3: the exponent must be a non-negative integer"},
        {"x^(1/3)", 3, "column 3: the exponent must be a non-negative integer"},
        {"x^i", 3, "column 3: the exponent must be a non-negative integer"},
        {"(x+1)^100000", 6, "column 6: the order would be 100000, above the maximum 10000"},
        {"x^99999999999999999999", 2, "column 2: the order would be above the maximum 10000"},
        {"x^5000 * x^5001", 8, "column 8: the order would be 10001, above the maximum 10000"},
        {"x + 2^99999999999", 7, "column 7: the exponent of a number without x must be at most "
                                 "1000000000"},
        {"(1e5000 x)^2", 11, "column 11: the power has a coefficient out of range (beyond "
                             "9.99e9999 or below 1e-9999 in magnitude)"},
        {"1e-5000 x * 1e-5000 x + x", 11, "column 11: the product has a coefficient out of range "
                                          "(beyond 9.99e9999 or below 1e-9999 in magnitude)"},
        {"1.5e-9999 x - 1.4e-9999 x + x", 13, "column 13: the difference has a coefficient out of "
                                              "range (beyond 9.99e9999 or below 1e-9999 in "
                                              "magnitude)"},
        {"x/1e9999/10", 9, "column 9: the quotient has a coefficient out of range (beyond "
                            "9.99e9999 or below 1e-9999 in magnitude)"},
        {"1e-9999 x / 2", 0, "the final division by the common denominator gives a coefficient "
                             "out of range (beyond 9.99e9999 or below 1e-9999 in magnitude)"},
        {"", 0, "the expression is empty"},
        {"  # x^2 - 1", 0, "the expression is empty"},
        {"3 + 4i", 0, "no x or z in the expression: it is not a polynomial in a variable"},
        {"x - x", 0, "the polynomial is identically zero"},
        {"0x^2", 0, "the polynomial is identically zero"},
        {"x^0 + x - x", 0, "the polynomial is a constant (order 0)"},
    };
    // Range faults concern computed values as well as written ones: 1.5e-9999 - 1.4e-9999 is
    // 1e-10000, too small although both operands are allowed, and adding x afterwards does not
    // rescue it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ExpressionReading r = read_polynomial_expression(c.text);
        ASSERT_FALSE(r.ok);
        // The column is held both as a field and inside the message, so a change to one must be
        // made to the other.
        EXPECT_EQ(c.column, r.column);
        EXPECT_EQ(c.message, r.message);
    }
}

// Bytes from the expression appear escaped and shortened in the messages.
TEST(PolynomialExpression, OffendingTextEscaped) {
    // The text is a std::string because the first row contains a zero byte: built with the length
    // 4 it keeps all of "x", the zero, "+" and "1", where a C string would end after the x. In the
    // last row the message quotes 64 bytes, the 1 and 63 points, and then gives the full length of
    // 100001.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {std::string("x\0+1", 4), "column 2: unexpected character \"\\x00\""},
        {"x + \x1b[2J", "column 5: unexpected character \"\\x1B\""},
        {"x \xe2\x88\x92 1", "column 3: unexpected character \"\\xE2\""},  // a Unicode minus
        {"x + \\", "column 5: unexpected character \"\\\\\""},
        {"x + '", "column 5: unexpected character \"'\""},
        {"x + 1" + std::string(100000, '.'),
         "column 5: malformed number \"1" + std::string(63, '.') + "...\" (100001 bytes)"},
    };
    for (const Case& c : cases) {
        const ExpressionReading r = read_polynomial_expression(c.text);
        ASSERT_FALSE(r.ok);
        EXPECT_EQ(c.message, r.message);
    }
}

TEST(PolynomialExpression, LimitsAreParameters) {
    // The order limit is inclusive: (x-1)^5*(x+2) has order 5 + 1 = 6 and is accepted, while x^7
    // is refused.
    ExpressionLimits small;
    small.max_order = 6;
    small.max_work = 1000;
    small.max_depth = 3;
    EXPECT_TRUE(read_polynomial_expression("(x-1)^5*(x+2)", small).ok);
    // Every intermediate is bounded, also one that a later term would cancel.
    const ExpressionReading high = read_polynomial_expression("x^7 - x^7 + x", small);
    EXPECT_EQ("column 2: the order would be 7, above the maximum 6", high.message);
    // Two levels of brackets stay within the limit of 3. In the next text the fourth bracket, at
    // column 4, is the one refused.
    EXPECT_TRUE(read_polynomial_expression("((x+1))^2", small).ok);
    EXPECT_EQ("column 4: nesting deeper than 3 levels",
              read_polynomial_expression("((((x))))", small).message);
    // Powers group to the right, so a chain of them nests without any brackets: the fourth '^', at
    // column 8, exceeds the limit. This fault is reported before the one about x in an exponent.
    EXPECT_EQ("column 8: nesting deeper than 3 levels",
              read_polynomial_expression("2^2^2^2^x", small).message);

    // With the order limit raised, order 100 is allowed and the work limit, still 1000, is what
    // stops the expansion.
    small.max_order = 10000;
    const ExpressionReading costly = read_polynomial_expression("(x+1)^100", small);
    EXPECT_EQ("column 6: too much work to expand: more than 1000 coefficient operations",
              costly.message);
}

// Hostile text of a megabyte: a result or a fault, at once.
TEST(PolynomialExpression, HostileText) {
    const std::size_t n = 1000000;
    EXPECT_EQ("column 101: nesting deeper than 100 levels",
              read_polynomial_expression(std::string(n, '(') + "x").message);
    // A run of signs does not count as nesting, or a million of them would exceed the 100 levels
    // that stop the brackets above.
    EXPECT_TRUE(read_polynomial_expression(std::string(n, '-') + "x").ok);
    EXPECT_TRUE(read_polynomial_expression(std::string(n, ' ') + "x").ok);
    // A million digits before the point mean an exponent of 999999, far outside the range. The
    // message still quotes only the first 64 digits.
    EXPECT_EQ("column 1: number out of range \"" + std::string(64, '1') +
                  "...\" (1000000 bytes) (its exponent must lie within -9999 to +9999)",
              read_polynomial_expression(std::string(n, '1') + "x").message);
    // A number with a million digits of exponent, all zeros, is one.
    const ExpressionReading one = read_polynomial_expression("1e" + std::string(n, '0') + "x");
    ASSERT_TRUE(one.ok);
    expect_coefficients("1 0", one.polynomial);
    std::string sum;
    // Terms joined by plus signs do not nest either: 20000 of them are read under the same default
    // limits and add up to 20000x + 1.
    for (int k = 0; k < 20000; ++k) sum += "x+";
    const ExpressionReading many = read_polynomial_expression(sum + "1");
    ASSERT_TRUE(many.ok);
    expect_coefficients("20000 1", many.polynomial);
}

// An order-3000 polynomial written out term by term, in either order, costs work linear in
// its length: a term added to a sum is charged its own coefficients and the widening, not the
// whole sum (that would be some 5.6e5 here).
TEST(PolynomialExpression, LongSumsOfTerms) {
    ExpressionLimits limits;
    // The bound lies between the linear cost and the cost of charging the whole sum for each term,
    // so a return to the latter fails the reading.
    limits.max_work = 100000;
    // Falling powers set the full width with the first term, while rising ones widen the sum at
    // each new term. Both paths must stay within the bound.
    for (const bool rising : {false, true}) {
        std::string text;
        for (int k = 0; k <= 3000; ++k) {
            // The coefficient of x^p is p + 1, so a misplaced term shows up as a wrong value.
            const int power = rising ? k : 3000 - k;
            text += (k ? " + " : "") + std::to_string(power + 1) + "x^" + std::to_string(power);
        }
        const ExpressionReading r = read_polynomial_expression(text, limits);
        ASSERT_TRUE(r.ok) << r.message;
        ASSERT_EQ(3000, r.polynomial.order);
        // Index k holds the power 3000 - k: index 1500 is x^1500 with coefficient 1501, and index
        // 3000 is the constant 1.
        EXPECT_BYTES(num("3001"), r.polynomial.re[0].bcd());
        EXPECT_BYTES(num("1501"), r.polynomial.re[1500].bcd());
        EXPECT_BYTES(num("1"), r.polynomial.re[3000].bcd());
    }
    // Complex terms likewise.
    std::string text = "x^3000";
    // The last term meets the leading x^3000 already in the sum, making it 1+3000i. Index 2999 is
    // the power 1, with imaginary part 1.
    for (int k = 1; k <= 3000; ++k) {
        text += " + " + std::to_string(k) + "i x^" + std::to_string(k);
    }
    const ExpressionReading c = read_polynomial_expression(text, limits);
    ASSERT_TRUE(c.ok) << c.message;
    EXPECT_BYTES(num("1"), c.polynomial.re[0].bcd());
    EXPECT_BYTES(num("3000"), c.polynomial.im[0].bcd());
    EXPECT_BYTES(num("1"), c.polynomial.im[2999].bcd());
}

// The binomials of (x-1)^196 have up to 58 digits: expanded by squaring, every one is exact.
// Expected: Pascal's triangle on digit strings.
TEST(PolynomialExpression, PowersExactWhereTheDigitsHold) {
    const auto add = [](const std::string& a, const std::string& b) {  // decimal strings
        std::string sum;
        int carry = 0;
        // The loop also runs while a carry is left, and a digit missing from the shorter number
        // counts as 0: 95 + 5 writes 0, 0 and then the carried 1, giving 100.
        for (std::size_t k = 0; k < a.size() || k < b.size() || carry; ++k) {
            const int d = carry + (k < a.size() ? a[a.size() - 1 - k] - '0' : 0) +
                          (k < b.size() ? b[b.size() - 1 - k] - '0' : 0);
            sum.insert(sum.begin(), static_cast<char>('0' + d % 10));
            carry = d / 10;
        }
        return sum;
    };
    const int n = 196;
    std::vector<std::string> row = {"1"};
    for (int r = 1; r <= n; ++r) {
        // Row r has r + 1 entries. The two ends keep the 1 they start with and the inner ones are
        // sums of neighbours above: 1 2 1 gives 1 3 3 1.
        std::vector<std::string> next(r + 1, "1");
        for (int k = 1; k < r; ++k) next[k] = add(row[k - 1], row[k]);
        row = next;
    }
    const ExpressionReading r = read_polynomial_expression("(x-1)^196");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(n, r.polynomial.order);
    // The middle binomial is the largest of the row, so its 58 digits show that every expected
    // value fits the digits kept, with none to spare.
    EXPECT_EQ(58u, row[n / 2].size());
    for (int k = 0; k <= n; ++k) {
        SCOPED_TRACE(k);
        // Signs alternate from the leading term, as the k-th coefficient is (-1)^k times the
        // binomial: 1, then -196.
        EXPECT_BYTES(num((k % 2 ? "-" : "") + row[k]), r.polynomial.re[k].bcd());
    }
}

// An x or z outside a comment makes a line an expression. An i alone does not, since complex
// coefficients such as 1+2i use it too, and the x in "1 1 # x" is not counted.
TEST(PolynomialExpression, WhichLinesAreExpressions) {
    struct Case {
        const char* line;
        bool expression;
    } cases[] = {
        {"3 1 -6 11 -6", false}, {"2 1 0 1+2i", false}, {"x^2 - 1", true},
        {"2z", true},            {"1 1 # x", false},    {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expression, is_polynomial_expression(c.line)) << c.line;
    }
}

}  // namespace
