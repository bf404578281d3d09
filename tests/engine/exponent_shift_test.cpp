// exponent_shift_test.cpp -- exp_raise_by_shift / exp_lower_by_shift move a number's signed
// exponent by the shift count, in place, and touch nothing else.
#include <gtest/gtest.h>

#include "engine/engine_internal.h"
#include "tests/support/number_text.h"

namespace {

struct ShiftCase {
    const char* before;
    int shift;
    const char* after;
};

// Runs one move on a copy of `before` and checks all 32 bytes of the record.
void expect_move(void (*move)(BcdNumber*), const ShiftCase& c) {
    BcdNumber x = num(c.before);
    engine_state.shift_count = static_cast<unsigned char>(c.shift);
    move(&x);
    EXPECT_BYTES(num(c.after), x) << c.before << " moved by " << c.shift;
    EXPECT_TRUE(valid_record(x)) << show(x);
}

TEST(ExponentShift, RaiseAddsTheShiftCount) {
    const ShiftCase cases[] = {
        {"1.5", 0, "1.5"},
        {"1.5", 1, "1.5e1"},
        {"-1.5e3", 58, "-1.5e61"},
        {"7e9941", 58, "7e9999"},
        {"2.5e-10", 3, "2.5e-7"},
        {"2.5e-100", 58, "2.5e-42"},
        {"2.5e-9999", 57, "2.5e-9942"},
        {"3e-1", 1, "3"},            // -1 to 0000: the exponent sign is cleared
        {"-3e-58", 58, "-3"},
        {"4.2e-9@02", 9, "4.2@02"},  // flags other than the exponent sign stay
    };
    for (const ShiftCase& c : cases) expect_move(exp_raise_by_shift, c);
}

TEST(ExponentShift, LowerSubtractsTheShiftCount) {
    const ShiftCase cases[] = {
        {"1.5", 0, "1.5"},
        {"1.5e1", 1, "1.5"},
        {"1.5e61", 58, "1.5e3"},
        {"-2.5e-7", 3, "-2.5e-10"},
        {"2.5e-9942", 57, "2.5e-9999"},
        {"3", 1, "3e-1"},            // 0000 to -1: the exponent sign is set
        {"-3", 58, "-3e-58"},
        {"6e5", 5, "6"},             // down to 0000, which stays unsigned
        {"4.2@20", 9, "4.2e-9@20"},
    };
    for (const ShiftCase& c : cases) expect_move(exp_lower_by_shift, c);
}

// Lowering and raising back by the same count restores every byte, across zero included.
TEST(ExponentShift, RaiseUndoesLower) {
    const char* numbers[] = {"1", "-9.(9*57)e-30", "1.5e-1", "2e9941", "-7e-9941", "3e58"};
    for (const char* text : numbers) {
        for (int s : {1, 29, 58}) {
            BcdNumber x = num(text);
            engine_state.shift_count = static_cast<unsigned char>(s);
            exp_lower_by_shift(&x);
            exp_raise_by_shift(&x);
            EXPECT_BYTES(num(text), x) << text << " by " << s;
        }
    }
}

}  // namespace
