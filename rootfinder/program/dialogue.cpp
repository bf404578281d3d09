// dialogue.cpp -- the console dialogue: asks for the order and the coefficients, checks
// them, runs the factor finder and the factor solver (or, when a factor fails its check, the
// simultaneous iteration on what is left), and prints every nonzero root.  When the
// calculation left the range of the numbers (root_range.h: 1e9999 (x - 1)(x - 2), whose
// normalised coefficients the saturated division turns into zeros, or a root that overflows
// or underflows), the roots are printed as they came and a last line says they are not
// reliable.
//
// Every line end is a newline and a flush (std::endl).  Prompts end without a line end, so a
// message that follows a prompt stands on the prompt's line, as it does on a terminal where
// the typed answer and its Enter come between them.
#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "decimal/quoted_word.h"
#include "rootfinder/factors/factors.h"
#include "rootfinder/program/dialogue.h"
#include "rootfinder/program/order_word.h"

namespace {

constexpr int kRootDigits = 56;

// True when a next word is there to read (white space skipped).
bool word_follows(std::istream& in) {
    if (!(in >> std::ws)) {
        return false;
    }
    return in.peek() != std::istream::traits_type::eof();
}

}  // namespace

int run_dialogue(std::istream& in, std::ostream& out) {
    out << "Polynomial order (1 <= n <= 20): " << std::flush;
    if (!out) {
        return 1;  // nothing can be shown: the caller reports the failed write
    }
    std::string word;
    if (!(in >> word)) {
        out << "Error! Missing order: the input ended before the polynomial order." << std::endl;
        return 1;
    }
    const OrderWord order = read_order_word(word);
    if (!order.integer) {
        out << "Error! Invalid order: " << quoted_word(word, '"') << " is not an integer."
            << std::endl;
        return 1;
    }
    if (!order.in_range) {
        out << "Error! Invalid order: n = " << shown_order(order) << std::endl;
        return 1;
    }
    const int n = order.value;

    std::vector<Decimal> coef(kMaxOrder + 1);
    std::vector<Decimal> re(kMaxOrder);
    std::vector<Decimal> im(kMaxOrder);

    out << "Enter coefficients, high order to low order" << std::endl;
    for (int i = 0; i <= n; ++i) {
        const int k = n - i;
        out << "C[" << k << "] * x^" << k << " = " << std::flush;
        if (!out) {
            return 1;
        }
        if (!word_follows(in)) {
            out << "Error! Missing coefficient C[" << k << "]: the input ended." << std::endl;
            return 1;
        }
        in >> coef[i];
        if (i == 0 && coef[0] == 0.0) {
            out << "Error! Highest coefficient cannot be 0." << std::endl;
            return 1;
        }
    }
    if (coef[n] == 0.0) {
        out << "Error! Lowest coefficient (constant term) cannot be 0." << std::endl;
    }

    out << "...calculating..." << std::endl;
    const FoundRoots found = find_factor_roots(coef, n, re, im, ZeroRoots::iterated);
    const bool reliable = found.reliable;
    const int count = found.count;

    out << std::endl;
    out << "Roots (" << count << " found):" << std::endl;
    set_display_digits(kRootDigits);
    for (int j = 0; j < n; ++j) {
        if (re[j] == 0.0 && im[j] == 0.0) {
            continue;
        }
        out << re[j] << std::endl;
        out << " " << im[j] << "I" << std::endl;
    }
    if (found.range != RangeFault::none) {
        out << "Error! The calculation left the range of the numbers; these roots are not "
               "reliable."
            << std::endl;
        return 1;
    }
    if (!reliable) {
        out << "Error! The factor finder did not converge; these roots are not reliable."
            << std::endl;
        return 1;
    }
    return 0;
}
