// format.cpp -- scientific and fixed-point output texts, and the display-digits setting.
//
// The display digits are per thread: set_display_digits changes them for the calling thread
// only, and every thread starts with 58.
//
// Both forms round the number half up (away from zero) with bcd_round, which goes through the
// engine's working registers (register A, register R, W1 and the shift count are
// overwritten); a number with the overflow marker is taken unrounded.  The number itself is
// not changed.  Output texts are built in the caller's buffer of at least 80 characters.
#include <cstring>

#include "decimal/conversion.h"
#include "decimal/signed_exponent.h"

namespace {

constexpr int kDefaultDisplayDigits = 58;
// Significant digits of format_display, 2..58: a setting of each thread, 58 in a new thread.
constinit thread_local int display_digits = kDefaultDisplayDigits;

// Character of significant digit j (1-based) in a canonical text; digits past the 58th are 0.
char digit_of(const char* canonical, int j) {
    if (j > BCD_DIGITS) return '0';
    return canonical[j == 1 ? 1 : j + 1];
}

}  // namespace

// The text is the canonical text of the rounded number with its mantissa cut after digit n:
// sign, d1, '.', d2..dn, then 'E', the exponent sign and four digits (n + 8 characters).
void format_scientific(const BcdNumber* x, int n, char* text) {
    if (n < 1) n = 1;
    if (n > BCD_DIGITS) n = BCD_DIGITS;
    BcdNumber rounded;
    bcd_round(x, &rounded, n);
    char canonical[BCD_TEXT_LENGTH + 1];
    unpack_number_text(&rounded, canonical);
    std::memcpy(text, canonical, static_cast<std::size_t>(n) + 2);          // sign, d1, '.', d2..dn
    std::memcpy(text + n + 2, canonical + 60, BCD_TEXT_LENGTH + 1 - 60);   // E, sign, digits, NUL
}

void format_display(const BcdNumber* x, char* text) { format_scientific(x, display_digits, text); }

void set_display_digits(int k) {
    if (k > 1 && k < BCD_DIGITS + 1) display_digits = k;
}

// Fixed point with a decimals: e is the exponent.  Falls back to the unrounded canonical text
// when e <= -a (the first significant digit lies beyond the a-th decimal, or a = 0 and e = 0)
// or e > 58 - a (more than 58 digits would be asked for), and when a lies outside 0..58.
// Otherwise the number is rounded to a + e + 1 significant digits (2..59); a carry into a new
// leading digit raises e by one, read back from the rounded number.
void format_fixed(const BcdNumber* x, int decimals, char* text) {
    const int a = decimals;
    int e = signed_exponent(*x);
    if (a < 0 || a > BCD_DIGITS || e <= -a || e > BCD_DIGITS - a) {
        unpack_number_text(x, text);
        return;
    }
    BcdNumber rounded;
    bcd_round(x, &rounded, a + e + 1);
    e = signed_exponent(rounded);
    char canonical[BCD_TEXT_LENGTH + 1];
    unpack_number_text(&rounded, canonical);

    char* p = text;
    *p++ = canonical[0];
    const int last = a + e + 1;  // last significant digit shown
    if (e < 0) {
        *p++ = '0';
        *p++ = '.';
        for (int k = 0; k < -e - 1; ++k) *p++ = '0';
        for (int j = 1; j <= last; ++j) *p++ = digit_of(canonical, j);
    } else {
        for (int j = 1; j <= e + 1; ++j) *p++ = digit_of(canonical, j);
        if (a > 0) *p++ = '.';
        for (int j = e + 2; j <= last; ++j) *p++ = digit_of(canonical, j);
    }
    *p = '\0';
}
