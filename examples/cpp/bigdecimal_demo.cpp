// bigdecimal_demo.cpp -- BigDecimal (<bcdmath/bigdecimal.h>): exact text, a context of 40
// digits for the operators, the sticky flags, and the 58-digit Decimal on the way out.
#include <bcdmath/bigdecimal.h>

#include <iostream>

int main() {
    BigLocalContext local(BigContext(40));  // the operators round to 40 digits here
    const BigDecimal seven(7);
    const BigDecimal seventh = BigDecimal(1) / seven;
    std::cout << "1/7         = " << seventh << "\n";
    std::cout << "inexact     : " << (local.context().test(BigContext::inexact) ? "yes" : "no") << "\n";
    std::cout << "1.10 + 2.205 = " << BigDecimal("1.10") + BigDecimal("2.205") << "\n";
    BigContext exact(100);
    std::cout << "2^100       = " << pow(BigDecimal(2), 100, exact) << "\n";
    std::cout << "as Decimal  = " << to_string(seventh.to_decimal(), 20) << "\n";
    return 0;
}
