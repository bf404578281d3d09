// statements_test.cpp -- help, help NAME and format, and the name table behind them.
#include <gtest/gtest.h>

#include <string>

#include "bcdcalc/help.h"
#include "bcdcalc/names.h"
#include "tests/bcdcalc/calculator_run.h"

namespace {

using bcdcalc::Name;
using bcdcalc::NameKind;

// The help lists the table, and every function it lists is one the calculator calls: the
// help and the evaluation cannot drift apart.
TEST(BcdcalcStatements, HelpListsEveryNameOnceAndEveryFunctionIsCallable) {
    const CalcRun run = calc({"help"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const char* heading : {"Functions (angles in radians):\n", "\nConstants:\n",
                                "\nOperators, loosest first:\n", "\nStatements (a line of their own):\n"})
        EXPECT_NE(run.out.find(heading), std::string::npos) << heading;
    for (const Name& name : bcdcalc::names()) {
        const std::string line = bcdcalc::help_line(name) + "\n";
        const std::size_t at = run.out.find(line);
        EXPECT_NE(at, std::string::npos) << name.name;
        EXPECT_EQ(run.out.find(line, at + 1), std::string::npos) << name.name << " twice";
        // help NAME prints the same line, alone unless the name has details to add
        const std::string entry = calc({"help " + std::string(name.name)}).out;
        EXPECT_EQ(entry.substr(0, line.size()), line) << name.name;
        if (name.details.empty()) {
            EXPECT_EQ(entry, line) << name.name;
        }
        if (name.kind == NameKind::Function) {
            const std::string call = std::string(name.name) + (name.shape == bcdcalc::Shape::Unary ? "(2)" : "(2, 3)");
            const CalcRun called = calc({call});
            EXPECT_EQ(called.err.find("unknown"), std::string::npos) << call << ": " << called.err;
        }
    }
    // a few lines as a user reads them
    EXPECT_EQ(calc({"help atan2"}).out, "  atan2(y, x)     angle of the point (x, y), ordinate first, in [0, 2pi)\n");
    EXPECT_EQ(calc({"help ^"}).out.rfind("  x ^ y           power, right-associative", 0), 0u);
    EXPECT_EQ(calc({"help ="}).out.rfind("  NAME = x        gives the variable NAME", 0), 0u);
    EXPECT_EQ(calc({"help format"}).out.rfind("  format [FORM]   results as: short", 0), 0u);
}

TEST(BcdcalcStatements, HelpErrors) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"help sinn", "column 6: no help for 'sinn'; did you mean sin or sinh?"},
        {"help Help", "column 6: no help for 'Help'; did you mean help?"},
        {"help arcsin", "column 6: no help for 'arcsin'; did you mean asin?"},
        {"help zzz", "column 6: no help for 'zzz'"},
        {"help sin cos", "column 10: help takes one name, found also 'cos'"},
        {"help \x1b[2J", "column 6: no help for '\\x1B[2J'"},
        {"help = 2", "column 1: cannot assign to 'help': it is a statement"},
        {"format = 1", "column 1: cannot assign to 'format': it is a statement"},
    };
    for (const auto& c : cases) {
        const CalcRun run = calc({"--", c.line});
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_EQ(run.out, "") << c.line;
        EXPECT_EQ(run.err, std::string("bcdcalc: argument 1, ") + c.message + "\n") << c.line;
    }
}

// format switches how the next results print, for the rest of the run; a bad format line
// fails and changes nothing.
TEST(BcdcalcStatements, FormatSwitchesTheFormOfResults) {
    const CalcRun run = calc({}, "1/4\n"
                                 "format sci\n"
                                 "1/4\n"
                                 "format\n"
                                 "format fixed 2\n"
                                 "1/4\n"
                                 "format long\n"
                                 "format fixed 59\n"
                                 "format fixed\n"
                                 "format sci 2\n"
                                 "1/4\n"
                                 "format short\n"
                                 "1/4\n"
                                 "format\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "0.25\n" + sci("+25", -1) + "\nformat sci\n+0.25\n+0.25\n0.25\nformat short\n");
    EXPECT_EQ(run.err,
              "bcdcalc: line 7, column 8: format takes short, sci or fixed A, not 'long'\n"
              "bcdcalc: line 8, column 14: format fixed needs a count of decimals from 0 to 58, not '59'\n"
              "bcdcalc: line 9, column 8: format fixed needs a count of decimals, 0 to 58\n"
              "bcdcalc: line 10, column 12: expected the end of the line, found '2'\n");
    // as arguments, and keeping --digits
    EXPECT_EQ(calc({"--digits", "3", "pi", "format sci", "pi"}).out, "3.14\n+3.14E+0000\n");
    // --sci is the same as format sci, and cannot go with --fixed
    EXPECT_EQ(calc({"--sci", "1/4"}).out, sci("+25", -1) + "\n");
    const CalcRun both = calc({"--sci", "--fixed", "2", "1"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "bcdcalc: --sci and --fixed cannot be used together\nTry 'bcdcalc --help'.\n");
}

}  // namespace
