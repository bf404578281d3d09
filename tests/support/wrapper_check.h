// wrapper_check.h -- checks that functions on Decimal give their entry points' 32 bytes.
#ifndef BCDMATH_TESTS_SUPPORT_WRAPPER_CHECK_H
#define BCDMATH_TESTS_SUPPORT_WRAPPER_CHECK_H

#include <initializer_list>

#include "decimal/decimal.h"

// A function on Decimal and the entry point it stands for.
struct UnaryWrapper {
    const char* name;
    Decimal (*wrapper)(Decimal);
    void (*entry)(const BcdNumber*, BcdNumber*);
};

// For every wrapper and every argument (a literal of num()), the wrapper's result has the bytes
// of the entry point's.
void expect_wrappers_are_entry_points(std::initializer_list<UnaryWrapper> wrappers,
                                      std::initializer_list<const char*> arguments);

#endif  // BCDMATH_TESTS_SUPPORT_WRAPPER_CHECK_H
