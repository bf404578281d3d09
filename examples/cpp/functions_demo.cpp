// functions_demo.cpp -- Decimal as a C++ number type: numbers from text, operators, the
// elementary functions by their usual names, text out.
//
//   functions_demo
//   x                 = +1.000000000000000000000000000001E-0001
//   x as a double     = +1.000000000000000E-0001 (0.1: the rest is lost)
//   sin^2 x + cos^2 x = +1.00000000000000000000E+0000
//   4 atan(1)         = +3.1415926535897932385E+0000
//   atan2(1, -1)      = +2.3561944901923449288E+0000
//   log(1e100) / 100  = +2.3025850929940456840E+0000
//   2^0.5 == sqrt 2   : true (to 56 digits)
//   "1.5abc"          : not a number
#include <iostream>
#include <optional>

#include <bcdmath/bcdmath.h>

int main() {
    const Decimal x("0.1000000000000000000000000000001");  // from text: every digit kept
    std::cout << "x                 = " << to_string(x, 31) << "\n";
    std::cout << "x as a double     = " << to_string(Decimal(static_cast<double>(x)), 16)
              << " (0.1: the rest is lost)\n";
    const Decimal s = sin(x), c = cos(x);
    std::cout << "sin^2 x + cos^2 x = " << to_string(s * s + c * c, 21) << "\n";
    std::cout << "4 atan(1)         = " << to_string(Decimal(4) * atan(Decimal(1)), 20) << "\n";
    // The ordinate first, as std::atan2; the angle in [0, 2pi).
    std::cout << "atan2(1, -1)      = " << to_string(atan2(Decimal(1), Decimal(-1)), 20) << "\n";
    std::cout << "log(1e100) / 100  = " << to_string(log(Decimal("1e100")) / Decimal(100), 20) << "\n";
    const bool same = to_string(pow(Decimal(2), Decimal("0.5")), 56) == to_string(sqrt(Decimal(2)), 56);
    std::cout << "2^0.5 == sqrt 2   : " << (same ? "true" : "false") << " (to 56 digits)\n";
    const std::optional<Decimal> word = Decimal::parse("1.5abc");
    std::cout << "\"1.5abc\"          : " << (word ? to_string(*word) : "not a number") << "\n";
    return 0;
}
