// ln_table_steps_reference.cpp -- the loops of exp_table_product and ln_table_sum as they stood
// before the kernel's register loops, unchanged but for their buffers, which are local here.
#include "tests/engine/kernel/ln_table_steps_reference.h"

#include <cstring>

#include "engine/kernel/digits.h"
#include "functions/explog/explog_tables.h"

namespace {
// Row k stands for ln(1 + 10^-k). The last row, 58, offsets copies by 29 bytes, so they stay
// inside the 64-byte work buffers.
constexpr int kTableRows = 59;
}  // namespace

// Each time row k fits in the remainder it is subtracted and the product is multiplied by 1 +
// 10^-k, so a remainder of exactly ln 2 takes row 0 once and gives 2.
void reference_exp_product(unsigned char* product, const unsigned char* remainder) {
    constexpr std::size_t kRemBytes = 34;
    constexpr std::size_t kProdBytes = 33;
    constexpr std::size_t kCopyBytes = 30;
    unsigned char w1[64];
    unsigned char w2[64];
    unsigned char w3[64];
    std::memcpy(w1, remainder, kRemBytes);
    std::memset(w2, 0, sizeof w2);
    std::memset(w3, 0, sizeof w3);
    w2[0] = 0x10;  // P = 1

    unsigned char row[kRemBytes];
    row[0] = 0;
    row[kRemBytes - 1] = 0;
    for (int k = 0; k < kTableRows; ++k) {
        std::memcpy(row + 1, ln_step_table[k], 32);
        const std::size_t at = static_cast<std::size_t>(k) / 2;
        const bool odd = (k & 1) != 0;
        // Clears the byte an earlier, smaller offset filled, which would otherwise be added in
        // again.
        if (at > 0) w3[at - 1] = 0;
        while (digits_cmp<kRemBytes>(w1, row) >= 0) {
            digits_sub<kRemBytes>(w1, w1, row);
            std::memcpy(w3 + at, w2, kCopyBytes);
            // Whole bytes move two digits, so odd rows need one more: k = 3 copies one byte along,
            // then shifts to 10^-3. The zeroed byte keeps the last shift's digit out.
            if (odd) {
                w3[at + kCopyBytes] = 0;
                digits_shift_right<kProdBytes>(w3);
            }
            digits_add<kProdBytes>(w2, w2, w3);
        }
    }
    std::memcpy(product, w2, kProdBytes);
}

// y is held scaled by 10^k, so accepting a row always means taking 10 off the trial. For m = 5,
// row 0 tries 5 + 5 = 10, leaves y = 0 and the sum is ln 2.
void reference_ln_sum(unsigned char* sum, const unsigned char* y) {
    constexpr std::size_t kBytes = 32;
    unsigned char w1[64];
    unsigned char w2[64];
    unsigned char w3[64];
    unsigned char w4[64];
    unsigned char* y_digits = w2;
    unsigned char* t_digits = w3;
    unsigned char* shifted = w4;
    std::memset(w1, 0, kBytes + 1);
    std::memset(y_digits, 0, kBytes + 1);
    std::memcpy(y_digits, y, kBytes);
    std::memset(t_digits + kBytes, 0, 1);
    std::memset(shifted, 0, kBytes);
    unsigned char row[kBytes + 1] = {};

    for (int k = 0; k < kTableRows; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) / 2;
        const bool odd = (k & 1) != 0;
        if (at > 0) shifted[at - 1] = 0;
        std::memcpy(row + 1, ln_step_table[k], kBytes);
        for (;;) {
            std::memcpy(shifted + at, y_digits, kBytes);
            shifted[kBytes] = 0;
            if (odd) digits_shift_right<kBytes>(shifted);
            digits_add<kBytes + 1>(t_digits, y_digits, shifted);
            // No tens digit means the step would carry m past 10, so the row is finished and y is
            // rescaled for the next; exactly 10 is accepted.
            if (t_digits[1] == 0) {
                digits_shift_left<kBytes>(y_digits);
                break;
            }
            digits_sub_1<2>(t_digits, 0x01);
            unsigned char* const previous = y_digits;
            y_digits = t_digits;
            t_digits = previous;
            digits_add<kBytes + 1>(w1, w1, row);
        }
    }
    std::memcpy(sum, w1, kBytes + 1);
}
