// results_test.cpp -- expressions and the text the calculator prints for them.
//
// Expected values are exact: the arithmetic below is exact in 58 digits (or follows the
// engine's stated truncation), and the function values are worked examples that the library
// gives exactly.
#include <gtest/gtest.h>

#include <string>

#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "functions/circular/decimal_circular.h"
#include "tests/bcdcalc/calculator_run.h"

namespace {

struct Case {
    std::string expression;
    std::string expected;
};

struct ErrorCase {
    std::string expression;
    std::string message;
};

void check_table(const std::vector<Case>& cases, const std::vector<std::string>& options = {}) {
    for (const Case& c : cases) EXPECT_EQ(record_of(c.expression, options), c.expected) << c.expression;
}

const std::string kMax = sci(run_of('+', '9', 58), 9999);
const std::string kMinusMax = sci(run_of('-', '9', 58), 9999);

TEST(BcdcalcResults, ExactArithmetic) {
    check_table({
        {"1+2", sci("+3", 0)},
        {"1/4", sci("+25", -1)},
        {"sqrt(6.25)", sci("+25", 0)},
        {"2*3.5", sci("+7", 0)},
        {"1.5 - 2.25", sci("-75", -1)},
        {"10 - 0.5", sci("+95", 0)},
        {"0.95 + 0.05", sci("+1", 0)},
        {"  12 * 12\t", sci("+144", 2)},
        // division truncates a mantissa quotient below 1: 58 threes, 58 sixes (no rounding up)
        {"1/3", sci(run_of('+', '3', 58), -1)},
        {"2/3", sci(run_of('+', '6', 58), -1)},
        // 5 - 5 is an unsigned zero; unary minus leaves zero unsigned
        {"5-5", sci("+0", 0)},
        {"-0", sci("+0", 0)},
        {"-(1-1)", sci("+0", 0)},
        {"--2", sci("+2", 0)},
        {"+-2", sci("-2", 0)},
        {"2*-3", sci("-6", 0)},
        {"1e5", sci("+1", 5)},
        {"1E+5", sci("+1", 5)},
        {"2.5e-3 * 4", sci("+1", -2)},
        {".5", sci("+5", -1)},
    });
}

// A number token is read by the library's scanner, with its own rules.
TEST(BcdcalcResults, NumbersAreReadStrictly) {
    check_table({
        {"007.50", sci("+75", 0)},
        {"5.", sci("+5", 0)},
        {"1e9999", sci("+1", 9999)},           // the ends of the range
        {"1e-9999", sci("+1", -9999)},
        {"0.1e-9998", sci("+1", -9999)},
        {"0e99999", sci("+0", 0)},             // zero is never out of range
        {std::string(10'000'000, '5') + "e-9999999", sci(run_of('+', '5', 58), 0)},  // by value
        // 59 significant digits: the 59th is dropped, not rounded
        {"1." + std::string(56, '0') + "19", sci("+1" + std::string(56, '0') + "1", 0)},
    });
}

TEST(BcdcalcResults, ConstantsComeFromTheTable) {
    char pi[BCD_TEXT_LENGTH + 1];
    char e[BCD_TEXT_LENGTH + 1];
    unpack_number_text(&bcd_constants.pi, pi);
    unpack_number_text(&bcd_constants.e, e);
    EXPECT_EQ(record_of("pi"), pi);
    EXPECT_EQ(record_of("e"), e);
    // and the first digits are those of pi and e
    EXPECT_EQ(record_of("pi", {"--digits", "20"}), "+3.1415926535897932385E+0000");
    EXPECT_EQ(record_of("e", {"--digits", "20"}), "+2.7182818284590452354E+0000");
}

TEST(BcdcalcResults, SmallOperations) {
    check_table({
        {"abs(-3)", sci("+3", 0)},
        {"abs(3)", sci("+3", 0)},
        {"int(-2.5)", sci("-2", 0)},
        {"int(0.75)", sci("+0", 0)},
        {"frac(12.5)", sci("+5", -1)},
        {"frac(-2.25)", sci("-25", -1)},
        {"max(1, 2)", sci("+2", 0)},
        {"max(2, 1)", sci("+2", 0)},
        {"min(1, 2)", sci("+1", 0)},
        {"min(-1, -2)", sci("-2", 0)},
        {"round(1.25, 2)", sci("+13", 0)},
        {"round(-1.25, 2)", sci("-13", 0)},
        {"round(1.249, 2)", sci("+12", 0)},
        {"round(9.95, 2)", sci("+1", 1)},
        {"round(1.2345, 1)", sci("+1", 0)},
        {"round(2/3, 60)", sci(run_of('+', '6', 58), -1)},
        {"round(2/3, 5.0)", sci("+66667", -1)},
        {"exponent(12345)", sci("+4", 0)},
        {"exponent(0.5)", sci("-1", 0)},
        {"exponent(0)", sci("+0", 0)},
        {"hypot(3, 4)", sci("+5", 0)},
        {"hypot(0, -7)", sci("+7", 0)},
    });
}

// Worked examples of the library whose results are exact.
TEST(BcdcalcResults, ExactFunctionValues) {
    check_table({
        {"log10(100)", sci("+2", 0)},
        {"pow10(2)", sci("+1", 2)},
        {"pow10(-2)", sci("+1", -2)},
        {"pow(0, 0)", sci("+1", 0)},
        {"pow(0, 3)", sci("+0", 0)},
        {"pow(5, 0)", sci("+1", 0)},
        {"pow(-1.5, 2)", sci("+225", 0)},
        {"(-1.5)^2", sci("+225", 0)},
        {"pow(10, -3)", sci("+1", -3)},
        {"10^-3", sci("+1", -3)},
        // pow goes through ln and exp: the library's own last digits
        {"pow(-2, 3)", sci("-8" + std::string(56, '0') + "7", 0)},
        {"atan(0)", sci("+0", 0)},
        {"abs_sin(0)", sci("+0", 0)},
    });
}

// atan2(y, x) takes the ordinate first and is the library's C++ atan2(y, x), byte for byte,
// with its range [0, 2pi): the angle of the point (x, y).
TEST(BcdcalcResults, Atan2TakesTheOrdinateFirst) {
    const auto text = [](const BcdNumber& x) {
        char t[BCD_TEXT_LENGTH + 1];
        unpack_number_text(&x, t);
        return std::string(t);
    };
    const std::string half_pi = text(bcd_constants.half_pi);
    const std::string pi = text(bcd_constants.pi);
    EXPECT_EQ(record_of("atan2(1, 0)"), half_pi);   // straight up
    EXPECT_EQ(record_of("atan2(0, -1)"), pi);       // to the left
    EXPECT_EQ(record_of("atan2(0, 1)"), sci("+0", 0));
    EXPECT_EQ(record_of("atan2(1, 1)"), text(bcd_constants.quarter_pi));
    EXPECT_EQ(record_of("atan2(-1, 0)"), record_of("3*pi/2"));  // below: not -pi/2
    const char* points[][2] = {{"1", "0"},   {"0", "-1"}, {"-1", "0"},  {"0", "0"},
                               {"-1", "-1"}, {"1", "-1"}, {"-1", "1"},  {"2", "3"},
                               {"-3", "-1"}, {"1e-30", "-5"}, {"7e40", "1e-40"}};
    for (const auto& [y, x] : points) {
        const std::string expression = std::string("atan2(") + y + ", " + x + ")";
        EXPECT_EQ(record_of(expression), to_string(atan2(Decimal(y), Decimal(x)))) << expression;
    }
}

// A result with the error flag fails: "division by zero" for +MAX (or -MAX) with the flag,
// "invalid operation" for zero with it.
// The line's status is sticky: an error flag anywhere on the way fails the line at the
// operator or function where it first arose, even where a later step loses the flag.
TEST(BcdcalcResults, ErrorFlagAnywhereFailsTheExpression) {
    const ErrorCase cases[] = {
        {"1/0", "column 2: division by zero in operator '/'"},
        {"-1/0", "column 3: division by zero in operator '/'"},
        {"1/0 + 1", "column 2: division by zero in operator '/'"},
        {"sqrt(-1)", "column 1: invalid operation in function 'sqrt'"},
        {"pow(-2, 0.5)", "column 1: invalid operation in function 'pow'"},
        {"acosh(0.5)", "column 1: invalid operation in function 'acosh'"},
        // the flag is lost or changed on the way: 0 * +MAX, 1 / +MAX, atan(+MAX) ...
        {"ln(-1)+1", "column 1: invalid operation in function 'ln'"},
        {"0*(1/0)", "column 5: division by zero in operator '/'"},
        {"1/(1/0)", "column 5: division by zero in operator '/'"},
        {"asin(2)+1", "column 1: invalid operation in function 'asin'"},
        {"atan(1/0)", "column 7: division by zero in operator '/'"},
        {"x = 2 + 0^-1 * 0 - sqrt(-1)", "column 20: invalid operation in function 'sqrt'"},
        {"max(ln(-1), 5)", "column 5: invalid operation in function 'ln'"},  // the first one
        {"2 - sqrt(-1) + 1/0", "column 5: invalid operation in function 'sqrt'"},
    };
    for (const ErrorCase& c : cases) {
        for (const std::vector<std::string>& options :
             {std::vector<std::string>{}, std::vector<std::string>{"--fixed", "3"}}) {
            std::vector<std::string> args = options;
            args.push_back("--");
            args.push_back(c.expression);
            const CalcRun run = calc(args);
            EXPECT_EQ(run.status, 1) << c.expression;
            EXPECT_EQ(run.out, "") << c.expression;
            EXPECT_EQ(run.err, "bcdcalc: argument 1, " + c.message + "\n") << c.expression;
        }
    }
    // An error that stops the reading is reported instead.
    EXPECT_EQ(calc({"--", "1/0 +"}).err,
              "bcdcalc: argument 1, column 6: expected an expression, found the end of the expression\n");
    // like a syntax error it assigns nothing and leaves ans alone; later lines go on
    const CalcRun run = calc({"--sci"}, "2\nx = 1/0\nx\nans\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, sci("+2", 0) + "\n" + sci("+2", 0) + "\n");
    EXPECT_EQ(run.err, "bcdcalc: line 2, column 6: division by zero in operator '/'\n"
                       "bcdcalc: line 3, column 1: unknown name 'x'\n");
}

TEST(BcdcalcResults, OverflowMarkerIsShown) {
    check_table({
        {"pow(0, -3)", kMax + " (overflow)"},  // +MAX without the error flag
        {"0^-3", kMax + " (overflow)"},
        {"ln(0)", kMinusMax + " (overflow)"},
        {"pow10(10000)", kMax + " (overflow)"},
        {"-pow10(10000)", kMinusMax + " (overflow)"},
    });
    // rounding leaves a saturated number alone
    EXPECT_EQ(record_of("pow10(10000)", {"--digits", "5"}), sci("+99999", 9999, 5) + " (overflow)");
    // a large number that merely rounds up to the top is not marked
    EXPECT_EQ(record_of("9.96e9999", {"--digits", "2"}), sci("+99", 9999, 2));
}

// An overflow on the way marks the result however it ends, also through a name that holds a
// saturated value.
TEST(BcdcalcResults, IntermediateOverflowMarksTheResult) {
    check_table({
        {"(1e9999*10)/10", sci(run_of('+', '9', 58), 9998) + " (overflow)"},
        {"0*(1e9999*10)", sci("+0", 0) + " (overflow)"},
        {"-(0^-1) + 1e9999", sci("-8" + std::string(57, '9'), 9999) + " (overflow)"},
        {"1e9999*10/1e9999*0 + 2", sci("+2", 0) + " (overflow)"},
    });
    const CalcRun run = calc({"--sci"}, "x = 1e9999*10\nx/10\nans*0\n2\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kMax + " (overflow)\n" + sci(run_of('+', '9', 58), 9998) + " (overflow)\n" +
                           sci("+0", 0) + "\n" + sci("+2", 0) + "\n");
}

TEST(BcdcalcResults, DigitsOption) {
    EXPECT_EQ(record_of("pi", {"--digits", "5"}), "+3.1416E+0000");
    EXPECT_EQ(record_of("pi", {"--digits=2"}), "+3.1E+0000");
    EXPECT_EQ(record_of("1/3", {"--digits", "58"}), sci(run_of('+', '3', 58), -1));
    EXPECT_EQ(record_of("2/3", {"--digits", "10"}), "+6.666666667E-0001");
    EXPECT_EQ(record_of("9.95", {"--digits", "2"}), "+1.0E+0001");
    EXPECT_EQ(record_of("-1.25", {"--digits", "2"}), "-1.3E+0000");
    EXPECT_EQ(record_of("0", {"--digits", "3"}), "+0.00E+0000");
}

TEST(BcdcalcResults, FixedOption) {
    for (const Case& c : std::vector<Case>{{"123.456", "+123.46"}, {"9.996", "+10.00"}, {"-1/4", "-0.25"}})
        EXPECT_EQ(result_of(c.expression, {"--fixed", "2"}), c.expected) << c.expression;
    EXPECT_EQ(result_of("0.00125", {"--fixed", "4"}), "+0.0013");
    EXPECT_EQ(result_of("12345", {"--fixed", "0"}), "+12345");
    EXPECT_EQ(result_of("pi", {"--fixed=10"}), "+3.1415926536");
    // outside the fixed-point range the full scientific text is printed
    EXPECT_EQ(result_of("0.05", {"--fixed", "2"}), sci("+5", -2));
    EXPECT_EQ(result_of("0^-3", {"--fixed", "2"}), kMax + " (overflow)");
}

// The parse structure: each expression prints exactly what its fully parenthesised form does.
TEST(BcdcalcResults, PrecedenceAndAssociativity) {
    struct Same {
        const char* expression;
        const char* parenthesised;
        const char* other_reading;  // a different grouping that must give another result, or null
    };
    const Same cases[] = {
        {"2^3^2", "2^(3^2)", "(2^3)^2"},
        {"-2^2", "-(2^2)", "(-2)^2"},
        {"1-2-3", "(1-2)-3", "1-(2-3)"},
        {"8/4/2", "(8/4)/2", "8/(4/2)"},
        {"2+3*4", "2+(3*4)", "(2+3)*4"},
        {"2*3^2", "2*(3^2)", "(2*3)^2"},
        {"2^-1", "2^(-1)", nullptr},
        {"-2*3+1", "((-2)*3)+1", "-(2*3+1)"},
        {"1+2^3*4", "1+((2^3)*4)", "(1+2)^3*4"},
    };
    for (const Same& c : cases) {
        const std::string result = record_of(c.expression);
        ASSERT_FALSE(result.empty()) << c.expression;
        EXPECT_EQ(result, record_of(c.parenthesised)) << c.expression;
        if (c.other_reading) {
            EXPECT_NE(result, record_of(c.other_reading)) << c.expression;
        }
    }
    // and the values themselves
    EXPECT_EQ(record_of("1-2-3"), sci("-4", 0));
    EXPECT_EQ(record_of("8/4/2"), sci("+1", 0));
    EXPECT_EQ(record_of("2+3*4"), sci("+14", 1));
    EXPECT_EQ(record_of("2^3^2", {"--digits", "10"}), "+5.120000000E+0002");  // 512, not 64
    EXPECT_EQ(record_of("-2^2", {"--digits", "10"}), "-4.000000000E+0000");
}

TEST(BcdcalcResults, AssignmentsAndAns) {
    CalcRun run = calc({"--sci", "x = 2.5", "y = x * 2", "x + y", "ans * 2", "x_1 = ans - 1", "x_1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, sci("+25", 0) + "\n" + sci("+5", 0) + "\n" + sci("+75", 0) + "\n" +
                           sci("+15", 1) + "\n" + sci("+14", 1) + "\n" + sci("+14", 1) + "\n");
    // a name can be given a new value
    run = calc({"--sci", "a = 1", "a = a + 1", "a"});
    EXPECT_EQ(run.out, sci("+1", 0) + "\n" + sci("+2", 0) + "\n" + sci("+2", 0) + "\n");
}

}  // namespace
