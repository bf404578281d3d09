// precision_test.cpp -- the calculator with a precision: --precision, --rounding, the
// precision(N) and rounding(MODE) statements, and the texts of wide results.
//
// The arithmetic itself is held to Python's decimal module through precision_cases.txt,
// written by tools/reference_precision.py.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/bcdcalc/calculator_run.h"

namespace {

// Cuts the text from at to the next " | " out of the line and moves at past it, so repeated calls
// walk through a row. For "10 | down | 1/3 | 0.3333333333" the first call returns "10" and leaves
// at on 5, the start of "down".
std::string field(const std::string& line, std::size_t& at) {
    // The spaces belong to the separator, so a bar without a space on both sides stays inside the
    // field.
    const std::size_t bar = line.find(" | ", at);
    const std::string text = line.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
    // After the last field at rests on line.size(), where substr still gives an empty text; one
    // step further it would throw. A row with too few fields therefore gives empty texts.
    at = bar == std::string::npos ? line.size() : bar + 3;
    return text;
}

// Every line of the table at precisions 1, 10, 100 and 1000, and each rounding on exact halves.
TEST(BcdcalcPrecision, ResultsAgreeWithPythonsDecimal) {
    std::ifstream file(BCDMATH_SOURCE_DIR "/tests/bcdcalc/precision_cases.txt");
    // Stops here when the table cannot be opened; the loop below would simply read no lines.
    ASSERT_TRUE(file) << "tests/bcdcalc/precision_cases.txt";
    std::string line;
    int rows = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The position starts afresh for each row, and the four calls below must stay in the order
        // of the columns. They are separate statements because C++ does not fix the order in which
        // the arguments of one call are evaluated.
        std::size_t at = 0;
        const std::string precision = field(line, at);
        const std::string rounding = field(line, at);
        const std::string expression = field(line, at);
        const std::string text = field(line, at);
        // The "--" ends the options, so that an expression beginning with a minus sign is not
        // taken for one.
        const CalcRun run = calc({"--precision", precision, "--rounding", rounding, "--", expression});
        const std::string where = precision + " " + rounding + " " + expression;
        EXPECT_EQ(run.status, 0) << where;
        EXPECT_EQ(run.err, "") << where;
        // The whole output is compared, newline included, so an extra line or a trailing space
        // fails the row as well.
        EXPECT_EQ(run.out, text + "\n") << where;
        ++rows;
    }
    // A table holding nothing but comments and blank lines would pass the loop without a single
    // check.
    EXPECT_GT(rows, 0) << "the table is empty";
}

// The record and fixed forms with the precision's digits; --digits shows fewer.
TEST(BcdcalcPrecision, RecordAndFixedFormsShowThePrecisionsDigits) {
    // One digit stands before the point, so 999 threes follow it to make 1000.
    EXPECT_EQ(result_of("1/3", {"--precision", "1000", "--sci"}), "+3." + std::string(999, '3') + "E-0001");
    // 2^70 has 22 digits, and the record form pads it with three zeros to 25. The minus sign
    // applies to the finished power.
    EXPECT_EQ(result_of("-2^70", {"--precision", "25", "--sci"}), "-1.180591620717411303424000E+0021");
    EXPECT_EQ(result_of("0", {"--precision", "3", "--sci"}), "+0.00E+0000");
    // The exponent field has at least four digits and widens for longer exponents.
    EXPECT_EQ(result_of("1e-12345678", {"--precision", "2", "--sci"}), "+1.0E-12345678");
    EXPECT_EQ(result_of("2/3", {"--precision", "20", "--fixed", "5"}), "+0.66667");
    // The value is exactly -0.125. The fixed form takes the half away from zero, although the
    // arithmetic itself rounds half-even here, which would give -0.12.
    EXPECT_EQ(result_of("-1/8", {"--precision", "20", "--fixed", "2"}), "-0.13");  // half up
    // The quotient has 30 digits before the point but only 20 are held, so the fixed form gives
    // way to the scientific one with all 20.
    EXPECT_EQ(result_of("10^30/3", {"--precision", "20", "--fixed", "2"}),  // beyond 20 digits
              "+3.3333333333333333333E+0029");
    EXPECT_EQ(result_of("1/3", {"--precision", "100", "--digits", "5"}), "0.33333");
    EXPECT_EQ(result_of("2/3", {"--precision", "100", "--digits", "5", "--sci"}), "+6.6667E-0001");
    // Asking for more digits than the precision adds none: the value holds three, and three are
    // shown.
    EXPECT_EQ(result_of("1/3", {"--precision", "3", "--digits", "5"}), "0.333");
    // the statement switches the form as the option does
    EXPECT_EQ(calc({"--precision", "12"}, "format sci\n1/7\nformat short\n1/7\n").out,
              "+1.42857142857E-0001\n0.142857142857\n");
}

