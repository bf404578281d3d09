// wrapper_check.cpp -- see wrapper_check.h.
#include "tests/support/wrapper_check.h"

#include "tests/support/number_text.h"

// Parses each argument once and gives the same operand to a wrapper and its entry point, then
// compares the two records by bytes; a mismatch is labelled like name(argument).
void expect_wrappers_are_entry_points(std::initializer_list<UnaryWrapper> wrappers,
                                      std::initializer_list<const char*> arguments) {
    for (const UnaryWrapper& f : wrappers) {
        for (const char* a : arguments) {
            const BcdNumber x = num(a);
            BcdNumber expected;
            f.entry(&x, &expected);
            EXPECT_BYTES(expected, f.wrapper(Decimal(x)).bcd()) << f.name << "(" << a << ")";
        }
    }
}
