// coefficient_word.cpp -- reading a coefficient word (see coefficient_word.h).  Each number
// in it is read by the strict scanner (Decimal::scan): the word, or each part of a complex
// word, must be one number and nothing else.
#include "rootfinder/program/coefficient_word.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "rootfinder/polynomial/decimal_parts.h"

namespace {

enum class NumberText { number, not_a_number, out_of_range };

// text as one whole number: its value in x, and every digit of it in exact.
NumberText read_number(std::string_view text, Decimal& x, BigDecimal& exact) {
    const DecimalScan scan = Decimal::scan(text);
    if (scan.status == DecimalScan::Status::not_a_number || scan.end != text.size()) {
        return NumberText::not_a_number;
    }
    if (scan.status == DecimalScan::Status::out_of_range) {
        return NumberText::out_of_range;
    }
    x = scan.value;
    const std::optional<BigDecimal> all = BigDecimal::parse(text);
    exact = all ? *all : BigDecimal(x);
    return NumberText::number;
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
    const std::string_view text(word);
    if (word[n - 1] != 'i' && word[n - 1] != 'I') {
        CoefficientWord w;
        const NumberText t = read_number(text, w.re, w.exact_re);
        if (t != NumberText::number) {
            return with_kind(t == NumberText::out_of_range ? Kind::out_of_range
                                                           : Kind::not_a_number);
        }
        w.kind = Kind::real;
        w.long_word = w.exact_re != BigDecimal(w.re);
        return w;
    }
    const std::size_t body = n - 1;  // the word without its letter
    std::size_t split = 0;           // where b starts; 0: the word has no a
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
        const NumberText a = read_number(text.substr(0, split), w.re, w.exact_re);
        if (a == NumberText::not_a_number) {
            return with_kind(Kind::not_a_number);
        }
        range_error = a == NumberText::out_of_range;
    }
    // b: word[split, body), a sign alone (or nothing) standing for 1.
    const std::size_t sign_end =
        split < body && (word[split] == '+' || word[split] == '-') ? split + 1 : split;
    if (sign_end == body) {
        w.im = sign_end > split && word[split] == '-' ? -decimal_one() : decimal_one();
        w.exact_im = BigDecimal(w.im);
    } else {
        const NumberText b = read_number(text.substr(split, body - split), w.im, w.exact_im);
        if (b == NumberText::not_a_number) {
            return with_kind(Kind::not_a_number);
        }
        range_error = range_error || b == NumberText::out_of_range;
    }
    if (range_error) {
        return with_kind(Kind::out_of_range);
    }
    w.long_word = w.exact_re != BigDecimal(w.re) || w.exact_im != BigDecimal(w.im);
    return w;
}
