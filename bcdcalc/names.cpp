// names.cpp -- the table of every name of the calculator (see names.h).
#include "bcdcalc/names.h"

#include <array>

#include "bcdcalc/wide_functions.h"
#include "functions/circular/circular.h"
#include "functions/explog/explog.h"

namespace bcdcalc {

namespace {

// atan2(y, x) takes the ordinate first, as the library's C++ atan2(y, x) does; the entry
// point takes the abscissa first.  The angle is bcd_atan2's, in [0, 2pi).
void atan2_ordinate_first(const BcdNumber* y, const BcdNumber* x, BcdNumber* out) {
    // The two arguments trade places here: atan2(1, 0) in the calculator has y = 1 and x = 0 and
    // calls bcd_atan2 with 0 first, then 1. Passing bcd_atan2 straight to the table would compile
    // just as well and give the angle of the mirrored point.
    bcd_atan2(x, y, out);
}

constexpr Name unary(std::string_view name, std::string_view usage, std::string_view summary,
                     UnaryEntry entry) {
    // Shape and entry are set together: the shape tells which of the entry fields holds the
    // function. Fields not set here keep their defaults, so the row has no wide entry until
    // with_wide adds one.
    Name n{name, NameKind::Function, usage, summary};
    n.shape = Shape::Unary;
    n.unary = entry;
    return n;
}

constexpr Name binary(std::string_view name, std::string_view usage, std::string_view summary,
                      BinaryEntry entry) {
    // As in unary, but the entry takes two operands in the order they are written in the call; a
    // library function with another order needs an adapter such as atan2_ordinate_first.
    Name n{name, NameKind::Function, usage, summary};
    n.shape = Shape::Binary;
    n.binary = entry;
    return n;
}

// The name doubles as the usage, since a constant is written bare. The row keeps the pointer and
// not a copy of the number, so value must point to something that lives as long as the table, or
// be null for a name whose value is not fixed, as for ans.
Name constant(std::string_view name, std::string_view summary, const BcdNumber* value) {
    Name n{name, NameKind::Constant, name, summary};
    n.constant = value;
    return n;
}

// An operator row carries only its text: no shape, entry or statement id is set, so adding one
// here changes what help lists and find_name finds, not what is computed.
constexpr Name op(std::string_view symbol, std::string_view usage, std::string_view summary) {
    return Name{symbol, NameKind::Operator, usage, summary};
}

constexpr Name statement(std::string_view word, std::string_view usage, std::string_view summary,
                         StatementId id) {
    // The id, not the word, says what the statement does, so two words can share one: quit and
    // exit both carry StatementId::Quit.
    Name n{word, NameKind::Statement, usage, summary};
    n.statement = id;
    return n;
}

// The row f, computed at the precision by wide.
constexpr Name with_wide(Name f, WideUnaryEntry wide) {
    // f is a copy, changed and returned, which lets the call wrap a row inside the table. The
    // 58-digit entry stays in place beside the wide one. The type of the second argument picks the
    // overload, so the wide entry should take as many operands as the row's own.
    f.wide_unary = wide;
    return f;
}

constexpr Name with_wide(Name f, WideBinaryEntry wide) {
    f.wide_binary = wide;
    return f;
}

// round has a shape of its own because its second argument is a count of digits and not an
// ordinary operand. Neither an entry nor a wide entry is set, which is why at_precision has to
// test for this shape by name.
constexpr Name round_to_digits() {
    Name n{"round", NameKind::Function, "round(x, n)",
           "x rounded half away from zero to n significant digits (1 to 60)"};
    n.shape = Shape::RoundToDigits;
    return n;
}

// The k-th root of a polynomial as a value (the parser reads the call: polynomial_argument.h).
constexpr Name polynomial_root() {
    // No entry is set, as the first argument is an index and the rest a polynomial rather than two
    // numbers. With no wide entry either, at_precision is false for it, in keeping with the
    // 58-digit roots the details promise.
    Name n{"root", NameKind::Function, "root(k, POLY)",
           "root k of the polynomial POLY (as for roots) as a value, when real; k from 1"};
    n.shape = Shape::PolynomialRoot;
    n.details =
        "k counts from 1 to the order in the order roots(POLY) prints them. A complex root is an "
        "error naming its imaginary part, and so is a root of an unreliable solve. The roots are "
        "the library's 58-digit ones, every digit guaranteed.";
    return n;
}

constexpr Name roots_statement() {
    // A statement and not a function, since it prints lines and yields no value:
    // find_function("roots") gives null, while find_function("root") finds the row above.
    Name n{"roots", NameKind::Statement, "roots(POLY[, accuracy])",
           "prints the roots of POLY, one per line (accuracy: with radii)"};
    n.statement = StatementId::Roots;
    // One paragraph without line ends: help_entry passes it to wrapped, which cuts it at its
    // blanks. The order of the roots told here is also what k means in root(k, POLY), so the two
    // texts have to change together.
    n.details =
        "POLY is either the coefficients, highest power first, each an expression (roots(1, -6, "
        "11, -6)), or one expression in x or z in the grammar of rootfinder -p (roots(x^3 - 6x^2 "
        "+ 11x - 6)): numbers, x or z, i for complex coefficients, + - *, / by a number, ^ with a "
        "whole exponent, parentheses, 3x^2; there x is the polynomial's variable whatever a "
        "variable x holds, and no other name is read. The roots come by real part, largest first, "
        "then by imaginary part, a conjugate pair with its positive imaginary part first, the "
        "zero roots last: the k of root(k, POLY). A complex root prints as a + bi or a - bi. "
        "With accuracy each root is followed by \u00b1 its inclusion radius (3 digits, rounded "
        "up) and, in a cluster of m roots (a multiple root), by (\u00d7m). A solve that fails "
        "marks each root (unreliable) and fails the line. The roots are refined on the coefficients "
        "as given (an expression in x expanded exactly) until each of their 58 digits is "
        "guaranteed; they are 58-digit values at every precision; roots gives no value and leaves "
        "ans as it was.";
    return n;
}

// The order of the rows is the order in which help prints them, and rows of one kind must stay
// next to each other, or help_text repeats a heading. The names are all different, across kinds as
// well, so find_name has one possible answer; a new row should keep that. The array's size is
// deduced from the rows.
const std::array kNames = {
    // circular functions, in radians
    unary("sin", "sin(x)", "sine of x", bcd_sin),
    unary("cos", "cos(x)", "cosine of x", bcd_cos),
    unary("tan", "tan(x)", "tangent of x", bcd_tan),
    unary("cot", "cot(x)", "cotangent, 1/tan(x)", bcd_cot),
    unary("sec", "sec(x)", "secant, 1/cos(x)", bcd_sec),
    unary("csc", "csc(x)", "cosecant, 1/sin(x)", bcd_csc),
    unary("abs_sin", "abs_sin(x)", "|sin(x)|", bcd_abs_sin),
    unary("asin", "asin(x)", "arcsine, in [-pi/2, pi/2], for |x| <= 1", bcd_asin),
    unary("acos", "acos(x)", "arccosine, in [0, pi], for |x| <= 1", bcd_acos),
    unary("atan", "atan(x)", "arctangent, in [-pi/2, pi/2]", bcd_atan),
    unary("acot", "acot(x)", "arccotangent, pi/2 - atan(x), in [0, pi]", bcd_acot),
    unary("asec", "asec(x)", "arcsecant, acos(1/x), for |x| >= 1", bcd_asec),
    unary("acsc", "acsc(x)", "arccosecant, asin(1/x), for |x| >= 1", bcd_acsc),
    binary("atan2", "atan2(y, x)",
           "angle of the point (x, y), ordinate first, in [0, 2pi)",
           atan2_ordinate_first),
    binary("hypot", "hypot(x, y)", "sqrt(x^2 + y^2), without overflow on the way", bcd_hypot),
    // roots, logarithms, exponentials and powers
    with_wide(unary("sqrt", "sqrt(x)", "square root, for x >= 0", bcd_sqrt), wide_sqrt),
    unary("ln", "ln(x)", "natural logarithm, for x > 0", bcd_ln),
    unary("log10", "log10(x)", "common logarithm, for x > 0", bcd_log10),
    unary("exp", "exp(x)", "e^x", bcd_exp),
    unary("pow10", "pow10(x)", "10^x", bcd_pow10),
    binary("pow", "pow(x, y)", "x^y through the logarithm, also for a whole y", bcd_pow),
    // hyperbolic functions and their inverses
    unary("sinh", "sinh(x)", "hyperbolic sine", bcd_sinh),
    unary("cosh", "cosh(x)", "hyperbolic cosine", bcd_cosh),
    unary("tanh", "tanh(x)", "hyperbolic tangent", bcd_tanh),
    unary("coth", "coth(x)", "hyperbolic cotangent, 1/tanh(x)", bcd_coth),
    unary("sech", "sech(x)", "hyperbolic secant, 1/cosh(x)", bcd_sech),
    unary("csch", "csch(x)", "hyperbolic cosecant, 1/sinh(x)", bcd_csch),
    unary("asinh", "asinh(x)", "inverse hyperbolic sine", bcd_asinh),
    unary("acosh", "acosh(x)", "inverse hyperbolic cosine, for x >= 1", bcd_acosh),
    unary("atanh", "atanh(x)", "inverse hyperbolic tangent, for |x| < 1", bcd_atanh),
    unary("acoth", "acoth(x)", "inverse hyperbolic cotangent, for |x| > 1", bcd_acoth),
    unary("asech", "asech(x)", "inverse hyperbolic secant, for 0 < x <= 1", bcd_asech),
    unary("acsch", "acsch(x)", "inverse hyperbolic cosecant", bcd_acsch),
    unary("lgamma", "lgamma(x)", "ln |Gamma(x)|", bcd_lgamma),
    // parts, signs, rounding, selection
    with_wide(unary("abs", "abs(x)", "absolute value", bcd_abs), wide_abs),
    with_wide(unary("int", "int(x)", "integer part, toward zero", bcd_int), wide_int),
    with_wide(unary("frac", "frac(x)", "fraction part, x - int(x)", bcd_frac), wide_frac),
    round_to_digits(),
    with_wide(binary("max", "max(x, y)", "the larger of x and y", bcd_max), wide_max),
    with_wide(binary("min", "min(x, y)", "the smaller of x and y", bcd_min), wide_min),
    with_wide(unary("exponent", "exponent(x)", "the decimal exponent of x: 4 for 12345, 0 for 0", bcd_exponent), wide_exponent),
    // a root of a polynomial
    polynomial_root(),
    // constants
    constant("pi", "3.14159..., to 58 digits", &bcd_constants.pi),
    constant("e", "2.71828..., the base of ln, to 58 digits", &bcd_constants.e),
    constant("ans", "the last result", nullptr),
    // operators, loosest first
    op("=", "NAME = x", "gives the variable NAME (a letter or _, then letters, digits, _) the value x"),
    op("+", "x + y", "sum"),
    op("-", "x - y, -x", "difference; negation (-2^2 is -4)"),
    op("*", "x * y", "product, rounded half up at the 59th digit"),
    op("/", "x / y", "quotient; a division by zero is an error"),
    op("^", "x ^ y", "power, right-associative (2^3^2 = 2^9); exact for a whole y where it fits"),
    op("(", "(x)", "grouping; f(x, y) calls a function"),
    // statements
    statement("help", "help [NAME]", "lists every name, or shows the line of one", StatementId::Help),
    statement("format", "format [FORM]",
              "results as: short (the default), sci (the full record), fixed A (A decimals)",
              StatementId::Format),
    statement("precision", "precision(N)",
              "compute with N digits, 1 to 1000000 (precision(default): the library's 58)",
              StatementId::Precision),
    statement("rounding", "rounding(MODE)",
              "with a precision: half-even (the default), half-up, down, ceiling, floor",
              StatementId::Rounding),
    roots_statement(),
    statement("quit", "quit", "ends the input (so do exit and the end of the input, Ctrl-D)",
              StatementId::Quit),
    statement("exit", "exit", "ends the input, as quit does", StatementId::Quit),
};

// A plain scan with an exact, case-sensitive comparison: "Sin" is not found. The pointer returned
// leads into the table itself, so it stays valid while the program runs and must not be freed.
const Name* find_of_kind(std::string_view name, NameKind kind) {
    for (const Name& n : kNames)
        if (n.kind == kind && n.name == name) return &n;
    return nullptr;
}

}  // namespace

// A view of the table, not a copy.
std::span<const Name> names() { return kNames; }

// Looks through every kind, so that operators such as "^" and statements are found as well as
// functions; the finders below each accept a single kind.
const Name* find_name(std::string_view name) {
    for (const Name& n : kNames)
        if (n.name == name) return &n;
    return nullptr;
}

const Function* find_function(std::string_view name) {
    return find_of_kind(name, NameKind::Function);
}

// A wide entry of either sort is enough; round has none and counts by its shape. With the present
// table that makes sqrt, abs, int, frac, round, max, min and exponent. precision_text lists
// functions by this same test, so the help follows it.
bool at_precision(const Function& f) {
    return f.wide_unary != nullptr || f.wide_binary != nullptr || f.shape == Shape::RoundToDigits;
}

// Null has two meanings: no constant of that name, or one without a fixed value.
// find_constant("ans") is null although the row exists, so a caller that must tell the two apart
// needs find_name.
const BcdNumber* find_constant(std::string_view name) {
    const Name* n = find_of_kind(name, NameKind::Constant);
    return n ? n->constant : nullptr;
}

// Gives the whole row, so the caller reads the statement id from it; for a function's name such as
// "root" it gives null.
const Name* find_statement(std::string_view name) {
    return find_of_kind(name, NameKind::Statement);
}

}  // namespace bcdcalc
