// circular_loops_reference.cpp -- the byte loops of the rotation and the vectoring (see the
// header): every step a few 33-byte additions and subtractions, a 32-byte window copy and a
// comparison, and a 64-byte digit shift per row.
#include "tests/engine/kernel/circular_loops_reference.h"

#include <cstring>

#include "engine/kernel/digits.h"

namespace {

constexpr unsigned kRows = 59;           // table rows 0..58
constexpr std::size_t kBufferBytes = 64;

const unsigned char* row_of(const unsigned char* rows, unsigned k) { return rows + 32 * k; }

}  // namespace

// For k = 0..58: while row k does not exceed the angle, subtract it and rotate (X, Y) by
// atan(10^-k); then shift Y's field one digit toward its top.  The field holds Y x 10^k with
// Y's units digit at field digit 63 - k (the window position p); 32 bytes copied from field
// byte p / 2 to window byte (66 - p) / 2 put Y x 10^-k on X's places, cut at X's last digit.
// The window's bytes before (66 - p) / 2 must be zeros: each row clears the byte before it.
unsigned reference_rotation(unsigned char* angle, unsigned char* field, unsigned char* x,
                            unsigned char* window, const unsigned char* rows) {
    constexpr std::size_t kAngleBytes = 33;
    constexpr std::size_t kXBytes = 33;
    constexpr std::size_t kXInFieldByte = 30;  // X's first byte lands on field byte 30
    constexpr unsigned kFirstWindowPosition = 63;
    unsigned steps = 0;
    for (unsigned k = 0; k < kRows; ++k) {
        const unsigned char* row = row_of(rows, k);
        const unsigned position = kFirstWindowPosition - k;
        const std::size_t window_byte = (66 - position) / 2;
        window[window_byte - 1] = 0;
        while (digits_cmp<kAngleBytes>(angle, row) >= 0) {
            digits_sub<kAngleBytes>(angle, angle, row);
            std::memcpy(window + window_byte, field + position / 2, 32);
            // Y = Y + X x 10^-k: X's units digit onto field digit 63, the carry on to the top.
            if (digits_add<kXBytes>(field + kXInFieldByte, field + kXInFieldByte, x) != 0)
                digits_add_1(field, kXInFieldByte, 0x01);
            // X = X - Y x 10^-k, with the window taken before Y changed.
            digits_sub<kXBytes>(x, x, window);
            ++steps;
        }
        digits_shift_left<kBufferBytes>(field);
    }
    return steps;
}

// For k = 0..58: while the field's digits 2..67 are not below X's digits 2..67, copy field
// bytes 1..32 to window byte 1 + k (Y x 10^-k on X's places), subtract X from the field, add
// the window to X (bytes 1..34) and row k to the angle; then shift field bytes 0..33 one digit
// toward the top.  Each row clears the window byte before its copy; from k = 34 on the window
// lies past X's last byte and is not added.
unsigned reference_vectoring(unsigned char* angle, unsigned char* field, unsigned char* x,
                             unsigned char* window, const unsigned char* rows) {
    constexpr std::size_t kAngleBytes = 33;
    constexpr std::size_t kFieldBytes = 34;
    constexpr std::size_t kTrialBytes = 33;
    constexpr std::size_t kWindowBytes = 35;
    unsigned steps = 0;
    for (unsigned k = 0; k < kRows; ++k) {
        const std::size_t at = 1 + k;
        const bool reaches_x = at < kWindowBytes;
        window[k] = 0;
        while (digits_cmp<kTrialBytes>(field + 1, x + 1) >= 0) {  // Y >= X x 10^-k
            if (reaches_x) {
                if (at + 32 <= kBufferBytes)
                    std::memcpy(window + at, field + 1, 32);
                else
                    std::memcpy(window + at, field + 1, kWindowBytes - at);
            }
            digits_sub<kTrialBytes>(field + 1, field + 1, x + 1);
            if (reaches_x) digits_add<kTrialBytes + 1>(x + 1, x + 1, window + 1);
            digits_add<kAngleBytes>(angle, angle, row_of(rows, k));
            ++steps;
        }
        digits_shift_left<kFieldBytes>(field);
    }
    return steps;
}
