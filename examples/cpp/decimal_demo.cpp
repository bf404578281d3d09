// decimal_demo.cpp -- the Decimal value type: arithmetic with operators, 58-digit output.
//
//   decimal_demo
//   sqrt(2)     = +1.414213562373095048801688724209698078569671875376948073176E+0000
//   1/3 + 1/3   = +6.666666666666666666666666666666666666666666666666666666666E-0001
//   0.1 * 3     = +3.000000000000000000000000000000000000000000000000000000000E-0001
//   1/10 == 0.1 : true
#include <iostream>

#include <bcdmath/decimal/conversion.h>
#include <bcdmath/decimal/decimal.h>

int main() {
    Decimal one(1.0);
    Decimal three(3.0);
    Decimal third = one / three;
    std::cout << "sqrt(2)     = " << sqrt(Decimal(2.0)) << "\n";
    std::cout << "1/3 + 1/3   = " << third + third << "\n";
    std::cout << "0.1 * 3     = " << Decimal(0.1) * three << "\n";
    std::cout << "1/10 == 0.1 : " << ((one / Decimal(10.0)) == 0.1 ? "true" : "false") << "\n";
    return 0;
}
