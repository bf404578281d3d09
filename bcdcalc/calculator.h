// calculator.h -- the bcdcalc program as a function, so that tests can run it in-process.
//
//     bcdcalc [--precision N [--rounding MODE]] [--digits N | --fixed A] [--sci] [--no-history]
//             [--] [EXPRESSION ...]
//
// Each expression argument is evaluated and its result printed on a line of its own; the
// first failing argument ends the run with status 1.  Without expressions, standard input
// is read one expression per line (blank lines are skipped) up to its end or a line "quit"
// or "exit"; a failing line is reported and skipped, and the status at the end is 1 if any
// line failed.  Names assigned with "name = expression", and ans, the last result, live for
// the whole run.  A line (or an argument) may also be a statement (statements.h): help,
// help NAME, format short, format sci, format fixed A, precision(N), precision(default),
// rounding(MODE), or roots(POLY), which prints the roots of a polynomial one per line
// (roots_text.h) and sets no ans; root(k, POLY) is root k as a value (polynomial_argument.h).
// A line roots(...) whose solve is not reliable prints its roots marked and fails.
//
// Without a precision every line computes with the library's 58-digit arithmetic, byte for
// byte as it always has.  --precision N (1 to kPrecisionMax) or precision(N) computes the
// next lines with BigDecimal at N digits under --rounding MODE or rounding(MODE) (precision.h,
// arithmetic.h); a result prints with up to N digits (wide_text.h).  A line at more than 58
// digits that used a function, a constant or a power computed with 58 digits writes after
// its result one note on err, "bcdcalc: line K: note: 'sin', 'pi' computed with 58 digits,
// not 100", and still succeeds.
//
// When standard input is a terminal, the standard-input mode first writes a banner, one line
// with the version, the precision when one is given, and the word help, and a prompt "> " before each line; with line editing
// (console.line_editing: standard input and output are terminals and the build has libedit,
// line_editor.h) the lines are read through the line editor, with the history kept in
// ~/.bcdcalc_history unless --no-history is given.
//
// A result prints as its shortest text (result_text.h: 2, 0.1, 1e-30) with 58 significant
// digits, or N with --digits N (2 to 58); with --sci as the full scientific record
// (+2.000...0E+0000); with --fixed A as fixed-point text with A decimals (0 to 58; a number
// outside the fixed-point range prints as its full scientific text).  One carrying the
// overflow marker, or computed from a value that carried it, prints its digits followed by
// " (overflow)".  An expression fails on a syntax error, a malformed or out-of-range number,
// or when any value on the way carries the error flag ("division by zero in operator '/'",
// "invalid operation in function 'ln'"; parser.h).
//
// Every write to out is checked: when out fails (a full disk, a closed pipe), the run stops
// with status 1 at once -- the caller, which knows why, says so (main.cpp).
//
// Messages go to err as "bcdcalc: argument K, column C: MESSAGE" or "bcdcalc: line K,
// column C: MESSAGE"; a word of input in a message is escaped and cut short (quoted_word).
// Usage errors (an unknown option, a bad option value) give one line and "Try 'bcdcalc
// --help'.", status 2.
#ifndef BCDCALC_CALCULATOR_H
#define BCDCALC_CALCULATOR_H

#include <iosfwd>
#include <string>
#include <vector>

#include "bcdcalc/result_text.h"

namespace bcdcalc {

// What the program knows of its terminal.
struct Console {
    bool stdin_is_terminal = false;  // the banner and the prompt
    bool line_editing = false;       // read standard input through the line editor
};

// Runs the program on args (the command-line arguments after the program name) and returns
// its exit status: 0, 1 when an expression failed or out failed, 2 for a usage error.
int run_calculator(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, Console console);

// The same without line editing.
int run_calculator(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, bool stdin_is_terminal);

}  // namespace bcdcalc

#endif  // BCDCALC_CALCULATOR_H
