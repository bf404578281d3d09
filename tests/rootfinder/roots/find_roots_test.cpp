// The root-finding call: a table of polynomials with known roots (real, complex, zero roots,
// far from 1) by both solvers, in the documented order; the radii, digits and clusters asked
// for; the digits of the roots; a solve that fails; and bad input.
#include <algorithm>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rootfinder/roots/roots.h"
#include "tests/support/number_text.h"

namespace {

Decimal dec(const std::string& text) { return Decimal(std::string_view(text)); }

// "re" or "re,im".
ComplexDecimal complex(const std::string& text) {
    const std::size_t comma = text.find(',');
    return ComplexDecimal{dec(text.substr(0, comma)),
                          comma == std::string::npos ? Decimal() : dec(text.substr(comma + 1))};
}

std::vector<ComplexDecimal> coefficients(const std::vector<std::string>& texts) {
    std::vector<ComplexDecimal> out;
    for (const std::string& t : texts) out.push_back(complex(t));
    return out;
}

// |z - want| <= tol |want| (tol absolute for want = 0).
::testing::AssertionResult Near(const Root& z, const std::string& want_text, const char* tol) {
    const ComplexDecimal want = complex(want_text);
    const Decimal dr = z.re - want.re;
    const Decimal di = z.im - want.im;
    const Decimal scale = sqrt(want.re * want.re + want.im * want.im);
    const Decimal limit = dec(tol) * (scale == 0.0 ? Decimal(1.0) : scale);
    if (!(sqrt(dr * dr + di * di) > limit)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(z.re.bcd()) << " + i " << show(z.im.bcd())
                                         << " is not within " << tol << " of " << want_text;
}

struct Case {
    const char* about;
    std::vector<std::string> coefficients;
    std::vector<std::string> simultaneous;  // the roots in the simultaneous solver's order
    std::vector<std::string> factors;       // in the factor finder's (empty: the same)
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"x - 2", {"1", "-2"}, {"2"}, {}},
        {"(x - 1)(x - 2)(x - 3)", {"1", "-6", "11", "-6"}, {"3", "2", "1"}, {}},
        {"x^4 + 5x^2 + 4", {"1", "0", "5", "0", "4"}, {"0,2", "0,-2", "0,1", "0,-1"}, {}},
        {"(x - 1)^2 (x + 2): a double root", {"1", "0", "-3", "2"}, {"1", "1", "-2"},
         {"1", "-2", "1"}},
        {"x^3 (x^2 + 1): zero roots, exactly, last", {"1", "0", "1", "0", "0", "0"},
         {"0,1", "0,-1", "0", "0", "0"}, {}},
        {"(1 + 2i) x - 3i", {"1,2", "0,-3"}, {"1.2,0.6"}, {}},
        {"(x - 1 - i)(x - 1 + 2i)(x + 3)", {"1", "1,1", "-3,2", "9,-3"},
         {"1,1", "1,-2", "-3"}, {}},
        {"x^2 - 1e-9998: roots at 1e-4999", {"1", "0", "-1e-9998"}, {"1e-4999", "-1e-4999"}, {}},
        {"1e-300 x^2 - 1e300: roots at 1e300", {"1e-300", "0", "-1e300"}, {"1e300", "-1e300"}, {}},
        {"(x - 1e200)(x - 1e-200)", {"1", "-1e200", "1"}, {"1e200", "1e-200"}, {}},
    };
    return table;
}

TEST(FindRoots, KnownRootsInTheDocumentedOrder) {
    for (const Case& c : cases()) {
        for (RootSolver solver : {RootSolver::simultaneous, RootSolver::factors}) {
            SCOPED_TRACE(std::string(c.about) +
                         (solver == RootSolver::factors ? " (factors)" : " (simultaneous)"));
            RootOptions options;
            options.solver = solver;
            const std::vector<Root> roots = find_roots(coefficients(c.coefficients), options);
            const std::vector<std::string>& want =
                solver == RootSolver::factors && !c.factors.empty() ? c.factors : c.simultaneous;
            ASSERT_EQ(want.size(), roots.size());
            for (std::size_t k = 0; k < want.size(); ++k) {
                SCOPED_TRACE(k);
                EXPECT_TRUE(roots[k].reliable);
                // A double root is good to about 57/2 digits.
                EXPECT_TRUE(Near(roots[k], want[k], "1e-27"));
                EXPECT_FALSE(roots[k].radius.has_value());
                EXPECT_FALSE(roots[k].digits.has_value());
                // The simultaneous solver reports the multiple roots it iterated as one (the
                // exact zero roots among them); the factor finder's roots stand alone.
                int first = static_cast<int>(k);
                int size = 1;
                if (solver == RootSolver::simultaneous) {
                    while (first > 0 && want[first - 1] == want[k]) {
                        --first;
                    }
                    size = static_cast<int>(std::count(want.begin(), want.end(), want[k]));
                }
                EXPECT_EQ(size, roots[k].cluster_size);
                EXPECT_EQ(first, roots[k].cluster);
            }
        }
    }
}

