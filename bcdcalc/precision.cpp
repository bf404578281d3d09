// precision.cpp -- names and texts of the calculator's precision and rounding (see precision.h).
#include "bcdcalc/precision.h"

#include <array>
#include <utility>

namespace bcdcalc {

namespace {

// Maps precision and rounding settings to and from the words that statements use. rounding_name
// and rounding_from_name both search this one table, so a name that reads as a mode is also the
// name describe_precision prints for it. The list in rounding_choices is written out by hand and
// has to change together with the table.
constexpr std::array<std::pair<std::string_view, BigRounding>, 5> kRoundings = {{
    {"half-even", BigRounding::half_even},
    {"half-up", BigRounding::half_up},
    {"down", BigRounding::down},
    {"ceiling", BigRounding::ceiling},
    {"floor", BigRounding::floor},
}};

}  // namespace

std::string_view rounding_name(BigRounding rounding) {
    for (const auto& [name, r] : kRoundings)
        if (r == rounding) return name;
    return "half-even";
}

std::optional<BigRounding> rounding_from_name(std::string_view name) {
    for (const auto& [n, r] : kRoundings)
        if (n == name) return r;
    return std::nullopt;
}

std::string_view rounding_choices() { return "half-even, half-up, down, ceiling or floor"; }

std::optional<std::int64_t> precision_from_text(std::string_view text) {
    // Seven characters are enough for 1000000 and keep the sum below at most 9999999, far from
    // overflow. Leading zeros count: 0000058 gives 58, but 00000058 is refused.
    if (text.empty() || text.size() > 7) return std::nullopt;
    std::int64_t digits = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        digits = digits * 10 + (c - '0');
    }
    if (digits < 1 || digits > kPrecisionMax) return std::nullopt;
    return digits;
}

std::string describe_precision(const Precision& precision) {
    if (precision.digits == 0) return "precision(default)";
    return "precision(" + std::to_string(precision.digits) + "), rounding(" +
           std::string(rounding_name(precision.rounding)) + ")";
}

}  // namespace bcdcalc
