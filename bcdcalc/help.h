// help.h -- the text of the help statement: every name of the table (names.h), one line each.
//
//     help          the functions, constants, operators and statements, under a heading each
//     help NAME     the line of one name ("help atan2", "help ^", "help format")
//
// A line is the name's usage padded to a column, then its summary:
//     atan2(y, x)       angle of the point (x, y), ordinate first, in [0, 2pi): ...
#ifndef BCDCALC_HELP_H
#define BCDCALC_HELP_H

#include <string>

#include "bcdcalc/names.h"

namespace bcdcalc {

// The help line of one name, without the line end.
std::string help_line(const Name& name);

// The whole list, every line ending in a line end.
std::string help_text();

}  // namespace bcdcalc

#endif  // BCDCALC_HELP_H