// The line's sticky status is BigDecimal's: its flags name the error and where it arose, and
// an overflow marks the result.
TEST(BcdcalcPrecision, FlagsBecomeTheLinesStatus) {
    // Each message begins at the column, counted from 1, of the operator, function or number where
    // the error arose. In "0*(1/0)+1" that is the '/' in column 5, and the later steps do not
    // clear the error.
    const struct {
        const char* line;
        const char* message;
    } errors[] = {
        {"1/0", "column 2: division by zero in operator '/'"},
        {"0/0", "column 2: invalid operation in operator '/'"},
        {"0*(1/0)+1", "column 5: division by zero in operator '/'"},
        {"sqrt(-1)", "column 1: invalid operation in function 'sqrt'"},
        {"0^-1", "column 2: division by zero in operator '^'"},
        {"ln(-1)", "column 1: invalid operation in function 'ln'"},
        {"ln(1e-20000)",
         "column 1: value beyond the 58-digit functions' range (exponents -9999 to +9999) in function 'ln'"},
        {"2^(1e99999)",
         "column 2: value beyond the 58-digit functions' range (exponents -9999 to +9999) in operator '^'"},
        {"1e1000000000", "column 1: number '1e1000000000' is out of range (exponents -999999999 to +999999999)"},
        {"1e-1000000000", "column 1: number '1e-1000000000' is out of range (exponents -999999999 to +999999999)"},
        {"1e99999999999999999999", "column 1: number '1e99999999999999999999' is out of range (exponents "
                                   "-999999999 to +999999999)"},
        {"1.2.3", "column 1: malformed number '1.2.3'"},
        {"round(1/3, 61)", "column 12: round's digit count must be an integer from 1 to 60"},
    };
    for (const auto& e : errors) {
        const CalcRun run = calc({"--precision", "100", "--", e.line});
        EXPECT_EQ(run.status, 1) << e.line;
        EXPECT_EQ(run.out, "") << e.line;
        EXPECT_EQ(run.err, std::string("bcdcalc: argument 1, ") + e.message + "\n") << e.line;
    }
    // 100 nines, the largest mantissa at precision 100, which is what an overflow saturates to.
    const std::string nines = "9." + std::string(99, '9');
    EXPECT_EQ(result_of("1e999999999*10", {"--precision", "100"}), nines + "e999999999 (overflow)");
    // The division brings the exponent back into range, from 999999999 to 999999998, but the mark
    // stays because the status is sticky for the line.
    EXPECT_EQ(result_of("(1e999999999*10)/10", {"--precision", "100"}), nines + "e999999998 (overflow)");
    EXPECT_EQ(result_of("0e99999999999999999999", {"--precision", "100"}), "0");  // zero is never out of range
    // A computed result may go below the smallest exponent a typed number can have; it is not
    // flushed to zero.
    EXPECT_EQ(result_of("1e-999999999/10", {"--precision", "5"}), "1e-1000000000");  // subnormal
}

