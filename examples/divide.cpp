// divide.cpp -- read two numbers, divide them and print the quotient to 58 digits.
//
//   divide 1 3
//   +3.333333333333333333333333333333333333333333333333333333333E-0001
//   divide 2 0
//   +9.999999999999999999999999999999999999999999999999999999999E+9999 (division by zero)
//   divide abc 3
//   divide: "abc" is not a number                                          (status 1)
#include <iostream>
#include <optional>

#include <bcdmath/bcdmath.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: divide X Y\n";
        return 2;
    }
    // Every digit of a word that is wholly a number ("1.5", "-2e-3"), no value for any other
    // word ("abc", "1.5x").  (A double such as Decimal(1.0 / 3) enters through its "%lg"
    // text, six digits: 0.333333.)
    std::optional<Decimal> x = Decimal::parse(argv[1]);
    std::optional<Decimal> y = Decimal::parse(argv[2]);
    if (!x || !y) {
        std::cerr << "divide: \"" << (x ? argv[2] : argv[1]) << "\" is not a number\n";
        return 1;
    }
    Decimal quotient = *x / *y;
    std::cout << quotient;  // 58 significant digits unless set_display_digits changes them
    if (quotient.is_error()) std::cout << " (division by zero)";
    std::cout << "\n" << std::flush;
    return std::cout ? 0 : 1;  // 1 when the quotient could not be written (a full disk)
}
