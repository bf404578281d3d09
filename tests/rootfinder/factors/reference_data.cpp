// reference_data.cpp -- see reference_data.h.
#include "tests/rootfinder/factors/reference_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <tuple>

#include "decimal/conversion.h"

namespace {

Decimal parse(const std::string& word) {
    BcdNumber x;
    parse_number(word.c_str(), &x);
    return Decimal(x);
}

// x as it prints with the given digits, read back.
Decimal as_printed(const Decimal& x, int digits) {
    // The digit count is shared state that the stream output reads, so it is set just before
    // printing and put back to 58 afterwards, whatever it was before.
    set_display_digits(digits);
    std::ostringstream text;
    text << x;
    set_display_digits(58);
    return parse(text.str());
}

Decimal modulus(const Decimal& re, const Decimal& im) { return sqrt(re * re + im * im); }

}  // namespace

// Each line starts with a key: "case" opens a new record, and "input" and "root" fill the latest
// one, so a case line must come before them. Lines with other keys are skipped.
std::vector<ReferencePolynomial> read_reference_file(const std::string& name) {
    const std::string path =
        std::string(BCDMATH_SOURCE_DIR) + "/tests/rootfinder/reference/" + name;
    std::ifstream in(path);
    // This check does not stop the function; with an unreadable file the loop reads nothing and an
    // empty list is returned.
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::vector<ReferencePolynomial> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "case") {
            out.emplace_back();
            words >> out.back().name;
        } else if (key == "input") {
            // The order comes first, then coefficients up to the end of the line; their number is
            // not compared with the order.
            words >> out.back().order;
            std::string c;
            while (words >> c) out.back().coefficients.push_back(parse(c));
        } else if (key == "root") {
            std::string re, im;
            // Stays 0 when the line gives no limit.
            double limit = 0;
            words >> re >> im >> limit;
            out.back().root_re.push_back(parse(re));
            out.back().root_im.push_back(parse(im));
            out.back().root_limit.push_back(limit);
        }
    }
    return out;
}

// Pairs greedily, one to one, so two computed roots that fall on the same reference cannot both be
// credited with it. The entries come out from the closest pair to the farthest, not in the order
// of re and im.
std::vector<RootDigits> root_digits(const ReferencePolynomial& ref, const std::vector<Decimal>& re,
                                    const std::vector<Decimal>& im, int n, int digits) {
    std::vector<Decimal> pr, pi;
    for (int j = 0; j < n; ++j) {
        if (re[j] == 0.0 && im[j] == 0.0) continue;
        pr.push_back(as_printed(re[j], digits));
        pi.push_back(as_printed(im[j], digits));
    }
    // Every printed-reference pair by distance; the closest pairs are taken first.
    std::vector<std::tuple<double, std::size_t, std::size_t, Decimal>> pairs;
    for (std::size_t i = 0; i < pr.size(); ++i) {
        for (std::size_t r = 0; r < ref.root_re.size(); ++r) {
            const Decimal dist = modulus(pr[i] - ref.root_re[r], pi[i] - ref.root_im[r]);
            const Decimal size = modulus(ref.root_re[r], ref.root_im[r]);
            // Kept as one expression because the temporary quotient lives only until its end, and
            // to_double reads it through a pointer.
            const double rel = to_double(&(dist / size).bcd());
            pairs.emplace_back(rel, i, r, dist);
        }
    }
    // Compares the relative distance alone; pairs at equal distance come in no fixed order.
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& x, const auto& y) { return std::get<0>(x) < std::get<0>(y); });
    std::vector<bool> used_p(pr.size()), used_r(ref.root_re.size());
    std::vector<RootDigits> out;
    for (const auto& [rel, i, r, dist] : pairs) {
        if (used_p[i] || used_r[r]) continue;
        used_p[i] = used_r[r] = true;
        const double limit = r < ref.root_limit.size() ? ref.root_limit[r] : 0.0;
        // A relative distance of 1e-55 counts as 55 digits. An exact match is tested on the
        // Decimal distance and gets 60, since the logarithm of zero is not finite.
        out.push_back(RootDigits{dist == 0.0 ? 60.0 : -std::log10(rel), limit});
    }
    return out;
}

// Rounds to 56 digits before comparing and drops the condition limits, keeping the closest-first
// order.
std::vector<double> printed_digits(const ReferencePolynomial& ref, const std::vector<Decimal>& re,
                                   const std::vector<Decimal>& im, int n) {
    std::vector<double> digits;
    for (const RootDigits& d : root_digits(ref, re, im, n, 56)) digits.push_back(d.digits);
    return digits;
}
