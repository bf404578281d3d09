// divide.cpp -- parse two numbers, divide them and print the quotient to 58 digits.
//
//   divide 1 3
//   +3.333333333333333333333333333333333333333333333333333333333E-0001
//   divide 2 0
//   +9.999999999999999999999999999999999999999999999999999999999E+9999 (division by zero)
#include <iostream>

#include <bcdmath/bcdmath.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " X Y\n";
        return 2;
    }
    // From text, every digit kept: "1.5abc" reads as 1.5, "abc" as zero.  (A double such as
    // Decimal(1.0 / 3) enters through its "%lg" text, six digits: 0.333333.)
    Decimal x(argv[1]), y(argv[2]);
    Decimal quotient = x / y;
    std::cout << quotient;  // 58 significant digits unless set_display_digits changes them
    if (quotient.is_error()) std::cout << " (division by zero)";
    std::cout << "\n";
    return 0;
}
