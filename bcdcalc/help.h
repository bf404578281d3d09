// help.h -- the text of the help statement: every name of the table (names.h), one line each.
//
//     help          the functions, constants, operators and statements, under a heading each
//     help NAME     the line of one name ("help atan2", "help ^", "help format"), and for a
//                   few (roots, root) a paragraph more
//
// The list ends with the current precision and what computes with it (precision.h).
//
// A line is the name's usage padded to a column, then its summary:
//     atan2(y, x)       angle of the point (x, y), ordinate first, in [0, 2pi): ...
#ifndef BCDCALC_HELP_H
#define BCDCALC_HELP_H

#include <string>

#include "bcdcalc/names.h"
#include "bcdcalc/precision.h"

namespace bcdcalc {

// The help line of one name, without the line end.
std::string help_line(const Name& name);

// What help NAME prints: the help line, then the name's details (when it has any) wrapped
// and indented; every line with its line end.
std::string help_entry(const Name& name);

// The whole list, every line ending in a line end, and what the precision computes
// (precision_text).
std::string help_text(const Precision& precision);
std::string help_text();  // with the default precision

// The line saying what computes with how many digits: "Now precision(default): 58 digits,
// the library's arithmetic." or "Now precision(100), rounding(half-even): numbers, + - * /,
// ... compute with 100 digits; the other functions, pi and e with 58 (a note says so)."
std::string precision_text(const Precision& precision);

}  // namespace bcdcalc

#endif  // BCDCALC_HELP_H
