// statements.h -- the lines that are statements rather than expressions.
//
//     help [NAME]                 the list of names, or the line of one (help.h)
//     format                      prints the current form of results: "format short"
//     format short                results as their shortest text (the default)
//     format sci                  results as the full record: +1.000...0E+0000 (as --sci)
//     format fixed A              results with A decimals, 0 to 58 (as --fixed A)
//     precision(N)                the next lines compute with N digits, 1 to kPrecisionMax
//                                 (as --precision N; precision.h)
//     precision(default)          the next lines compute with the library's 58-digit arithmetic
//     rounding(MODE)              the rounding with a precision: half-even, half-up, down,
//                                 ceiling, floor (as --rounding MODE); an error without one
//     precision, rounding         print the setting: "precision(default)" or
//                                 "precision(100), rounding(half-even)"
//
// A line is a statement when its first token is the word of a statement of the name table
// (names.h) and it is not an assignment to that word ("help = 2" is refused by the parser as
// an assignment to a statement); the words after the first are its arguments, separated by
// blanks, except for precision and rounding, whose value stands in parentheses so that
// neither line reads as an assignment.  quit and exit, also statements of the table, end the standard-input mode only as
// a line of their own (parser.h's ends_input) and are not run here.  A statement prints
// nothing on its own line but what it is asked for, and sets no ans.
#ifndef BCDCALC_STATEMENTS_H
#define BCDCALC_STATEMENTS_H

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "bcdcalc/precision.h"
#include "bcdcalc/result_text.h"

namespace bcdcalc {

struct StatementResult {
    bool ok = true;
    int column = 0;  // where the error lies, 1-based, when not ok
    std::string message;
};

// The message of rounding(MODE) without a precision.
constexpr std::string_view kRoundingNeedsPrecision =
    "a rounding applies with a precision only: set one first with precision(N) (the default "
    "58-digit arithmetic rounds as the library does)";

// Runs line when it is a statement, writing what it prints to out and changing format and
// precision as it says; nullopt when line is not a statement (it is then an expression).
std::optional<StatementResult> run_statement(std::string_view line, OutputFormat& format,
                                             Precision& precision, std::ostream& out);

// The same with the default precision, which a precision or rounding line changes only for
// itself.
std::optional<StatementResult> run_statement(std::string_view line, OutputFormat& format,
                                             std::ostream& out);

}  // namespace bcdcalc

#endif  // BCDCALC_STATEMENTS_H
