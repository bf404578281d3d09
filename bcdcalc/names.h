// names.h -- every name the calculator knows, in one table: its functions, constants,
// operators and statements, each with how it is written and one line saying what it does.
//
// The same table drives the evaluation (find_function, find_constant), the words that cannot
// be assigned, the suggestions for an unknown name (suggest.h) and the help (help.h), so the
// help lists exactly what the calculator reads.  A new function is one row here (and, for a
// new shape of call, a case in evaluate.cpp); one that BigDecimal computes exactly or
// correctly rounded names its entry for a precision too (wide_functions.h), else it computes
// with 58 digits at every precision; a new statement is one row and one case in
// the calculator's statement switch (statements.cpp), which the compiler checks.
#ifndef BCDCALC_NAMES_H
#define BCDCALC_NAMES_H

#include <span>
#include <string_view>

#include "bigdecimal/bigdecimal.h"
#include "engine/bcd_number.h"

namespace bcdcalc {

using UnaryEntry = void (*)(const BcdNumber* x, BcdNumber* out);
using BinaryEntry = void (*)(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);
// The same function at the calculator's precision (wide_functions.h), where it has one.
using WideUnaryEntry = BigDecimal (*)(const BigDecimal& x, BigContext& ctx);
using WideBinaryEntry = BigDecimal (*)(const BigDecimal& x, const BigDecimal& y, BigContext& ctx);

enum class NameKind { Function, Constant, Operator, Statement };

enum class Shape {
    Unary,          // f(x)
    Binary,         // f(x, y)
    RoundToDigits,  // round(x, n): n an integer from kRoundDigitsMin to kRoundDigitsMax
    PolynomialRoot, // root(k, POLY): the parser reads it (polynomial_argument.h)
};

// The statements: lines that do something other than compute a value.
// roots(POLY) is one: it prints the roots of a polynomial and gives no value; the parser
// reads it, since its coefficients are expressions.
enum class StatementId { Help, Format, Precision, Rounding, Roots, Quit };

struct Name {
    std::string_view name;
    NameKind kind;
    std::string_view usage;    // how it is written: "atan2(y, x)", "x ^ y", "help [NAME]"
    std::string_view summary;  // what it does, one line
    std::string_view details = {};  // more, which help NAME shows after the line; mostly empty
    // functions
    Shape shape = Shape::Unary;
    UnaryEntry unary = nullptr;    // set for Shape::Unary
    BinaryEntry binary = nullptr;  // set for Shape::Binary
    // with a precision set, the function computed at it; without one (nullptr) it computes
    // with 58 digits (round(x, n) always has its own, wide_round)
    WideUnaryEntry wide_unary = nullptr;
    WideBinaryEntry wide_binary = nullptr;
    // constants
    const BcdNumber* constant = nullptr;
    // statements
    StatementId statement = StatementId::Help;
};

// A function is a row of the table whose kind is NameKind::Function.
using Function = Name;

// Every name, in the order the help lists them: functions, constants, operators, statements.
std::span<const Name> names();

// The name called name (of any kind), or nullptr.  Operators are found by their symbol.
const Name* find_name(std::string_view name);

// The function called name, or nullptr.
const Function* find_function(std::string_view name);

// Whether f computes at the calculator's precision when one is set (precision.h), rather
// than with 58 digits.
bool at_precision(const Function& f);

// The named constant (pi, e) from the library's constant table, or nullptr.  ans, listed as
// a constant for the help, holds no fixed value: nullptr.
const BcdNumber* find_constant(std::string_view name);

// The statement whose word is name, or nullptr.
const Name* find_statement(std::string_view name);

}  // namespace bcdcalc

#endif  // BCDCALC_NAMES_H
