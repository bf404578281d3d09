// parser.h -- reads and evaluates one calculator line.
//
// Grammar (lowest precedence first); the parser is recursive descent and computes values as
// it reads, left to right:
//
//     line       := name '=' expression | expression
//     expression := term { ('+' | '-') term }           left-associative
//     term       := unary { ('*' | '/') unary }          left-associative
//     unary      := ('-' | '+') unary | power             so -2^2 is -(2^2)
//     power      := primary [ '^' unary ]                 right-associative: 2^3^2 is 2^(3^2)
//     primary    := number | name | name '(' arguments ')' | '(' expression ')'
//     arguments  := expression { ',' expression }
//
// + - * / are bcd_add, bcd_sub, bcd_mul and bcd_div, ^ is raise_power (power.h: exact for
// whole exponents where the power fits); unary minus is bcd_neg.
// A number token is handed to parse_number.  A name is a variable assigned earlier in the
// same session, ans (the last result), or a constant (pi, e); a name followed by '(' is a
// function of evaluate.h; an unknown function's message suggests the nearest known names
// (suggest.h).  The first error ends the line: nothing is assigned and ans keeps its value.
// A result that carries the error flag is an error too, "division by zero" (+MAX with the
// flag) or "invalid operation" (zero with it, a domain error), at no column.  Nesting deeper than kMaxNesting levels is an error, so no input exhausts the
// stack.
#ifndef BCDCALC_PARSER_H
#define BCDCALC_PARSER_H

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/bcd_number.h"

namespace bcdcalc {

// Levels of unary operators, exponents, parentheses and function calls one expression may nest.
constexpr int kMaxNesting = 200;

// What one run of the calculator remembers from line to line.
struct Session {
    std::map<std::string, BcdNumber, std::less<>> variables;
    bool has_ans = false;
    BcdNumber ans{};
};

struct LineResult {
    bool ok = false;
    BcdNumber value{};  // the result, when ok
    int column = 0;     // where the error lies, 1-based, when not ok; 0 for a result's error flag
    std::string message;
};

// Evaluates one line.  On success the value becomes ans and, for an assignment, the value
// of the name.
LineResult evaluate_line(std::string_view line, Session& session);

// Whether name may be assigned: not a function, a constant, ans, quit or exit.
bool assignable(std::string_view name);

// Whether line is the word quit or exit (blanks around it allowed), which ends the
// standard-input mode.
bool ends_input(std::string_view line);

}  // namespace bcdcalc

#endif  // BCDCALC_PARSER_H
