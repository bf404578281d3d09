// find_roots_exact and bcd_find_roots_text: roots refined on exact coefficients, every printed
// digit checked against the roots at 300 digits of tests/rootfinder/refine/reference/roots.txt
// (tools/reference_refined_roots.py), the radii holding them, the clusters, and the errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rootfinder/roots/exact_roots.h"

namespace {

struct Reference {
    std::string name;
    std::vector<BigDecimal> re, im;                 // coefficients, highest power first
    std::vector<BigDecimal> root_re, root_im;       // each root as often as its multiplicity
};

std::vector<Reference> read_references() {
    std::ifstream in(std::string(BCDMATH_SOURCE_DIR) + "/tests/rootfinder/refine/reference/roots.txt");
    std::vector<Reference> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, a, b;
        int multiplicity = 1;
        words >> kind;
        if (kind == "case") {
            out.emplace_back();
            words >> out.back().name;
        } else if (kind == "coefficient") {
            words >> a >> b;
            out.back().re.emplace_back(a);
            out.back().im.emplace_back(b);
        } else if (kind == "root") {
            words >> a >> b >> multiplicity;
            for (int k = 0; k < multiplicity; ++k) {
                out.back().root_re.emplace_back(a);
                out.back().root_im.emplace_back(b);
            }
        }
    }
    return out;
}

BigContext& wide() {
    static thread_local BigContext ctx(700);
    return ctx;
}

// |z - w|^2 (to 700 digits).
BigDecimal distance_squared(const BigDecimal& zr, const BigDecimal& zi, const BigDecimal& wr,
                            const BigDecimal& wi) {
    const BigDecimal dr = subtract(zr, wr, wide());
    const BigDecimal di = subtract(zi, wi, wide());
    return add(multiply(dr, dr, wide()), multiply(di, di, wide()), wide());
}

// One unit of the N-th significant digit of the printed root's modulus, squared.
BigDecimal unit_squared(const BigRoot& r, int digits) {
    const BigDecimal m2 = add(multiply(r.re, r.re, wide()), multiply(r.im, r.im, wide()), wide());
    std::int64_t e = sqrt(m2, wide()).adjusted_exponent();
    BigContext exact(BigContext::max_precision);
    const BigDecimal unit = scaleb(BigDecimal(1), e - digits + 1, exact);
    return multiply(unit, unit, exact);
}

// Every root reliable and, paired with a distinct true root (the nearest free one), within one
// unit of its last digit; with accuracy every radius holds its true root.
void expect_every_digit(const Reference& c, const BigRootReport& report, int digits, bool accuracy) {
    SCOPED_TRACE(c.name + " at " + std::to_string(digits) + (accuracy ? " digits, accuracy" : " digits"));
    ASSERT_TRUE(report.reliable());
    ASSERT_EQ(report.roots.size(), c.root_re.size());
    std::vector<bool> taken(c.root_re.size(), false);
    for (std::size_t k = 0; k < report.roots.size(); ++k) {
        const BigRoot& r = report.roots[k];
        std::size_t best = c.root_re.size();
        BigDecimal best_d;
        for (std::size_t j = 0; j < c.root_re.size(); ++j) {
            if (taken[j]) continue;
            const BigDecimal d = distance_squared(r.re, r.im, c.root_re[j], c.root_im[j]);
            if (best == c.root_re.size() || d < best_d) {
                best = j;
                best_d = d;
            }
        }
        taken[best] = true;
        EXPECT_TRUE(r.reliable);
        EXPECT_EQ(r.digits, digits) << "root " << k;
        EXPECT_LE(best_d, unit_squared(r, digits)) << "root " << k << ": " << to_string(r.re) << " "
                                                   << to_string(r.im);
        EXPECT_EQ(r.radius.has_value(), accuracy) << "root " << k;
        if (r.radius) {
            EXPECT_LE(best_d, multiply(*r.radius, *r.radius, wide())) << "root " << k;
        }
    }
}

TEST(FindRootsExact, EveryPrintedDigitOfTheReferencePolynomials) {
    // Wilkinson 20, Chebyshev T20, x^20 - 1, (x^2 + 1)^5, Mignotte, the cluster (x - 1)^10 +
    // 10^-40, x^3 - 10^300, the three scales (a 61-digit coefficient), a triple root beside a
    // double pair, zero roots, random real and complex ones: at 58 digits with and without
    // the radii, and at 200 on the small ones.
    const std::vector<Reference> cases = read_references();
    ASSERT_FALSE(cases.empty()) << "the reference file was not read";
    for (const Reference& c : cases) {
        for (const bool accuracy : {false, true}) {
            RootOptions options;
            options.accuracy = accuracy;
            expect_every_digit(c, find_roots_exact(c.re, c.im, options), 58, accuracy);
        }
        if (c.re.size() <= 13) {
            RootOptions options;
            options.accuracy = true;
            options.digits = 200;
            expect_every_digit(c, find_roots_exact(c.re, c.im, options), 200, true);
        }
    }
}

