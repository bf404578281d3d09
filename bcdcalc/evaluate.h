// evaluate.h -- the calculator's names: its functions and constants, and how a call is made.
//
// Every function of the library is reachable by a short name (sin, atan2, lgamma, round, ...).
// A call passes its evaluated arguments in order to the library entry point, so atan2(x, y)
// takes the abscissa first, as bcd_atan2 does, and pow(x, y) is bcd_pow with base x.  The
// engine works in shared registers: these calls must not run while another engine
// operation is in progress.
#ifndef BCDCALC_EVALUATE_H
#define BCDCALC_EVALUATE_H

#include <span>
#include <string>
#include <string_view>

#include "engine/bcd_number.h"

namespace bcdcalc {

using UnaryEntry = void (*)(const BcdNumber* x, BcdNumber* out);
using BinaryEntry = void (*)(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);

enum class Shape {
    Unary,          // f(x)
    Binary,         // f(x, y)
    RoundToDigits,  // round(x, n): n an integer from kRoundDigitsMin to kRoundDigitsMax
};

struct Function {
    std::string_view name;
    Shape shape;
    UnaryEntry unary;    // set for Shape::Unary
    BinaryEntry binary;  // set for Shape::Binary
};

// The digit counts round(x, n) accepts: those the engine's rounding is defined for.
constexpr int kRoundDigitsMin = 1;
constexpr int kRoundDigitsMax = 60;

// Every function, in the order the help text lists them.
std::span<const Function> functions();

// The function called name, or nullptr.
const Function* find_function(std::string_view name);

// The number of arguments f takes (1 or 2).
int argument_count(const Function& f);

// The named constant (pi, e) from the library's constant table, or nullptr.
const BcdNumber* find_constant(std::string_view name);

// out = f applied to args[0 .. argument_count(f)).  Returns an empty string on success;
// otherwise a message saying what is wrong with argument *bad_argument (0-based) and out is
// left unchanged.  Only round's digit count can be wrong: it must be an integer from
// kRoundDigitsMin to kRoundDigitsMax without the error flag or the overflow marker.
std::string apply_function(const Function& f, const BcdNumber* args, BcdNumber* out,
                           int* bad_argument);

// *value = x when x is a plain integer from 0 to 99 (no error flag, no overflow marker, not
// negative); returns whether it was.  Reads the packed digits only.
bool small_integer(const BcdNumber& x, int* value);

}  // namespace bcdcalc

#endif  // BCDCALC_EVALUATE_H