TEST(FindRoots, RealCoefficientsGiveTheRootsOfTheComplexForm) {
    const std::vector<Decimal> real = {dec("1"), dec("-6"), dec("11"), dec("-6")};
    const std::vector<Root> a = find_roots(real);
    const std::vector<Root> b = find_roots(coefficients({"1", "-6", "11", "-6"}));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_BYTES(a[k].re.bcd(), b[k].re.bcd());
        EXPECT_BYTES(a[k].im.bcd(), b[k].im.bcd());
    }
}

// With accuracy every true root lies within the radius of its computed root, the digits are
// those the radius guarantees, and a multiple root forms a cluster of its multiplicity.
TEST(FindRoots, AccuracyGivesHonestRadiiAndClusters) {
    RootOptions options;
    options.accuracy = true;
    // (x - 1)^2 (x + 2) in the simultaneous solver's order: 1, 1, -2.
    const std::vector<Root> roots = find_roots(coefficients({"1", "0", "-3", "2"}), options);
    ASSERT_EQ(3u, roots.size());
    const char* const truth[] = {"1", "1", "-2"};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(roots[k].radius.has_value());
        ASSERT_TRUE(roots[k].digits.has_value());
        const Decimal error = abs(roots[k].re - dec(truth[k])) + abs(roots[k].im);
        EXPECT_FALSE(error > *roots[k].radius);
        EXPECT_FALSE(*roots[k].radius > dec("1e-" + std::to_string(*roots[k].digits)) *
                                           abs(dec(truth[k])));
    }
    EXPECT_EQ(2, roots[0].cluster_size);
    EXPECT_EQ(2, roots[1].cluster_size);
    EXPECT_EQ(roots[0].cluster, roots[1].cluster);
    EXPECT_EQ(1, roots[2].cluster_size);
    EXPECT_EQ(2, roots[2].cluster);
    EXPECT_GE(*roots[2].digits, 50);
    EXPECT_LE(*roots[0].digits, 29);  // a double root: about half the digits
}

TEST(FindRoots, RootsComeWithTheDigitsAskedFor) {
    RootOptions options;
    options.digits = 10;
    const std::vector<Root> roots = find_roots(coefficients({"1", "0", "-2"}), options);
    ASSERT_EQ(2u, roots.size());
    EXPECT_BYTES(num("1.414213562"), roots[0].re.bcd());
    EXPECT_BYTES(num("-1.414213562"), roots[1].re.bcd());
    EXPECT_BYTES(num("0"), roots[0].im.bcd());
}

// A root beyond the range cannot be found: the roots come back, every one marked unreliable,
// and the report says why.
TEST(FindRoots, AFailedSolveMarksEveryRootUnreliable) {
    const std::vector<ComplexDecimal> c = coefficients({"1e-9999", "1e9999", "1", "1"});
    for (RootSolver solver : {RootSolver::simultaneous, RootSolver::factors}) {
        RootOptions options;
        options.solver = solver;
        const RootReport report = find_roots_report(c, options);
        EXPECT_FALSE(report.reliable());
        EXPECT_NE("", root_fault_text(report.fault));
        ASSERT_EQ(3u, report.roots.size());
        for (const Root& r : report.roots) EXPECT_FALSE(r.reliable);
    }
    // x + 9.99E+9999 has its root at the top of the range, correctly: reliable.
    const RootReport top = find_roots_report(coefficients({"1", "9.99e9999"}));
    EXPECT_TRUE(top.reliable());
    EXPECT_TRUE(Near(top.roots[0], "-9.99e9999", "1e-57"));
}

TEST(FindRoots, BadInputThrowsWithAClearMessage) {
    struct Bad {
        std::vector<ComplexDecimal> coefficients;
        int digits;
        const char* message;
    };
    ComplexDecimal marked{std::numeric_limits<Decimal>::max(), Decimal()};
    ComplexDecimal invalid{Decimal(1) / Decimal(0), Decimal()};
    const std::vector<Bad> bad = {
        {{}, 58, "a polynomial needs an order of at least 1 (two coefficients or more); 0 were given"},
        {coefficients({"3"}), 58, "a polynomial needs an order of at least 1 (two coefficients or more); 1 was given"},
        {std::vector<ComplexDecimal>(10002, ComplexDecimal{Decimal(1), Decimal()}), 58,
         "the order 10001 is above the maximum 10000"},
        {coefficients({"0", "1", "2"}), 58, "the leading coefficient (of x^2) is zero"},
        {{ComplexDecimal{Decimal(1), Decimal()}, marked}, 58,
         "the coefficient of x^0 carries the overflow marker: it is not a number in the range"},
        {{invalid, ComplexDecimal{Decimal(1), Decimal()}}, 58,
         "the coefficient of x^1 carries the error flag: it is not a number in the range"},
        {coefficients({"1", "2"}), 1, "digits must lie within 2 to 58, not 1"},
        {coefficients({"1", "2"}), 59, "digits must lie within 2 to 58, not 59"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.message);
        RootOptions options;
        options.digits = b.digits;
        try {
            find_roots(b.coefficients, options);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string("find_roots: ") + b.message, e.what());
        }
    }
}

}  // namespace
