// divide.cpp -- parse two numbers, divide them and print the quotient to 58 digits.
//
//   divide 1 3
//   +3.333333333333333333333333333333333333333333333333333333333E-0001
//   divide 2 0
//   +9.999999999999999999999999999999999999999999999999999999999E+9999 (division by zero)
#include <iostream>

#include <bcdmath/decimal/conversion.h>
#include <bcdmath/decimal/decimal.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " X Y\n";
        return 2;
    }
    Decimal x, y;
    parse_number(argv[1], &x.bcd());  // "1.5abc" reads as 1.5, "abc" as zero
    parse_number(argv[2], &y.bcd());
    Decimal quotient = x / y;
    std::cout << quotient;  // 58 significant digits unless set_display_digits changes them
    if (quotient.bcd().flags & BCD_FLAG_ERROR) std::cout << " (division by zero)";
    std::cout << "\n";
    return 0;
}
