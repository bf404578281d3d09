// expression_syntax.h -- the syntax of a polynomial expression: its tokens, its numbers and its
// grammar, turned into a postfix program for the expansion (polynomial_expansion.h).
//
// Grammar (white space -- blanks, tabs, CR, LF -- anywhere between tokens; '#' ends the
// expression, the rest of its line is a comment):
//   sum      := product { ('+' | '-') product }
//   product  := factor { '*' factor | '/' factor | power }   (the last: implicit multiplication,
//                                                          when x, z, i or '(' follows)
//   factor   := { '+' | '-' } power
//   power    := primary [ '^' exponent ]
//   exponent := primary [ '^' exponent ]                    (2^3^2 is 2^9)
//   primary  := number | x | z | i | I | '(' sum ')'
//   number   := digits with at most one point (at least one digit), then optionally e or E,
//               an optional sign and digits: 7, 1.5, .5, 2., 1.5e-3
// So -x^2 is -(x^2), 3x^2 is 3(x^2), and a product is read from the left: 1/3x is x/3 and
// x/2(x+1) is (x/2)(x+1).  A number never follows another operand without an operator: "x 2",
// "(x-1)2" and "2 3" are errors.  The divisor of '/' and the exponent of '^' may not contain
// the variable; one expression uses one variable, x or z.  Parentheses and exponents nest at
// most max_depth levels.  Columns count bytes from 1.
#ifndef BCDMATH_ROOTFINDER_POLYNOMIAL_EXPRESSION_SYNTAX_H
#define BCDMATH_ROOTFINDER_POLYNOMIAL_EXPRESSION_SYNTAX_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "decimal/decimal.h"

constexpr std::size_t kMaxExpressionBytes = 1000000000;  // columns stay within an int

// One step of the postfix program: operands are pushed, operators pop theirs.  A step is 16
// bytes; a number is read again from the expression when it is pushed.
struct ExpressionStep {
    enum class Kind : unsigned char {
        number,     // push the number text.substr(column - 1, length)
        variable,   // push x
        imaginary,  // push i
        add,        // pop b, a; push a + b
        subtract,   // pop b, a; push a - b
        multiply,   // pop b, a; push a * b
        divide,     // pop b, a; push a / b (b without the variable)
        negate,     // pop a; push -a
        power,      // pop e, a; push a^e (e without the variable)
    };
    Kind kind = Kind::number;
    int column = 0;          // of the token: the number, the letter or the operator
    int operand_column = 0;  // power: the column where its exponent begins
    int length = 0;          // number: its length in bytes
};
struct ExpressionProgram {
    std::vector<ExpressionStep> steps;
    char variable = 'x';        // the letter the expression uses ('x' when none)
    bool has_variable = false;  // some step pushes the variable
};

// A fault of an expression: its column (1-based byte; 0 when the fault is the expression as a
// whole) and the message, which begins "column N: " when there is a column.
struct ExpressionFault {
    int column = 0;
    std::string message;
};

// Reads text into program; false with fault filled in when it is not a well-formed expression
// (or longer than kMaxExpressionBytes).
bool parse_polynomial_expression(std::string_view text, int max_depth, ExpressionProgram& program,
                                 ExpressionFault& fault);

// The message with its column in front: "column 7: " + what.
ExpressionFault expression_fault(int column, const std::string& what);

#endif  // BCDMATH_ROOTFINDER_POLYNOMIAL_EXPRESSION_SYNTAX_H
