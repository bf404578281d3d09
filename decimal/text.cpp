// text.cpp -- Decimal from text: the constructor that reads as parse_number does, and the
// checked form that takes only a word that is one number as a whole.
#include <cstring>

#include "decimal/decimal.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the leading run of number characters, where parse_number cuts a word.  A view
// need not be terminated, so the run also ends at the view's end (and, as in a C text, at a
// NUL character, which is not a number character).
std::size_t number_run(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && text[n] != '\0' && std::strchr(BCD_NUMBER_CHARACTERS, text[n])) ++n;
    return n;
}

// Skips a run of digits from i; returns how many there were.
std::size_t skip_digits(std::string_view word, std::size_t& i) {
    const std::size_t start = i;
    while (i < word.size() && is_digit(word[i])) ++i;
    return i - start;
}

// [sign] digits [. [digits]] or [sign] . digits, then optionally (e | E) [sign] digits.
bool is_one_number(std::string_view word) {
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    std::size_t digits = skip_digits(word, i);
    if (i < word.size() && word[i] == '.') {
        ++i;
        digits += skip_digits(word, i);
    }
    if (digits == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        if (skip_digits(word, i) == 0) return false;
    }
    return i == word.size();
}

}  // namespace

Decimal::Decimal(std::string_view text) {
    char canonical[BCD_TEXT_LENGTH + 1];
    scan_number_text(text.data(), number_run(text), canonical);
    pack_number_text(canonical, &value_);
}

std::optional<Decimal> Decimal::parse(std::string_view word) {
    if (!is_one_number(word)) return std::nullopt;
    return Decimal(word);
}