// The functions without an exact form compute with 58 digits; above 58 the line says so once
// on standard error, naming each of them, and the result is theirs, not padded to N digits.
TEST(BcdcalcPrecision, FunctionsWith58DigitsSaySo) {
    const std::string sin1 = result_of("sin(1)");  // the default arithmetic's 58 digits
    // "0." and 58 digits make 60 characters. A shorter text would mean that fewer digits were
    // computed or that trailing zeros were dropped.
    ASSERT_EQ(sin1.size(), 60u);
    // The second expression comes to sin(1) again, as the other terms are multiplied by zero. It
    // calls sin twice, yet the note names it once, and sqrt is left out because it computes with
    // all 100 digits.
    CalcRun run = calc({"--precision", "100", "sin(1)", "sqrt(2)*0+sin(1)*1+pi*0+sin(1)*0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, sin1 + "\n" + sin1 + "\n");
    EXPECT_EQ(run.err,
              "bcdcalc: argument 1: note: 'sin' computed with 58 digits, not 100\n"
              "bcdcalc: argument 2: note: 'sin', 'pi' computed with 58 digits, not 100\n");
    run = calc({"--precision", "70"}, "2^0.5\nsqrt(2)\n");
    EXPECT_EQ(run.err, "bcdcalc: line 1: note: '^' computed with 58 digits, not 70\n");
    // at 58 digits or fewer the functions' results are rounded to the precision, without a note
    run = calc({"--precision", "10", "sin(1)", "exp(1)"});
    EXPECT_EQ(run.out, "0.8414709848\n2.718281828\n");
    EXPECT_EQ(run.err, "");
    // the exact functions compute at the precision
    EXPECT_EQ(result_of("sqrt(2)", {"--precision", "60"}),
              "1.41421356237309504880168872420969807856967187537694807317668");
    // int cuts toward zero, so -22/7 gives -3 and not -4. frac shows 29 digits because the 3
    // before the point used one of the 30 in the quotient.
    EXPECT_EQ(calc({"--precision", "30", "int(-22/7)", "frac(-22/7)", "abs(-1/3)", "max(1/3, 0.3)",
                    "min(-1e-40, 0)", "exponent(1e-123456)", "round(2/3, 3)"})
                  .out,
              "-3\n-0.14285714285714285714285714286\n0.333333333333333333333333333333\n"
              "0.333333333333333333333333333333\n-1e-40\n-123456\n0.667\n");
}

// precision(N), precision(default) and rounding(MODE) change the arithmetic of the next lines;
// variables and ans keep the digits they were computed with.
TEST(BcdcalcPrecision, StatementsChangeTheNextLines) {
    const CalcRun run = calc({}, "precision\n"
                                 "x = 1/3\n"   // 58 digits
                                 "precision(5)\n"
                                 "precision\n"
                                 "2/3\n"
                                 "rounding(down)\n"
                                 "2/3\n"
                                 "y = 1/7\n"
                                 "precision(20)\n"
                                 "rounding\n"
                                 "x + 0\n"     // exact to 58 digits, rounded to 20
                                 "y\n"         // its 5 digits
                                 "ans * 7\n"
                                 "precision(default)\n"
                                 "1 - 1e-58\n"  // the library's: the larger operand
                                 "precision(58)\n"
                                 "1 - 1e-58\n"  // correctly rounded
                                 "rounding(half-even)\n"
                                 "1 - 1e-59\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "precision(default)\n"
                       "0.3333333333333333333333333333333333333333333333333333333333\n"
                       "precision(5), rounding(half-even)\n"
                       "0.66667\n"
                       "0.66666\n"
                       "0.14285\n"
                       "precision(20), rounding(down)\n"
                       "0.33333333333333333333\n"
                       "0.14285\n"
                       "0.99995\n"
                       "1\n"
                       "0." + std::string(58, '9') + "\n"
                       "1\n");
}

// A bad statement is an error of its line, with a column and status 1; a bad option ends the run
// with status 2 and a pointer to --help.
TEST(BcdcalcPrecision, BadStatementsAndOptions) {
    // The column is that of the offending value, after any spaces: 11 in "precision(0)" but 12 in
    // "precision( 2.5 )".
    const struct {
        const char* line;
        const char* message;
    } statements[] = {
        {"precision(0)", "column 11: precision takes a whole number of digits from 1 to 1000000, or default, not '0'"},
        {"precision(-1)", "column 11: precision takes a whole number of digits from 1 to 1000000, or default, not '-1'"},
        {"precision(1000001)",
         "column 11: precision takes a whole number of digits from 1 to 1000000, or default, not '1000001'"},
        {"precision( 2.5 )", "column 12: precision takes a whole number of digits from 1 to 1000000, or default, not '2.5'"},
        {"precision 5", "column 11: precision takes its value in parentheses, precision(N), found '5'"},
        {"precision(5", "column 12: expected ')' after precision's value"},
        {"precision(5) 6", "column 14: expected the end of the line, found '6'"},
        {"rounding(bogus)", "column 10: rounding takes half-even, half-up, down, ceiling or floor, not 'bogus'"},
        {"rounding(floor)", "column 1: a rounding applies with a precision only: set one first with precision(N) "
                            "(the default 58-digit arithmetic rounds as the library does)"},
        {"precision = 5", "column 1: cannot assign to 'precision': it is a statement"},
        {"rounding = 5", "column 1: cannot assign to 'rounding': it is a statement"},
    };
    for (const auto& s : statements) {
        const CalcRun run = calc({"--", s.line});
        EXPECT_EQ(run.status, 1) << s.line;
        EXPECT_EQ(run.out, "") << s.line;
        EXPECT_EQ(run.err, std::string("bcdcalc: argument 1, ") + s.message + "\n") << s.line;
    }
    // a failed statement changes nothing
    EXPECT_EQ(calc({}, "precision(5)\nprecision(0)\nrounding(up)\n1/3\n").out, "0.33333\n");

    // Whole argument lists, since the cases differ in form: a separate value, one joined by '=',
    // and one left out.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } options[] = {
        {{"--precision", "0", "1"}, "--precision needs a whole number of digits from 1 to 1000000, not '0'"},
        {{"--precision=x", "1"}, "--precision needs a whole number of digits from 1 to 1000000, not 'x'"},
        {{"--precision"}, "--precision needs a value"},
        {{"--precision", "9", "--rounding", "up", "1"},
         "--rounding needs half-even, half-up, down, ceiling or floor, not 'up'"},
        {{"--rounding", "floor", "1"},
         "--rounding needs --precision N (the default 58-digit arithmetic rounds as the library does)"},
    };
    for (const auto& o : options) {
        const CalcRun run = calc(o.args);
        EXPECT_EQ(run.status, 2) << o.message;
        EXPECT_EQ(run.err, std::string("bcdcalc: ") + o.message + "\nTry 'bcdcalc --help'.\n");
    }
}

// help and the banner say which arithmetic computes.
TEST(BcdcalcPrecision, HelpAndBannerShowThePrecision) {
    // Searching for a part leaves the rest of the help text free to change.
    EXPECT_NE(calc({"help"}).out.find("\nNow precision(default): 58 digits, the library's arithmetic.\n"),
              std::string::npos);
    const std::string help = calc({"--precision", "100", "--rounding", "floor", "help"}).out;
    EXPECT_NE(help.find("\nNow precision(100), rounding(floor): numbers, + - * /, ^ with a whole exponent, sqrt,\n"
                        "abs, int, frac, round, max, min, exponent compute with 100 digits; the other functions,\n"
                        "pi and e with 58 (a note says so).\n"),
              std::string::npos)
        << help;
    // Here the whole output is compared, so help with a name must print that entry and nothing
    // else.
    EXPECT_EQ(calc({"help precision"}).out,
              "  precision(N)    compute with N digits, 1 to 1000000 (precision(default): the library's 58)\n");
    // With true as the third argument the run shows the banner and the "> " prompt, which the
    // other runs on input lines do not print. quit adds no output after the prompt.
    EXPECT_EQ(calc({"--precision", "100"}, "quit\n", true).out,
              "bcdcalc " BCDMATH_VERSION ", decimal calculator with 100 digits (rounding half-even): type "
              "help for the names, quit to leave\n> ");
    // The --help option prints the usage, a different text from the help statement above; only the
    // beginnings of the two entries are checked.
    const std::string usage = calc({"--help"}).out;
    EXPECT_NE(usage.find("  --precision N compute with N digits (1 to 1000000)"), std::string::npos);
    EXPECT_NE(usage.find("  --rounding MODE  with --precision: half-even"), std::string::npos);
}

}  // namespace