TEST(FindRootsExact, TheDigitsPastTheFiftyEighthOfACoefficientCount) {
    // (x - 10^-30)(x - 1)(x - 10^30): its coefficient 10^30 + 1 + 10^-30 has 61 digits.
    // Taken exactly, the roots are 10^30, 1 and 10^-30 to every one of 100 digits; rounded to
    // 58 digits the coefficients move the smallest root in its 61st digit.
    const BigDecimal a("1000000000000000000000000000001.000000000000000000000000000001");
    const std::vector<BigDecimal> re = {BigDecimal(1), copy_negate(a), a, BigDecimal(-1)};
    RootOptions options;
    options.digits = 100;
    const BigRootReport report = find_roots_exact(re, {}, options);
    ASSERT_TRUE(report.reliable());
    ASSERT_EQ(report.roots.size(), 3u);
    EXPECT_EQ(report.roots[0].re, BigDecimal("1e30"));
    EXPECT_EQ(report.roots[1].re, BigDecimal(1));
    EXPECT_EQ(report.roots[2].re, BigDecimal("1e-30"));
    for (const BigRoot& r : report.roots) EXPECT_TRUE(r.im.is_zero());

    std::vector<ComplexDecimal> rounded;
    for (const BigDecimal& x : re) rounded.push_back({x.to_decimal(), Decimal()});
    const BigRootReport moved = find_roots_exact(rounded, options);
    ASSERT_TRUE(moved.reliable());
    EXPECT_EQ(moved.roots[2].re, BigDecimal("1.000000000000000000000000000000000000000000000000000000000001e-30"));
}

TEST(FindRootsExact, AThousandDigits) {
    // Wilkinson's polynomial of order 20: its roots 1 .. 20 to every one of 1000 digits, the
    // discs holding them; x^2 - 2 against the square root of BigDecimal at 1010 digits.
    bool seen = false;
    for (const Reference& c : read_references()) {
        if (c.name != "wilkinson20") continue;
        seen = true;
        RootOptions options;
        options.digits = 1000;
        options.accuracy = true;
        expect_every_digit(c, find_roots_exact(c.re, c.im, options), 1000, true);
    }
    ASSERT_TRUE(seen) << "no wilkinson20 among the references";
    RootOptions options;
    options.digits = 1000;
    const std::vector<BigDecimal> p = {BigDecimal("1"), BigDecimal("0"), BigDecimal("-2")};
    const BigRootReport r = find_roots_exact(p, {}, options);
    ASSERT_TRUE(r.reliable());
    BigContext wide_ctx(1010);
    BigContext to_1000(1000, BigRounding::half_up);
    const BigDecimal root2 = plus(sqrt(BigDecimal("2"), wide_ctx), to_1000);
    EXPECT_EQ(r.roots[0].re, root2);
    EXPECT_EQ(r.roots[1].re, copy_negate(root2));
}

// The coefficients of (x^2 + 1)^m, highest power first, with e added to the constant.
std::vector<BigDecimal> power_of_x2_plus_1(int m, const char* e = "0") {
    std::vector<BigDecimal> row = {BigDecimal(1)};  // C(m, j) by Pascal's rule
    BigContext exact(BigContext::max_precision);
    for (int k = 1; k <= m; ++k) {
        std::vector<BigDecimal> next(row.size() + 1);
        for (std::size_t j = 0; j < next.size(); ++j) {
            if (j < row.size()) next[j] = add(next[j], row[j], exact);
            if (j > 0) next[j] = add(next[j], row[j - 1], exact);
        }
        row = next;
    }
    std::vector<BigDecimal> p;
    for (std::size_t j = 0; j < row.size(); ++j) {
        p.push_back(row[j]);
        if (j + 1 < row.size()) p.push_back(BigDecimal());
    }
    p.back() = add(p.back(), BigDecimal(e), exact);
    return p;
}

TEST(FindRootsExact, PowersEnteredExactly) {
    // (x^2 + 1)^80: two clusters of 80 at i and -i, certified with radius 0 (the rounded
    // expansion's roots lie a quarter of a unit from them, where the solve alone did not
    // settle).  (x^2 + 1)^4 + 10^-50 is no power: its eight simple roots, 10^-12.5 from +-i.
    RootOptions options;
    options.accuracy = true;
    const BigRootReport power = find_roots_exact(power_of_x2_plus_1(80), {}, options);
    ASSERT_TRUE(power.reliable());
    ASSERT_EQ(power.roots.size(), 160u);
    int upper = 0;
    for (const BigRoot& r : power.roots) {
        EXPECT_TRUE(r.re.is_zero());
        EXPECT_TRUE(r.im == BigDecimal(1) || r.im == BigDecimal(-1));
        upper += r.im == BigDecimal(1) ? 1 : 0;
        EXPECT_EQ(r.cluster_size, 80);
        ASSERT_TRUE(r.radius.has_value());
        EXPECT_TRUE(r.radius->is_zero());
    }
    EXPECT_EQ(upper, 80);

    const BigRootReport near = find_roots_exact(power_of_x2_plus_1(4, "1e-50"), {}, options);
    ASSERT_TRUE(near.reliable());
    ASSERT_EQ(near.roots.size(), 8u);
    for (const BigRoot& r : near.roots) EXPECT_EQ(r.cluster_size, 1);
}

