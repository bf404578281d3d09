// calculator.h -- the bcdcalc program as a function, so that tests can run it in-process.
//
//     bcdcalc [--digits N | --fixed A] [--] [EXPRESSION ...]
//
// Each expression argument is evaluated and its result printed on a line of its own; the
// first failing argument ends the run with status 1.  Without expressions, standard input
// is read one expression per line (blank lines are skipped) up to its end or a line "quit"
// or "exit"; a failing line is reported and skipped, and the status at the end is 1 if any
// line failed.  A prompt "> " is written only when standard input is a terminal.  Names
// assigned with "name = expression", and ans, the last result, live for the whole run.
//
// A result prints as its scientific text with 58 significant digits, or N with --digits N
// (2 to 58), or as fixed-point text with A decimals with --fixed A (0 to 58; a number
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
// column C: MESSAGE"; a word of input in a message is escaped and cut short (quoted_word).  Usage errors (an
// unknown option, a bad option value) give one line and "Try 'bcdcalc --help'.", status 2.
#ifndef BCDCALC_CALCULATOR_H
#define BCDCALC_CALCULATOR_H

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/bcd_number.h"

namespace bcdcalc {

struct OutputFormat {
    int digits = BCD_DIGITS;  // significant digits of the scientific form, 2..58
    int fixed = -1;           // decimals of the fixed-point form, 0..58; -1: scientific form
};

// The line printed for a result without the error flag (without the line end), marked
// " (overflow)" when value carries the overflow marker or overflowed says that a value on
// the way to it did.
std::string format_result(const BcdNumber& value, const OutputFormat& format, bool overflowed);

// Runs the program on args (the command-line arguments after the program name) and returns
// its exit status: 0, 1 when an expression failed or out failed, 2 for a usage error.
int run_calculator(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, bool stdin_is_terminal);

}  // namespace bcdcalc

#endif  // BCDCALC_CALCULATOR_H
