// scan.cpp -- scan_number_text: a word to the canonical text; parse_number: a word to a number.
//
// The scan reads the characters before the first 'e' or 'E' as the mantissa: leading zeros
// are skipped, every later digit is a digit of the number, the last '.' marks the point, a
// '-' anywhere makes the number negative, and every other character ('+' included) is
// ignored and takes no place: "1x2" scanned whole is 12.  The text after the letter is the exponent text.  Only the first 58 digits reach
// the canonical text (the rest are truncated), but all digits and the point count for the
// magnitude, however long the word: a 1 followed by 100 zeros is 1E+0100.  The exponent text
// is read like a decimal integer of any length, saturating, and the exponent that results is
// clamped to -9999..+9999.  A word without a nonzero digit gives the zero text, always with a
// plus sign.  Nothing is stored past the 59-digit field or the caller's 67-character text.
#include <cstdio>
#include <cstring>

#include "decimal/conversion.h"

namespace {

constexpr char kZeroText[] = "+0.000000000000000000000000000000000000000000000000000000000E+0000";
static_assert(sizeof kZeroText == BCD_TEXT_LENGTH + 1, "the zero text has 66 characters");

constexpr std::size_t kDigitField = 59;  // places of the digit field
constexpr long long kExponentLimit = 9999;

// White space as the "C" locale's isspace sees it.
bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of s[0..n) read as a decimal integer: leading white space, one optional sign,
// then digits up to the first character that is not a digit ("+05" 5, "5.5" 5, "--3" 0, ""
// 0).  The magnitude saturates at bound, so a text of any length is read without overflow.
long long read_exponent_text(const char* s, std::size_t n, long long bound) {
    std::size_t k = 0;
    while (k < n && is_white(s[k])) ++k;
    bool negative = false;
    if (k < n && (s[k] == '+' || s[k] == '-')) {
        negative = s[k] == '-';
        ++k;
    }
    long long value = 0;
    for (; k < n && s[k] >= '0' && s[k] <= '9'; ++k) {
        int digit = s[k] - '0';
        if (value > (bound - digit) / 10) {  // saturated: further digits only make it larger
            value = bound;
            break;
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

}  // namespace

void scan_number_text(const char* text, std::size_t length, char* canonical) {
    char digits[kDigitField + 1];
    std::memset(digits, '0', kDigitField);
    digits[kDigitField] = '\0';
    bool negative = false;
    bool have_point = false;
    // Positions count the digits (skipped leading zeros included) and the points only: a
    // character that the scan ignores takes no place, so "1x2" read whole is 12.
    std::size_t position = 0;
    std::size_t point = 0;  // position of the last '.'
    std::size_t first = 0;  // position of the first nonzero digit
    std::size_t digit_count = 0;

    std::size_t i = 0;
    for (; i < length; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            if (c != '0' || digit_count > 0) {  // leading zeros are skipped
                if (digit_count == 0) first = position;
                if (digit_count < kDigitField) digits[digit_count] = c;
                ++digit_count;  // digits beyond the field are dropped but counted
            }
            ++position;
        } else if (c == 'e' || c == 'E') {
            break;
        } else if (c == '.') {
            have_point = true;
            point = position++;
        } else if (c == '-') {
            negative = true;
        }
    }

    std::memcpy(canonical, kZeroText, sizeof kZeroText);
    if (digit_count == 0) return;     // no nonzero digit: zero, with a plus sign
    if (!have_point) point = position;  // the point stands where the walk stopped

    // exponent = value of the exponent text + point position - first-digit position, where a
    // point after the first digit took a place of its own.  |point - first| <= length, so a
    // value saturated at length + 10000 clamps to the same exponent as the exact value would.
    long long value = 0;
    if (i < length) {
        std::size_t reach = length - (i + 1);
        constexpr std::size_t kLongest = static_cast<std::size_t>(1) << 60;
        long long spread = static_cast<long long>(length > kLongest ? kLongest : length);
        value = read_exponent_text(text + i + 1, reach, spread + kExponentLimit + 1);
    }
    if (point > first) --point;
    long long exponent = value + static_cast<long long>(point) - static_cast<long long>(first);
    if (exponent > kExponentLimit) exponent = kExponentLimit;
    if (exponent < -kExponentLimit) exponent = -kExponentLimit;

    char field[16];
    std::snprintf(field, sizeof field, "%+05d", static_cast<int>(exponent));
    std::memcpy(canonical + 61, field, 5);
    if (negative) canonical[0] = '-';
    canonical[1] = digits[0];
    std::memcpy(canonical + 3, digits + 1, BCD_DIGITS - 1);  // digits 2..58
}

void parse_number(const char* text, BcdNumber* out) {
    char canonical[BCD_TEXT_LENGTH + 1];
    scan_number_text(text, std::strspn(text, BCD_NUMBER_CHARACTERS), canonical);
    pack_number_text(canonical, out);
}
