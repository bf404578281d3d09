// floating.cpp -- from_double and to_double: doubles enter and leave through their text.
//
// A double becomes the decimal number of at most 6 significant digits that "%lg" prints for
// it, so 0.1 is exactly one tenth and 1e-16 exactly 10^-16.  The texts of infinities and
// not-a-numbers have no nonzero digit and give zero.  Neither conversion touches the engine.
#include <cstdio>

#include "decimal/conversion.h"

void from_double(double d, BcdNumber* out) {
    char text[BCD_OUTPUT_BUFFER];
    std::snprintf(text, sizeof text, "%lg", d);
    parse_number(text, out);
}

// The canonical text read with "%lf".  Outside the range of a double the platform's
// conversion decides (an infinity on overflow, zero or a subnormal on underflow).
double to_double(const BcdNumber* x) {
    char canonical[BCD_TEXT_LENGTH + 1];
    unpack_number_text(x, canonical);
    double d = 0.0;
    if (std::sscanf(canonical, "%lf", &d) != 1) d = 0.0;
    return d;
}