TEST(FindRootsExact, RefusesWhatItCannotTake) {
    const std::vector<BigDecimal> p = {BigDecimal(1), BigDecimal(-2)};
    const struct {
        std::vector<BigDecimal> re, im;
        int digits;
        const char* message;
    } cases[] = {
        {p, {}, 1, "find_roots: digits must lie within 2 to 10000, not 1"},
        {p, {}, 10001, "find_roots: digits must lie within 2 to 10000, not 10001"},
        {p, {BigDecimal(0)}, 58, "find_roots: the imaginary parts (1) are not as many as the real parts (2)"},
        {{BigDecimal(0), BigDecimal(1)}, {}, 58, "find_roots: the leading coefficient (of x^1) is zero"},
        {{BigDecimal("1e20000"), BigDecimal(1)}, {}, 58,
         "find_roots: the coefficient of x^1 lies beyond the 58-digit range (9.99E+9999) the solve works in"},
        {{BigDecimal(1)}, {}, 58, "find_roots: a polynomial needs an order of at least 1 (two coefficients or more); 1 was given"},
    };
    for (const auto& c : cases) {
        RootOptions options;
        options.digits = c.digits;
        try {
            find_roots_exact(c.re, c.im, options);
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(RootNumberText, TheProgramsForm) {
    const struct {
        const char* x;
        int digits;
        const char* text;
    } cases[] = {
        {"0", 4, "+0.000E+0000"},          {"-0", 3, "+0.00E+0000"},
        {"1.5", 4, "+1.500E+0000"},        {"-2e-31", 2, "-2.0E-0031"},
        {"12345", 3, "+1.23E+0004"},       {"0.00996", 2, "+1.0E-0002"},
        {"9.995", 3, "+1.00E+0001"},       {"1e12345", 2, "+1.0E+12345"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(root_number_text(BigDecimal(c.x), c.digits), c.text) << c.x;
    }
}

TEST(BcdFindRootsText, ExactTextsInAndOut) {
    // x^2 - 2 to 70 digits, and (x - 1)^5 as one cluster of 5 with radius 0.
    const char* re[] = {"1", "0", "-2"};
    BcdRootOptions options{};
    options.digits = 70;
    options.accuracy = 1;
    BcdRootText roots[2];
    ASSERT_EQ(BCD_ROOTS_OK, bcd_find_roots_text(2, re, nullptr, &options, roots));
    EXPECT_STREQ(roots[0].re, "+1.414213562373095048801688724209698078569671875376948073176679737990732E+0000");
    EXPECT_STREQ(roots[1].re, "-1.414213562373095048801688724209698078569671875376948073176679737990732E+0000");
    ASSERT_NE(roots[0].radius, nullptr);
    EXPECT_EQ(roots[0].digits, 70);
    EXPECT_EQ(roots[0].reliable, 1);
    bcd_free_root_texts(2, roots);
    EXPECT_EQ(roots[0].re, nullptr);

    const char* multiple[] = {"1", "-5", "10", "-10", "5", "-1"};
    BcdRootText five[5];
    ASSERT_EQ(BCD_ROOTS_OK, bcd_find_roots_text(5, multiple, nullptr, &options, five));
    for (const BcdRootText& r : five) {
        EXPECT_STREQ(r.re, ("+1." + std::string(69, '0') + "E+0000").c_str());
        EXPECT_STREQ(r.radius, "+0.00E+0000");
        EXPECT_EQ(r.cluster, 0);
        EXPECT_EQ(r.cluster_size, 5);
    }
    bcd_free_root_texts(5, five);

    // Statuses: nothing written for a refused input.
    BcdRootText untouched[1] = {};
    const char* bad_word[] = {"1", "2x"};
    const char* zero_lead[] = {"0", "1"};
    const char* too_big[] = {"1e10000", "1"};
    const char* null_word[] = {"1", nullptr};
    EXPECT_EQ(BCD_ROOTS_BAD_COEFFICIENT, bcd_find_roots_text(1, bad_word, nullptr, nullptr, untouched));
    EXPECT_EQ(BCD_ROOTS_ZERO_LEADING, bcd_find_roots_text(1, zero_lead, nullptr, nullptr, untouched));
    EXPECT_EQ(BCD_ROOTS_BAD_COEFFICIENT, bcd_find_roots_text(1, too_big, nullptr, nullptr, untouched));
    EXPECT_EQ(BCD_ROOTS_BAD_ARGUMENT, bcd_find_roots_text(1, null_word, nullptr, nullptr, untouched));
    EXPECT_EQ(BCD_ROOTS_BAD_ORDER, bcd_find_roots_text(0, re, nullptr, nullptr, untouched));
    options.digits = 10001;
    EXPECT_EQ(BCD_ROOTS_BAD_ARGUMENT, bcd_find_roots_text(2, re, nullptr, &options, untouched));
    EXPECT_EQ(untouched[0].re, nullptr);
}

}  // namespace
