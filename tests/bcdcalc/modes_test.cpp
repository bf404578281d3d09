// modes_test.cpp -- argument mode, standard-input mode, options and help.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "tests/bcdcalc/calculator_run.h"

namespace {

const std::string kBanner =
    "bcdcalc " BCDMATH_VERSION ", 58-digit decimal calculator: type help for the names, quit to leave\n";

TEST(BcdcalcModes, EachArgumentPrintsOneLine) {
    const CalcRun run = calc({"--sci", "1+2", "1/4", "-2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, sci("+3", 0) + "\n" + sci("+25", -1) + "\n" + sci("-2", 0) + "\n");
}

TEST(BcdcalcModes, OptionsMayStandAnywhereBeforeTheDoubleDash) {
    // "-2" is an expression, not an option; after "--" an option name is an expression too
    CalcRun run = calc({"-2", "--sci", "--digits", "3", "1/4"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "-2.00E+0000\n+2.50E-0001\n");
    run = calc({"--digits", "3", "--", "--digits"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "bcdcalc: argument 1, column 3: unknown name 'digits'\n");
}

TEST(BcdcalcModes, StdinFailingLineIsSkippedAndTheStatusIsOne) {
    const std::string input =
        "1+1\n"
        "2 +\n"          // fails
        "\n"             // blank: skipped silently
        "x = 4\r\n"      // a carriage return before the line end is white space
        "foo(x)\n"       // fails
        "x*ans\n";       // ans is still 4: failed lines leave it alone
    const CalcRun run = calc({"--sci"}, input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, sci("+2", 0) + "\n" + sci("+4", 0) + "\n" + sci("+16", 1) + "\n");
    EXPECT_EQ(run.err,
              "bcdcalc: line 2, column 4: expected an expression, found the end of the expression\n"
              "bcdcalc: line 5, column 1: unknown function 'foo'\n");
}

TEST(BcdcalcModes, StdinWithoutFailuresEndsWithStatusZero) {
    const CalcRun run = calc({"--fixed", "2"}, "1/8\n   \n2^0\n0^-1");  // no final line end
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "+0.13\n+1.00\n" + sci(run_of('+', '9', 58), 9999) + " (overflow)\n");
}

TEST(BcdcalcModes, StdinErrorFlagsMakeTheStatusOne) {
    const CalcRun run = calc({"--sci"}, "1/0\nsqrt(-4)\n3\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, sci("+3", 0) + "\n");
    EXPECT_EQ(run.err, "bcdcalc: line 1, column 2: division by zero in operator '/'\n"
                       "bcdcalc: line 2, column 1: invalid operation in function 'sqrt'\n");
}

// Output that can no longer be written ends the run at once, with status 1, however much
// input is left (a closed pipe must not keep the program reading for ever).
TEST(BcdcalcModes, AFailedWriteStopsTheRun) {
    struct Refusing : std::streambuf {
        int_type overflow(int_type) override { return traits_type::eof(); }
    };
    std::string input;
    for (int i = 0; i < 10000; ++i) input += "1\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"1", "2"}, std::vector<std::string>{"--help"}}) {
        Refusing refusing;
        std::ostream out(&refusing);
        std::istringstream in(input);
        std::ostringstream err;
        EXPECT_EQ(bcdcalc::run_calculator(args, in, out, err, false), 1) << args.size();
        EXPECT_EQ(err.str(), "") << args.size();  // main() says why: it knows the reason
        if (args.empty()) {
            EXPECT_GT(in.rdbuf()->in_avail(), 19000) << "the input was read on";
        }
    }
}

TEST(BcdcalcModes, QuitAndExitEndTheInput) {
    for (const char* word : {"quit", "exit", "  quit\t", "exit\r"}) {
        const CalcRun run = calc({"--sci"}, "1\n" + std::string(word) + "\n2\n");
        EXPECT_EQ(run.status, 0) << word;
        EXPECT_EQ(run.out, sci("+1", 0) + "\n") << word;
        EXPECT_EQ(run.err, "") << word;
    }
    // a failure before keeps the status; on a terminal no line end follows the last prompt
    CalcRun run = calc({"--sci", "--digits", "2"}, "1 +\n1\nquit\n", true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kBanner + "> > +1.0E+0000\n> ");
    // only the word alone ends it, and it cannot be a variable
    run = calc({}, "quit + 1\nexit = 2\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "bcdcalc: line 1, column 1: unknown name 'quit'\n"
                       "bcdcalc: line 2, column 1: cannot assign to 'exit': it ends the input\n");
    // as an argument it is a name like any other
    run = calc({"quit"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "bcdcalc: argument 1, column 1: unknown name 'quit'\n");
}

TEST(BcdcalcModes, EmptyInputGivesNoOutput) {
    const CalcRun run = calc({}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

// A terminal gets a banner and prompts; a pipe or a file gets the results alone (above).
TEST(BcdcalcModes, BannerAndPromptOnlyOnATerminal) {
    const CalcRun run = calc({"--sci", "--digits", "2"}, "1\n2\n", true);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kBanner + "> +1.0E+0000\n> +2.0E+0000\n> \n");
}

TEST(BcdcalcModes, HelpAndVersion) {
    CalcRun run = calc({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: bcdcalc", 0), 0u);
    for (const char* name : {" sin", " atan2", " lgamma", " round", " exponent", " abs_sin"})
        EXPECT_NE(run.out.find(name), std::string::npos) << name;
    // what a user needs to know: how input ends, which power is exact, the fixed-point
    // fallback, the forms of results, the history file, atan2's order (changed), the
    // statements, the errors and the exit status
    for (const char* text : {"quit or exit", "pow(x, y) always", "exact whenever", "in scientific form",
                             "shortest text", "--sci ", "--no-history ", "~/.bcdcalc_history",
                             "atan2(y, x) takes the ordinate first", "help NAME", "format sci",
                             "division by\nzero", "Exit status:"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    run = calc({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("bcdcalc ", 0), 0u);
}

}  // namespace
