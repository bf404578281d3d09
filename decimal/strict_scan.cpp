// strict_scan.cpp -- Decimal::scan: the strict reading of one number at the start of a text.
//
// Grammar: an optional sign, then digits with at most one point and at least one digit
// ("12", "1.5", ".5", "5."), then optionally an exponent: 'e' or 'E', an optional sign and at
// least one digit.  A letter that no digit follows is not part of the number: "2.5e" is the
// number 2.5 and ends before the letter.  Nothing is skipped before the sign.
//
// The range is judged by value, not by the length of the word.  The exponent of the first
// significant digit is the written exponent plus the place of that digit, and that place lies
// within the length of the text, so the written exponent is read saturating at the length
// plus 10000: a larger one puts the number out of range whatever its digits, and a word of
// any length is read in a fixed amount of memory.  Zero is never out of range.  The value
// itself is the scan of the same characters (scan_number_text: the first 58 significant
// digits kept, truncated), which clamps nothing for a number in range.
#include <cstddef>

#include "decimal/decimal.h"

namespace {

constexpr long long kExponentLimit = 9999;
// Lengths are counted up to here; a text longer than this does not fit in memory anyway.
constexpr std::size_t kLongest = static_cast<std::size_t>(1) << 60;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

DecimalScan Decimal::scan(std::string_view text) {
    DecimalScan result;
    const std::size_t n = text.size();
    std::size_t i = 0;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;

    // Digits before and after the point, counted by index: the first significant digit's
    // exponent, before the written one, is (integer digits - 1 - its index).
    long long index = 0;           // digits seen so far
    long long first_nonzero = -1;  // index of the first nonzero digit
    for (; i < n && is_digit(text[i]); ++i, ++index)
        if (first_nonzero < 0 && text[i] != '0') first_nonzero = index;
    const long long integer_digits = index;
    if (i < n && text[i] == '.') {
        for (++i; i < n && is_digit(text[i]); ++i, ++index)
            if (first_nonzero < 0 && text[i] != '0') first_nonzero = index;
    }
    if (index == 0) return result;  // no digit ("", ".", "+.", "e5"): not a number

    long long written = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        bool negative = false;
        if (k < n && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
        if (k < n && is_digit(text[k])) {
            const long long bound =
                static_cast<long long>(n < kLongest ? n : kLongest) + kExponentLimit + 1;
            for (; k < n && is_digit(text[k]); ++k) {
                const int digit = text[k] - '0';
                if (written <= (bound - digit) / 10) written = written * 10 + digit;
                else written = bound;  // saturated: the number is out of range already
            }
            if (negative) written = -written;
            i = k;
        }
    }
    result.end = i;

    if (first_nonzero >= 0) {
        const long long exponent = written + integer_digits - 1 - first_nonzero;
        if (exponent > kExponentLimit || exponent < -kExponentLimit) {
            result.status = DecimalScan::Status::out_of_range;
            return result;
        }
    }
    char canonical[BCD_TEXT_LENGTH + 1];
    scan_number_text(text.data(), i, canonical);
    pack_number_text(canonical, &result.value.bcd());
    result.status = DecimalScan::Status::number;
    return result;
}
