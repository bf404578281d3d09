// evaluate.h -- how a call of one of the calculator's functions (names.h) is made.
//
// A call passes its evaluated arguments in order to the function's entry in the name table:
// the library entry point itself (pow(x, y) is bcd_pow with base x), or for atan2(y, x) one
// that hands the ordinate and the abscissa to bcd_atan2 in its own order.  The engine works
// in shared registers: these calls must not run while another engine operation is in progress.
#ifndef BCDCALC_EVALUATE_H
#define BCDCALC_EVALUATE_H

#include <string>

#include "bcdcalc/names.h"
#include "engine/bcd_number.h"

namespace bcdcalc {

// The digit counts round(x, n) accepts: those the engine's rounding is defined for.
constexpr int kRoundDigitsMin = 1;
constexpr int kRoundDigitsMax = 60;

// The message of a bad digit count of round(x, n).
std::string round_digits_problem();

// The number of arguments f takes (1 or 2).
int argument_count(const Function& f);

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
