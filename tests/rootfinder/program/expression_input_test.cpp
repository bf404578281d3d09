// Polynomials written as expressions in batch mode: a table of expressions against their
// order-and-coefficients form, as lines of an input and as -p texts, and their faults with the
// columns of their lines.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "rootfinder/program/batch.h"
#include "rootfinder/program/options.h"

namespace {

struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

Outcome run(const BatchOptions& options, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    Outcome r;
    r.status = run_batch(options, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

BatchOptions json() {
    BatchOptions options;
    options.format = OutputFormat::json;
    options.digits = 30;
    return options;
}

// Each expression and the coefficient form it stands for (the digits of 1/3 truncated at the
// 58th, as the expansion divides once at the end).
const std::vector<std::pair<std::string, std::string>> kForms = {
    {"x^3-6*x^2+11*x-6", "3 1 -6 11 -6"},
    {"(x-1)^5*(x+2)", "6 1 -3 0 10 -15 9 -2"},
    {"  (x^2+1)^2   # two double roots", "4 1 0 2 0 1"},
    {"3x^2 - 2i x + 1/4", "2 3 -2i 0.25"},
    {"z^2 + 1", "2 1 0 1"},
    {"x/3 + 1", "1 0.3333333333333333333333333333333333333333333333333333333333 1"},
    {"x^3 + x^2", "3 1 1 0 0"},
    {"1e-300 x^2 - 1e300", "2 1e-300 0 -1e300"},
    {"(1+i)(x - 2.5)", "1 1+i -2.5-2.5i"},
};

std::string lines(bool expressions) {
    std::string text;
    for (const auto& [expression, coefficients] : kForms) {
        text += (expressions ? expression : coefficients) + "\n";
    }
    return text;
}

TEST(ExpressionInput, ExpressionsGiveTheRecordsOfTheirCoefficientForm) {
    const Outcome a = run(json(), lines(true));
    const Outcome b = run(json(), lines(false));
    EXPECT_EQ(0, a.status) << a.err;
    EXPECT_EQ("", a.err);
    EXPECT_EQ(b.out, a.out);
    EXPECT_EQ(b.status, a.status);
}

TEST(ExpressionInput, PolynomialOptionsAreInputsInTheirOrder) {
    std::vector<std::string> args = {"--format", "json", "--digits", "30"};
    for (const auto& form : kForms) {
        args.push_back("-p");
        args.push_back(form.first);
    }
    const CommandLine command = parse_command_line(args);
    ASSERT_EQ(CommandLine::Action::batch, command.action) << command.error;
    const Outcome p = run(command.batch, "3 1 2 3\n");  // standard input is not read
    // Every -p text is an input of its own: line 1 of each.
    const std::string expected =
        std::regex_replace(run(json(), lines(false)).out, std::regex("\"line\":[0-9]+"), "\"line\":1");
    EXPECT_EQ(expected, p.out);
    EXPECT_EQ(0, p.status) << p.err;

    // In order with the files, and named in the error lines.
    const CommandLine mixed =
        parse_command_line({"--polynomial=x-1", "-", "--polynomial", "x^2 +", "-p", "x+2"});
    ASSERT_EQ(CommandLine::Action::batch, mixed.action);
    BatchOptions options = mixed.batch;
    options.digits = 5;
    const Outcome m = run(options, "1 1 -3\n");
    EXPECT_EQ(
        "Polynomial 1 (order 1):\n+1.0000E+0000\n +0.0000E+0000I\n"
        "Polynomial 2 (order 1):\n+3.0000E+0000\n +0.0000E+0000I\n"
        "Polynomial 4 (order 1):\n-2.0000E+0000\n +0.0000E+0000I\n",
        m.out);
    EXPECT_EQ("Error! Polynomial 3 (--polynomial 2, line 1): column 6: expected a number, x, i "
              "or '(' after '+', found the end of the expression.\n",
              m.err);
    EXPECT_EQ(1, m.status);
    EXPECT_EQ("Error! -p needs a value.", parse_command_line({"-p"}).error);
}

TEST(ExpressionInput, FaultsNameTheColumnOfTheirLine) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"x^2 + 3x^", "column 10: expected a number, x, i or '(' after '^', found the end of "
                      "the expression."},
        {"   (x+1 # blanks before count", "column 9: expected ')' for the '(' at column 4, "
                                         "found the end of the expression."},
        {"x^10001", "column 2: the order would be 10001, above the maximum 10000."},
        {"x - x", "the polynomial is identically zero."},
        {"3 1 -6 11 -6 next", "column 3: expected an operator before the number \"1\" (the line "
                              "holds x or z, so it is read as an expression)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The fault stays with its line: the polynomial on the next line is read.
        const Outcome r = run(BatchOptions{}, std::string(c.line) + "\n1 1 -1\n");
        EXPECT_EQ(1, r.status);
        EXPECT_EQ(std::string("Error! Polynomial 1 (standard input, line 1): ") + c.message + "\n",
                  r.err);
        EXPECT_NE(std::string::npos, r.out.find("Polynomial 2 (order 1):"));
    }
}

}  // namespace
