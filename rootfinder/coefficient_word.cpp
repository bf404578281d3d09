// coefficient_word.cpp -- reading a coefficient word (see coefficient_word.h).
#include "rootfinder/coefficient_word.h"

#include <cstddef>

#include "decimal/conversion.h"
#include "rootfinder/decimal_parts.h"

namespace {

constexpr long kExponentLimit = 9999;
constexpr long kExponentCap = 1000000;  // written exponents saturate here while being read

// Compares characters directly, so the locale has no say and a negative char is simply no digit.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// out_of_range is given only to text whose syntax is right; malformed text is not_a_number
// whatever its size.
enum class NumberText { number, not_a_number, out_of_range };

// Checks word[first, last) against the number syntax and the range.
NumberText check_number(const std::string& word, std::size_t first, std::size_t last) {
    std::size_t i = first;
    if (i < last && (word[i] == '+' || word[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    long leading = 0;       // exponent of the first nonzero digit, before the written exponent
    bool nonzero = false;
    long before_point = 0;  // digits before the point
    while (i < last && is_digit(word[i])) {
        if (word[i] != '0' && !nonzero) {
            nonzero = true;
            leading = -before_point;  // corrected by the count below
        }
        ++before_point;
        ++i;
        ++digits;
    }
    if (nonzero) {
        // Turns the count of digits before the first nonzero one into its exponent. For 0012.5
        // leading is -2 and four digits precede the point, so it becomes -2 + 4 - 1 = 1, as in
        // 1.25e1.
        leading += before_point - 1;
    }
    if (i < last && word[i] == '.') {
        ++i;
        long place = 0;
        while (i < last && is_digit(word[i])) {
            // Counts down from the point, so the 1 of 0.001 gets exponent -3. Once a nonzero digit
            // was seen before the point, leading stays as it is.
            --place;
            if (word[i] != '0' && !nonzero) {
                nonzero = true;
                leading = place;
            }
            ++i;
            ++digits;
        }
    }
    // Refuses an empty range, a lone sign, a lone point and a bare exponent such as e5.
    if (digits == 0) {
        return NumberText::not_a_number;
    }
    long written = 0;
    if (i < last && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < last && (word[i] == '+' || word[i] == '-')) {
            negative = word[i] == '-';
            ++i;
        }
        std::size_t exponent_digits = 0;
        while (i < last && is_digit(word[i])) {
            // Later digits are still consumed but no longer counted. The largest value is 999999 *
            // 10 + 9 = 9999999, which fits any long, and the range test below still refuses it for
            // ordinary words.
            if (written < kExponentCap) {
                written = written * 10 + (word[i] - '0');
            }
            ++i;
            ++exponent_digits;
        }
        if (exponent_digits == 0) {
            return NumberText::not_a_number;
        }
        if (negative) {
            written = -written;
        }
    }
    // Anything left over spoils the word: 1.2.3 stops at its second point.
    if (i != last) {
        return NumberText::not_a_number;
    }
    // The sum decides, not the written part: 100e9998 gives 10000 and is refused, while 0.01e10001
    // gives 9999 and is accepted. Zero passes with any exponent, as in 0e99999.
    const long exponent = written + leading;
    if (nonzero && (exponent > kExponentLimit || exponent < -kExponentLimit)) {
        return NumberText::out_of_range;
    }
    return NumberText::number;
}

// Expects text that check_number has found well formed, since the outcome of the parse is not
// examined here. The copy ends the text at last, because parse_number takes a C string.
Decimal value_of(const std::string& word, std::size_t first, std::size_t last) {
    const std::string text = word.substr(first, last - first);
    Decimal x;
    parse_number(text.c_str(), &x.bcd());
    return x;
}

CoefficientWord with_kind(CoefficientWord::Kind kind) {
    CoefficientWord w;
    w.kind = kind;
    return w;
}

}  // namespace

CoefficientWord read_coefficient_word(const std::string& word) {
    using Kind = CoefficientWord::Kind;
    const std::size_t n = word.size();
    if (n == 0) {
        return with_kind(Kind::not_a_number);
    }
    if (word[n - 1] != 'i' && word[n - 1] != 'I') {
        const NumberText t = check_number(word, 0, n);
        if (t != NumberText::number) {
            return with_kind(t == NumberText::out_of_range ? Kind::out_of_range
                                                           : Kind::not_a_number);
        }
        CoefficientWord w;
        w.kind = Kind::real;
        w.re = value_of(word, 0, n);
        return w;
    }
    const std::size_t body = n - 1;  // the word without its letter
    std::size_t split = 0;           // where b starts; 0: the word has no a
    // Runs from the end down to index 1, leaving out a sign that opens the word. In 1.5-2e-3i the
    // minus at index 6 follows e and is skipped; the one at 3 splits the word into 1.5 and -2e-3.
    for (std::size_t k = body; k-- > 1;) {
        if ((word[k] == '+' || word[k] == '-') && word[k - 1] != 'e' && word[k - 1] != 'E') {
            split = k;
            break;
        }
    }
    CoefficientWord w;
    w.kind = Kind::complex;
    bool range_error = false;
    if (split > 0) {
        const NumberText a = check_number(word, 0, split);
        if (a == NumberText::not_a_number) {
            return with_kind(Kind::not_a_number);
        }
        // Only noted for now, because b may still be malformed, and not_a_number takes precedence
        // over out_of_range.
        range_error = a == NumberText::out_of_range;
        w.re = value_of(word, 0, split);
    }
    // b: word[split, body), a sign alone (or nothing) standing for 1.
    const std::size_t sign_end =
        split < body && (word[split] == '+' || word[split] == '-') ? split + 1 : split;
    // True for i, -i and 3+i, where no digits stand between the sign and the letter; 3i goes to
    // the number check instead.
    if (sign_end == body) {
        w.im = sign_end > split && word[split] == '-' ? -decimal_one() : decimal_one();
    } else {
        const NumberText b = check_number(word, split, body);
        if (b == NumberText::not_a_number) {
            return with_kind(Kind::not_a_number);
        }
        range_error = range_error || b == NumberText::out_of_range;
        w.im = value_of(word, split, body);
    }
    if (range_error) {
        return with_kind(Kind::out_of_range);
    }
    return w;
}
