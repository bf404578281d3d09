// roots_test.cpp -- roots(POLY) and root(k, POLY): the two forms of a polynomial, the lines
// printed, root k as a value, and the errors.
//
// Most expectations are rounded with --digits 20, so that they hold the true roots and not the
// solver's last digits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decimal/decimal.h"
#include "tests/bcdcalc/calculator_run.h"

namespace {

struct Case {
    std::string line;
    std::string out;
};

TEST(BcdcalcRoots, PrintsTheRootsOnePerLineInTheLibrarysOrder) {
    const Case cases[] = {
        // real roots, largest first, from both forms
        {"roots(1, -6, 11, -6)", "3\n2\n1\n"},
        {"roots(x^3 - 6x^2 + 11x - 6)", "3\n2\n1\n"},
        // coefficients computed by the calculator
        // (sqrt(8) rounded to 58 digits makes the double root 1/sqrt(2) a close complex pair)
        {"roots(2, -sqrt(8), 1)", "0.7071067811865475244 - 1.1273595348591342566e-29i\n"
                                  "0.7071067811865475244 + 1.1273595348591342566e-29i\n"},
        // a conjugate pair, positive imaginary part first
        {"roots(x^2 - 2x + 3)", "1 + 1.4142135623730950488i\n1 - 1.4142135623730950488i\n"},
        // the exact zero roots last; z as the variable
        {"roots(z^3 - z^2)", "1\n0\n0\n"},
        // rational coefficients, exact in the expansion
        {"roots((x - 1/4)(x + 2))", "0.25\n-2\n"},
    };
    for (const Case& c : cases) {
        const CalcRun run = calc({"--digits", "20", "--", c.line});
        EXPECT_EQ(run.status, 0) << c.line << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.line;
        EXPECT_EQ(run.err, "") << c.line;
    }
    // The two forms give the same polynomial, so the same roots to the last digit.
    EXPECT_EQ(calc({"roots(1, -6, 11, -6)"}).out, calc({"roots(x^3 - 6x^2 + 11x - 6)"}).out);
    // The record form prints both parts as records, the imaginary one without its sign.
    EXPECT_EQ(calc({"--sci", "--digits", "20", "roots(x^2 - 2x + 3)"}).out,
              "+1.0000000000000000000E+0000 + 1.4142135623730950488E+0000i\n"
              "+1.0000000000000000000E+0000 - 1.4142135623730950488E+0000i\n");
}

// Complex coefficients come through the expression form: (x - i)(x - 2i) has the roots 2i
// and i, whose real parts are at most rounding noise.
TEST(BcdcalcRoots, ComplexCoefficientsThroughTheExpression) {
    const CalcRun run = calc({"--digits", "20", "roots(x^2 - 3i x - 2)"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t newline = run.out.find('\n');
    ASSERT_NE(newline, std::string::npos);
    const std::string first = run.out.substr(0, newline);
    const std::string second = run.out.substr(newline + 1, run.out.size() - newline - 2);
    for (const std::string* line : {&first, &second}) {
        const std::size_t plus = line->find(" + ");
        ASSERT_NE(plus, std::string::npos) << *line;
        EXPECT_LT(abs(Decimal(line->substr(0, plus))), Decimal("1e-50")) << *line;
    }
    EXPECT_TRUE(first.ends_with(" + 2i") || second.ends_with(" + 2i")) << run.out;
    EXPECT_TRUE(first.ends_with(" + 1i") || second.ends_with(" + 1i")) << run.out;
}

// With accuracy every root has its radius, which holds the true root, and a multiple root
// shows its cluster.
TEST(BcdcalcRoots, AccuracyGivesRadiiAndClusters) {
    const CalcRun simple = calc({"roots(x^2 - 2, accuracy)"});
    ASSERT_EQ(simple.status, 0) << simple.err;
    const std::string sqrt2 = "1.414213562373095048801688724209698078569671875376948073177";
    const std::size_t pm = simple.out.find(" \u00b1 ");
    ASSERT_EQ(simple.out.substr(0, pm), sqrt2);
    const std::string radius = simple.out.substr(pm + 4, simple.out.find('\n') - pm - 4);
    EXPECT_GT(Decimal(radius), Decimal()) << radius;
    EXPECT_LT(Decimal(radius), Decimal("1e-50")) << radius;
    EXPECT_NE(simple.out.find("\n-" + sqrt2 + " \u00b1 "), std::string::npos) << simple.out;

    // (x - 1)^3: three roots near 1, each in the cluster of 3, each radius holding 1.
    const CalcRun triple = calc({"--digits", "10", "roots((x-1)^3, accuracy)"});
    ASSERT_EQ(triple.status, 0) << triple.err;
    std::size_t start = 0;
    int lines = 0;
    for (std::size_t end; (end = triple.out.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = triple.out.substr(start, end - start);
        ++lines;
        EXPECT_TRUE(line.starts_with("1 ")) << line;  // 1 to 10 digits
        EXPECT_TRUE(line.ends_with(" (\u00d73)")) << line;
        EXPECT_NE(line.find(" \u00b1 "), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 3) << triple.out;
    // The radius prints in its own shortest text, never rounded down by the results' form.
    const CalcRun fixed = calc({"--fixed", "2", "roots(x - 1, accuracy)"});
    EXPECT_EQ(fixed.out.rfind("+1.00 \u00b1 ", 0), 0u) << fixed.out;
    EXPECT_EQ(fixed.out.find("0.00\n"), std::string::npos) << fixed.out;
}

// An expression is expanded exactly for the refinement: (x - 1/3)^2 is a double root (9x^2 -
// 6x + 1), one cluster of 2; its coefficients rounded to 58 digits are a close complex pair.
TEST(BcdcalcRoots, AnExpressionsRootsAreThoseOfItsExactExpansion) {
    const std::string third = "0.3333333333333333333333333333333333333333333333333333333333";
    const CalcRun exact = calc({"roots((x - 1/3)^2, accuracy)"});
    ASSERT_EQ(exact.status, 0) << exact.err;
    const std::string line = third + " \u00b1 3.34e-59 (\u00d72)\n";
    EXPECT_EQ(exact.out, line + line);
    const CalcRun rounded = calc({"roots(1, -2/3, 1/9, accuracy)"});
    ASSERT_EQ(rounded.status, 0) << rounded.err;
    EXPECT_EQ(rounded.out, third + " - 3.3333333333333333333333333333e-30i \u00b1 3.34e-59\n" + third +
                               " + 3.3333333333333333333333333333e-30i \u00b1 3.34e-59\n");
}

TEST(BcdcalcRoots, RootKIsAValueForLaterLines) {
    const CalcRun run = calc({"--digits", "50"}, "r = root(2, x^2 - 2)\n"
                                                 "r^2\n"
                                                 "root(3, 1, -6, 11, -6) + root(1, x - 10)\n"
                                                 "7\n"
                                                 "roots(1, 0, -4)\n"
                                                 "ans\n"
                                                 "x = 5\n"
                                                 "roots(x^2 - 9)\n"
                                                 "roots(1, x)\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "-1.4142135623730950488016887242096980785696718753769\n"
              "2\n"
              "11\n"
              "7\n"
              "2\n-2\n"
              "7\n"  // roots leaves ans as it was
              "5\n"
              "3\n-3\n"  // inside the expression x is the polynomial's variable
              "-5\n");   // in a list of coefficients it is the variable's value
    EXPECT_EQ(run.err, "");
}

// An unreliable solve prints its roots marked, and fails the line, as root does.
TEST(BcdcalcRoots, AnUnreliableSolveFailsTheLine) {
    const CalcRun run = calc({"--", "roots(1e-9999, 1e9999)"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.ends_with(" (unreliable)\n")) << run.out;
    EXPECT_EQ(run.err,
              "bcdcalc: argument 1, column 1: the roots are unreliable: a root lies beyond the range (overflow)\n");
    const CalcRun one = calc({"--", "root(1, 1e-9999, 1e9999)"});
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.out, "");
    EXPECT_EQ(one.err, "bcdcalc: argument 1, column 1: root 1 of 1 is unreliable: a root lies beyond the range (overflow)\n");
}

TEST(BcdcalcRoots, AtAPrecisionTheRootsAre58DigitValues) {
    const CalcRun wide = calc({"--precision", "70", "roots(x^2 - 2)", "root(1, 1, 0, -2)"});
    EXPECT_EQ(wide.status, 0);
    EXPECT_EQ(wide.out, calc({"roots(x^2 - 2)", "root(1, 1, 0, -2)"}).out);
    EXPECT_EQ(wide.err,
              "bcdcalc: argument 1: note: 'roots' computed with 58 digits, not 70\n"
              "bcdcalc: argument 2: note: 'root' computed with 58 digits, not 70\n");
    // with fewer digits they are rounded to the precision, as every result is
    const CalcRun narrow = calc({"--precision", "10", "roots(x^2 - 2)"});
    EXPECT_EQ(narrow.out, "1.414213562\n-1.414213562\n");
    EXPECT_EQ(narrow.err, "");
}

TEST(BcdcalcRoots, BadPolynomialsAreErrorsWithTheirColumn) {
    const Case cases[] = {
        // order 0, in both forms
        {"roots(5)", "column 7: a polynomial is one expression in x or z, or two or more coefficients, "
                     "highest power first: roots(x^2 - 2) or roots(1, 0, -2)"},
        {"roots()", "column 7: expected a polynomial (roots(x^2 - 2) or roots(1, 0, -2)), found ')'"},
        {"roots(x - x + 1)", "column 7: the polynomial is a constant (order 0)"},
        {"roots(0, 1, 2)", "column 1: the leading coefficient (of x^2) is zero"},
        {"roots(x^10001)", "column 8: the order would be 10001, above the maximum 10000"},
        // the reader's errors at their column in the line
        {"roots(x^2 +)", "column 12: expected a number, x, i or '(' after '+', found the end of the expression"},
        {"roots(x^2 + z)", "column 13: 'z' in an expression in x: use one variable"},
        {"roots(x^2 # c)", "column 11: unexpected character '#' (the calculator has no comments)"},
        // a list holds values: x there is a calculator variable
        {"roots(x^2, 1)", "column 7: unknown name 'x': a list holds the coefficients as values; a polynomial "
                          "in x is one argument: roots(x^2 - 2) or roots(1, 0, -2)"},
        // the sticky status of a coefficient
        {"roots(1, 1/0)", "column 11: division by zero in operator '/'"},
        {"roots(x^2 - 1/0)", "column 14: division by zero in operator '/'"},
        {"roots(x^3 - 6 (1e5) /0 * - 6x^2, accuracy)", "column 21: division by zero in operator '/'"},
        {"roots(1, 1e9999*10)", "column 1: the coefficient of x^0 carries the overflow marker: it is not a "
                                "number in the range"},
        // the call's shape
        {"roots(1, 2", "column 11: expected ')' to close the arguments of 'roots', found the end of the expression"},
        {"roots", "column 6: expected '(' after 'roots', found the end of the expression"},
        {"roots(1, 2) + 1", "column 13: expected the end of the line (roots prints the roots and gives no value), "
                            "found '+'"},
        {"1 + roots(1, 2)", "column 5: 'roots' prints the roots on lines of their own and gives no value: write it "
                            "alone on its line, or use root(k, POLY) for one root"},
        {"roots = 2", "column 1: cannot assign to 'roots': it is a statement"},
        // root(k, POLY)
        {"root(2, x^2 - 2x + 3)", "column 1: root 2 of 2 is complex: imaginary part "
                                  "-1.414213562373095048801688724209698078569671875376948073177"},
        {"root(4, x^3 - 1)", "column 6: root's k must be a whole number from 1 to 3 (the order), not 4"},
        {"root(0.5, x^2 - 1)", "column 6: root's k must be a whole number from 1 to 2 (the order), not 0.5"},
        {"root(1)", "column 1: 'root' takes k and a polynomial: root(1, x^2 - 2) or root(1, 1, 0, -2)"},
        {"root(1, x - 1, accuracy)", "column 16: root(k, POLY) gives one value: accuracy is for roots(POLY, accuracy)"},
        {"root = 1", "column 1: cannot assign to 'root': it is a function"},
    };
    for (const Case& c : cases) {
        const CalcRun run = calc({"--", c.line});
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_EQ(run.out, "") << c.line;
        EXPECT_EQ(run.err, "bcdcalc: argument 1, " + c.out + "\n") << c.line;
    }
    // At a precision a coefficient beyond the 58-digit range cannot be handed over.
    EXPECT_EQ(calc({"--precision", "70", "--", "roots(1, 1e20000)"}).err,
              "bcdcalc: argument 1, column 10: value beyond the 58-digit functions' range (exponents -9999 "
              "to +9999) in function 'roots'\n");
    // A failing line keeps the status of the run; the next lines still run.
    const CalcRun lines = calc({}, "roots(0, 1)\n1 + 1\n");
    EXPECT_EQ(lines.status, 1);
    EXPECT_EQ(lines.out, "2\n");
}

TEST(BcdcalcRoots, HelpExplainsBothForms) {
    const std::string roots = calc({"help roots"}).out;
    EXPECT_EQ(roots.rfind("  roots(POLY[, accuracy])  prints the roots of POLY, one per line", 0), 0u) << roots;
    EXPECT_NE(roots.find("rootfinder -p"), std::string::npos) << roots;
    EXPECT_NE(roots.find("leaves ans"), std::string::npos) << roots;
    const std::string root = calc({"help root"}).out;
    EXPECT_EQ(root.rfind("  root(k, POLY)   root k of the polynomial POLY", 0), 0u) << root;
}

}  // namespace
