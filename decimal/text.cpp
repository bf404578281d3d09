// text.cpp -- Decimal from text: the constructor, which throws for a text that is not wholly
// one number, and Decimal::parse, the same reading without the exception.  Both trim white
// space and then take the text only when Decimal::scan reads all of it as a number in range.
#include <stdexcept>
#include <string>

#include "decimal/decimal.h"
#include "decimal/quoted_word.h"

namespace {

// White space as the "C" locale's isspace sees it.
constexpr const char* kWhite = " \t\n\v\f\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhite);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhite) + 1 - first);
}

// The scan of the trimmed text, with a number that leaves characters unread taken as not a
// number.
DecimalScan read_whole(std::string_view text) {
    const std::string_view word = trimmed(text);
    DecimalScan scan = Decimal::scan(word);
    if (scan.end != word.size()) {
        scan.status = DecimalScan::Status::not_a_number;
        scan.value = Decimal();
    }
    return scan;
}

}  // namespace

Decimal::Decimal(std::string_view text) {
    const DecimalScan scan = read_whole(text);
    switch (scan.status) {
        case DecimalScan::Status::number:
            value_ = scan.value.value_;
            return;
        case DecimalScan::Status::out_of_range:
            throw std::invalid_argument("Decimal: " + quoted_word(trimmed(text), '"') +
                                        " is out of range (exponents -9999 to +9999)");
        case DecimalScan::Status::not_a_number:
            break;
    }
    throw std::invalid_argument("Decimal: " + quoted_word(text, '"') + " is not a number");
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    const DecimalScan scan = read_whole(text);
    if (scan.status != DecimalScan::Status::number) return std::nullopt;
    return scan.value;
}
