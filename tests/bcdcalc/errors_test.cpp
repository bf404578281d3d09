// errors_test.cpp -- every message of the calculator, with its column and exit status.
#include <gtest/gtest.h>

#include <string>

#include "decimal/quoted_word.h"
#include "tests/bcdcalc/calculator_run.h"

namespace {

// Feeds failing expressions and bad command lines to the calculator in-process and compares exit
// status, standard output and standard error with exact texts. Most tests walk a table: an
// expression goes through calc(), and the expected error line is built by putting the fixed
// argument prefix before the case's message. A failing expression must give status 1, a wrong
// option status 2 with a hint at the help. Each run is a fresh call, so the order of cases does
// not matter.
struct ErrorCase {
    // Handed over as one argument, byte for byte, so it may be empty or hold control bytes and
    // broken UTF-8.
    std::string expression;
    // Starts at the word "column" and leaves out the line end, which the loops append.
    std::string message;  // what follows "bcdcalc: argument 1, "
};

// Columns count from 1, and an unexpected end is reported one past the last character: "1 +" has 3
// characters, so its end is column 4. Blanks count too, so "   " also fails at column 4.
TEST(BcdcalcErrors, SyntaxErrorsNameTheColumnAndWhatWasExpected) {
    // A byte outside ASCII is named singly, so the two-byte sign in "2 \xc3\x97 3" is reported as
    // 0xC3 at column 3. The last case has 65 sevens, one more than the 64 a message shows, so it
    // pins where the cut and the byte count begin.
    const ErrorCase cases[] = {
        {"1 +", "column 4: expected an expression, found the end of the expression"},
        {"", "column 1: expected an expression, found the end of the expression"},
        {"   ", "column 4: expected an expression, found the end of the expression"},
        {"*2", "column 1: expected an expression, found '*'"},
        {"2 * / 3", "column 5: expected an expression, found '/'"},
        {"()", "column 2: expected an expression, found ')'"},
        {"(1+2", "column 5: expected an operator or ')', found the end of the expression"},
        {"(1 2)", "column 4: expected an operator or ')', found number '2'"},
        {"1 2", "column 3: expected an operator or the end of the expression, found number '2'"},
        {"2)", "column 2: expected an operator or the end of the expression, found ')'"},
        {"2pi", "column 2: expected an operator or the end of the expression, found name 'pi'"},
        {"2e", "column 2: expected an operator or the end of the expression, found name 'e'"},
        {"1 = 2", "column 3: expected an operator or the end of the expression, found '='"},
        {"x = 1 = 2", "column 7: expected an operator or the end of the expression, found '='"},
        {"1, 2", "column 2: expected an operator or the end of the expression, found ','"},
        {"1 # 2", "column 3: expected an operator or the end of the expression, found character '#'"},
        {"\x01", "column 1: expected an expression, found byte 0x01"},
        {"2 \xc3\x97 3", "column 3: expected an operator or the end of the expression, found byte 0xC3"},
        {"max(1 2)", "column 7: expected an operator, ',' or ')', found number '2'"},
        {"max(1,", "column 7: expected an expression, found the end of the expression"},
        {"sin(1", "column 6: expected an operator, ',' or ')', found the end of the expression"},
        {"sin", "column 4: expected '(' after the function name 'sin', found the end of the expression"},
        {"sin 1", "column 5: expected '(' after the function name 'sin', found number '1'"},
        {"x =", "column 4: expected an expression, found the end of the expression"},
        {"1234567890123456789012345678 1", "column 30: expected an operator or the end of the expression, found number '1'"},
        {"1 " + std::string(65, '7'),
         "column 3: expected an operator or the end of the expression, found number '" +
             std::string(64, '7') + "...' (65 bytes)"},
    };
    for (const ErrorCase& c : cases) {
        const CalcRun run = calc({"--", c.expression});
        // Status 1 marks an expression that failed; 2 is kept for wrong options, as UsageErrors
        // checks.
        EXPECT_EQ(run.status, 1) << c.expression;
        EXPECT_EQ(run.out, "") << c.expression;
        // Comparing the whole stream also proves that one error gives exactly one line, with no
        // follow-up messages.
        EXPECT_EQ(run.err, "bcdcalc: argument 1, " + c.message + "\n") << c.expression;
    }
}

// Number literals are read strictly, and every word a message shows is escaped and cut short.
TEST(BcdcalcErrors, MalformedAndOutOfRangeNumbersAndHostileWords) {
    // Ten million digits put the leading digit at exponent 9999999. With e-10009999 appended, the
    // value's exponent is 9999999 - 10009999 = -10000, just one below the lowest allowed, so the
    // digits must be counted in before the range is judged. The suffix adds 10 bytes, hence
    // 10000010 in the message.
    const std::string huge(10'000'000, '5');
    // The range applies to the exponent of the leading digit, not the one written: 10e9999 is
    // 1e10000 and 0.01e-9998 is 1e-10000, and both fail. The byte order mark is a separate literal
    // from "2" because a hex escape would otherwise swallow that digit.
    const ErrorCase cases[] = {
        {"1.2.3", "column 1: malformed number '1.2.3'"},
        {"2 + 1..5", "column 5: malformed number '1..5'"},
        {".", "column 1: malformed number '.'"},
        {"1e99999", "column 1: number '1e99999' is out of range (exponents -9999 to +9999)"},
        {"1e-99999", "column 1: number '1e-99999' is out of range (exponents -9999 to +9999)"},
        {"3 * 1e10000", "column 5: number '1e10000' is out of range (exponents -9999 to +9999)"},
        {"10e9999", "column 1: number '10e9999' is out of range (exponents -9999 to +9999)"},
        {"0.01e-9998", "column 1: number '0.01e-9998' is out of range (exponents -9999 to +9999)"},
        {huge + "e-10009999", "column 1: number '" + std::string(64, '5') +
                                  "...' (10000010 bytes) is out of range (exponents -9999 to +9999)"},
        {"1 + " + std::string(1'000'000, 'x'),
         "column 5: unknown name '" + std::string(64, 'x') + "...' (1000000 bytes)"},
        {"\xEF\xBB\xBF" "2", "column 1: expected an expression, found byte 0xEF"},
        {"2 \x1B[2J", "column 3: expected an operator or the end of the expression, found byte 0x1B"},
        {"x" + std::string(70, 'y') + "(1)",
         "column 1: unknown function 'x" + std::string(63, 'y') + "...' (71 bytes)"},
    };
    for (const ErrorCase& c : cases) {
        const CalcRun run = calc({"--", c.expression});
        // The label goes through quoted_word because this table holds an expression of ten million
        // digits and one with an escape byte, which would otherwise land raw in the test log.
        EXPECT_EQ(run.status, 1) << quoted_word(c.expression);
        EXPECT_EQ(run.out, "") << quoted_word(c.expression);
        EXPECT_EQ(run.err, "bcdcalc: argument 1, " + c.message + "\n") << quoted_word(c.expression);
    }
}

TEST(BcdcalcErrors, NamesAndArgumentCounts) {
    // Errors about a name or an argument count point at the name, while a bad digit count points
    // at the second argument: in "round(1.5, 2.5)" that is column 12. A digit count of 1/0 gives
    // the same digit count message, not a division by zero.
    const ErrorCase cases[] = {
        {"foo + 1", "column 1: unknown name 'foo'"},
        {"2 * Pi", "column 5: unknown name 'Pi'"},
        {"foo(1)", "column 1: unknown function 'foo'"},
        // the nearest known names: other tools' name, a prefix, one edit, letter case, arc-
        {"log(2)", "column 1: unknown function 'log'; did you mean ln or log10?"},
        {"exp10(2)", "column 1: unknown function 'exp10'; did you mean exp or pow10?"},
        {"co(1)", "column 1: unknown function 'co'; did you mean cos, cot, cosh or coth?"},
        {"sni(1)", "column 1: unknown function 'sni'; did you mean sin?"},
        {"sqr(4)", "column 1: unknown function 'sqr'; did you mean sqrt?"},
        {"lgama(4)", "column 1: unknown function 'lgama'; did you mean lgamma?"},
        {"Sin(1)", "column 1: unknown function 'Sin'; did you mean sin?"},
        {"ATAN2(1, 2)", "column 1: unknown function 'ATAN2'; did you mean atan2?"},
        {"arctan(1)", "column 1: unknown function 'arctan'; did you mean atan?"},
        {"arcsinh(1)", "column 1: unknown function 'arcsinh'; did you mean asinh?"},
        {"pi(2)", "column 1: 'pi' is not a function"},
        {"ans(2)", "column 1: 'ans' is not a function"},
        {"ans", "column 1: 'ans' has no value yet"},
        {"sin(1, 2)", "column 1: 'sin' takes 1 argument, got 2"},
        {"1 + atan2(1)", "column 5: 'atan2' takes 2 arguments, got 1"},
        {"hypot()", "column 1: 'hypot' takes 2 arguments, got 0"},
        {"round(1.5)", "column 1: 'round' takes 2 arguments, got 1"},
        {"round(1.5, 2.5)", "column 12: round's digit count must be an integer from 1 to 60"},
        {"round(1.5, 0)", "column 12: round's digit count must be an integer from 1 to 60"},
        {"round(1.5, 61)", "column 12: round's digit count must be an integer from 1 to 60"},
        {"round(1.5, -2)", "column 12: round's digit count must be an integer from 1 to 60"},
        {"round(1.5, 1/0)", "column 12: round's digit count must be an integer from 1 to 60"},
        {"round(1.5, 1e3)", "column 12: round's digit count must be an integer from 1 to 60"},
        {"pi = 3", "column 1: cannot assign to 'pi': it is a constant"},
        {"e = 3", "column 1: cannot assign to 'e': it is a constant"},
        {"sin = 3", "column 1: cannot assign to 'sin': it is a function"},
        {"ans = 3", "column 1: cannot assign to 'ans': it holds the last result"},
    };
    for (const ErrorCase& c : cases) {
        // No "--" is needed here, since no expression in this table starts with a dash.
        const CalcRun run = calc({c.expression});
        EXPECT_EQ(run.status, 1) << c.expression;
        EXPECT_EQ(run.out, "") << c.expression;
        EXPECT_EQ(run.err, "bcdcalc: argument 1, " + c.message + "\n") << c.expression;
    }
}

TEST(BcdcalcErrors, DeepNestingIsAnErrorNotACrash) {
    // Four ways to nest: a bracket, a prefix sign, a function call and the right operand of a
    // power.
    for (const char* opener : {"(", "-", "sin(", "2^"}) {
        std::string deep;
        // The brackets are never closed; the nesting limit has to be reported long before the end
        // of the text is reached.
        for (int i = 0; i < 100000; ++i) deep += opener;
        deep += "1";
        // The "--" matters here: a run of minus signs would otherwise look like an option.
        const CalcRun run = calc({"--", deep});
        EXPECT_EQ(run.status, 1) << opener;
        EXPECT_EQ(run.out, "") << opener;
        // The error stands just after 200 openers: column 201 for "(", 401 for "2^" and 801 for
        // "sin(".
        const std::string column = std::to_string(200 * std::string(opener).size() + 1);
        EXPECT_EQ(run.err, "bcdcalc: argument 1, column " + column +
                               ": expression nested more than 200 levels deep\n") << opener;
    }
    // 200 levels are fine
    EXPECT_EQ(record_of(std::string(199, '(') + "7" + std::string(199, ')')), sci("+7", 0));
}

TEST(BcdcalcErrors, FirstFailingArgumentEndsTheRun) {
    // Options are not counted, so "x +" is argument 3 although it is the fourth string.
    const CalcRun run = calc({"--sci", "1", "x = 2", "x +", "3"});
    EXPECT_EQ(run.status, 1);
    // Results printed before the failure stay, and the assignment prints its value; there is no
    // +3, because the last argument is not evaluated. Standard input differs: there a failing line
    // is skipped and reading goes on.
    EXPECT_EQ(run.out, sci("+1", 0) + "\n" + sci("+2", 0) + "\n");
    EXPECT_EQ(run.err, "bcdcalc: argument 3, column 4: expected an expression, found the end of the expression\n");
}

// Options are checked before anything is evaluated: in the case where "pi" comes before a
// "--digits" without a value, the output is still empty.
TEST(BcdcalcErrors, UsageErrors) {
    const struct {
        // The full argument list, since these cases depend on how an option and its value are
        // split, as in "--digits x" against "--digits=x".
        std::vector<std::string> args;
        // Follows "bcdcalc: " directly; a usage error names no argument number or column.
        std::string message;
    } cases[] = {
        {{"--digits", "1", "pi"}, "--digits needs an integer from 2 to 58, not '1'"},
        {{"--digits", "59", "pi"}, "--digits needs an integer from 2 to 58, not '59'"},
        {{"--digits=x", "pi"}, "--digits needs an integer from 2 to 58, not 'x'"},
        {{"--digits", " 5", "pi"}, "--digits needs an integer from 2 to 58, not ' 5'"},
        {{"--fixed", "59", "pi"}, "--fixed needs an integer from 0 to 58, not '59'"},
        {{"--fixed=-1", "pi"}, "--fixed needs an integer from 0 to 58, not '-1'"},
        {{"pi", "--digits"}, "--digits needs a value"},
        {{"--digits", "5", "--fixed", "2", "pi"}, "--digits and --fixed cannot be used together"},
        {{"--bogus", "pi"}, "unknown option '--bogus'"},
        {{"--\x1B]0;x\x07", "pi"}, "unknown option '--\\x1B]0;x\\x07'"},
        {{"--digits", std::string(100, '9'), "pi"},
         "--digits needs an integer from 2 to 58, not '" + std::string(64, '9') + "...' (100 bytes)"},
    };
    for (const auto& c : cases) {
        const CalcRun run = calc(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        // Unlike an expression error, a usage error has a second line pointing to the help.
        EXPECT_EQ(run.err, "bcdcalc: " + c.message + "\nTry 'bcdcalc --help'.\n");
    }
}

}  // namespace
