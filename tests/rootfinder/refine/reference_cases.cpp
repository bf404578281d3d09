// reference_cases.cpp -- reading the reference roots, the solver's approximations and the
// check of a refinement (reference_cases.h).
#include "tests/rootfinder/refine/reference_cases.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "rootfinder/roots/roots.h"

namespace {

// Arithmetic in this context is meant to lose no digit, so within() and unit_of() decide by
// comparing exact values. Each thread gets its own context, since callers receive it by mutable
// reference.
BigContext& exact() {
    thread_local BigContext ctx(BigContext::max_precision);
    return ctx;
}

// |a - b|^2, left squared because a square root would have to be rounded: a difference of 3 + 4i
// gives 25.
BigDecimal square_modulus(const BigComplex& a, const BigComplex& b) {
    const BigDecimal re = subtract(a.re, b.re, exact());
    const BigDecimal im = subtract(a.im, b.im, exact());
    return fma(re, re, multiply(im, im, exact()), exact());
}

}  // namespace

// Reads one record per line, its first word saying what it is. Coefficients and roots go to the
// case opened last, so a case line has to come before them, and the coefficients must stand in the
// file from the highest power down.
std::vector<ReferenceCase> read_reference_cases(const std::string& file) {
    const std::string path = std::string(BCDMATH_SOURCE_DIR) + "/tests/rootfinder/refine/reference/" + file;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<ReferenceCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind.empty() || kind[0] == '#') continue;
        if (kind == "case") {
            cases.emplace_back();
            words >> cases.back().name;
        } else if (kind == "coefficient" || kind == "root") {
            std::string re, im;
            words >> re >> im;
            const BigComplex z{BigDecimal(re), BigDecimal(im)};
            if (kind == "coefficient") {
                cases.back().coefficients.push_back(z);
            } else {
                // The multiplicity may be left out: with nothing more on the line the extraction
                // stores nothing and m stays 1.
                int m = 1;
                words >> m;
                cases.back().roots.push_back({z, m});
            }
        } else if (kind != "end") {
            // An "end" line is accepted and does nothing, as the next "case" opens a new entry.
            // Any other word throws, so a misspelt line cannot silently drop a root.
            throw std::runtime_error("unknown line in " + path + ": " + line);
        }
    }
    return cases;
}

// The result refers into the caller's vector, which must outlive it.
const ReferenceCase& find_case(const std::vector<ReferenceCase>& cases, const std::string& name) {
    for (const ReferenceCase& c : cases) {
        if (c.name == name) return c;
    }
    throw std::runtime_error("no reference case " + name);
}

// When coefficients have more than 58 digits these are the roots of a nearby polynomial, good only
// as starting points. Their order matters: root k of a refinement belongs to entry k here.
std::vector<BigComplex> solver_approximations(const std::vector<BigComplex>& coefficients) {
    std::vector<ComplexDecimal> rounded;
    BigContext ctx(58);
    for (const BigComplex& a : coefficients) rounded.push_back({a.re.to_decimal(ctx), a.im.to_decimal(ctx)});
    const std::vector<Root> roots = find_roots(std::span<const ComplexDecimal>(rounded));
    std::vector<BigComplex> out;
    for (const Root& z : roots) out.push_back({BigDecimal(z.re), BigDecimal(z.im)});
    return out;
}

// Rounds and solves just as solver_approximations does, so that the guesses describe the same
// roots.
std::vector<ClusterGuess> solver_guesses(const std::vector<BigComplex>& coefficients) {
    std::vector<ComplexDecimal> rounded;
    BigContext ctx(58);
    for (const BigComplex& a : coefficients) rounded.push_back({a.re.to_decimal(ctx), a.im.to_decimal(ctx)});
    const std::vector<Root> roots = find_roots(std::span<const ComplexDecimal>(rounded));
    std::vector<ClusterGuess> out;
    for (std::size_t k = 0; k < roots.size(); ++k) {
        // A root's cluster field is the index of the member that stands for the cluster, so only
        // that member passes: of roots 4, 5 and 6 with cluster 4, root 4 alone gives a guess, of
        // size 3.
        if (roots[k].cluster_size > 1 && roots[k].cluster == static_cast<int>(k)) {
            out.push_back({BigComplex{BigDecimal(roots[k].re), BigDecimal(roots[k].im)}, roots[k].cluster_size});
        }
    }
    return out;
}

// Both sides are squared, so the bound must not be negative. A bound of zero holds only for equal
// points, which is what an exact multiple root with radius zero needs.
bool within(const BigComplex& a, const BigComplex& b, const BigDecimal& bound) {
    return compare(square_modulus(a, b), multiply(bound, bound, exact())) <= 0;
}

BigDecimal unit_of(const BigComplex& z, int digits) {
    // 10^E <= |z| < 10^(E + 1), from the exact square of the modulus.
    const BigDecimal square = square_modulus(z, BigComplex{});
    // First guess at E from the larger component. A zero component borrows the other's exponent,
    // so that the exponent of a zero never enters the maximum.
    std::int64_t e = std::max(z.re.is_zero() ? z.im.adjusted_exponent() : z.re.adjusted_exponent(),
                              z.im.is_zero() ? z.re.adjusted_exponent() : z.im.adjusted_exponent());
    // The modulus is at most sqrt(2) times the larger component, so the guess is right or one too
    // low. For 8 + 8i it is 0, but the square 128 reaches 10^2, so E becomes 1.
    if (compare(square, scaleb(BigDecimal(1), 2 * e + 2, exact())) >= 0) ++e;
    return scaleb(BigDecimal(1), e - digits + 1, exact());
}

// Pass the same digits and discs as the refinement was given, since both are checked against the
// result.
void expect_refined(const ReferenceCase& c, const RefineResult& r, int digits, bool discs, bool all) {
    SCOPED_TRACE(c.name + " at " + std::to_string(digits) + " digits");
    ASSERT_EQ(static_cast<int>(r.roots.size()), c.order());
    std::vector<int> left;  // multiplicity not yet matched, per true root
    for (const ReferenceRoot& t : c.roots) left.push_back(t.multiplicity);
    for (std::size_t k = 0; k < r.roots.size(); ++k) {
        const RefinedRoot& root = r.roots[k];
        SCOPED_TRACE("root " + std::to_string(k) + ": " + to_string(root.centre.re) + " " + to_string(root.centre.im));
        if (!discs) {
            EXPECT_FALSE(root.radius.has_value());
        }
        if (discs && root.guaranteed) {
            EXPECT_TRUE(root.radius.has_value());
        }
        if (all) {
            EXPECT_TRUE(root.guaranteed);
        }
        // The flag and the digit count must tell the same story: a guaranteed root reports exactly
        // the digits asked for, and any other root must not.
        EXPECT_EQ(root.guaranteed, root.digits == digits);
        if (root.radius) {
            // Its true roots (cluster_size of them, with multiplicity) lie in its disc.
            int inside = 0;
            for (const ReferenceRoot& t : c.roots) {
                if (within(root.centre, t.z, *root.radius)) inside += t.multiplicity;
            }
            // At least, not equal: a disc may also cover true roots that belong to other clusters.
            EXPECT_GE(inside, root.cluster_size) << "radius " << to_string(*root.radius);
        }
        // Without a guarantee no digits are claimed, so the root is not matched and uses up no
        // multiplicity.
        if (!root.guaranteed) continue;
        // The nearest true root not yet matched is within one unit of the N-th digit.
        const BigDecimal unit = unit_of(root.centre, digits);
        int best = -1;
        for (std::size_t t = 0; t < c.roots.size(); ++t) {
            // Takes the first true root, in the case's order, that has multiplicity left and lies
            // within the unit. A triple root can be matched three times; a fourth copy finds
            // nothing left and fails below.
            if (left[t] == 0 || !within(root.centre, c.roots[t].z, unit)) continue;
            best = static_cast<int>(t);
            break;
        }
        // Has to stop the check here, because best is still -1 on failure and would index outside
        // left.
        ASSERT_GE(best, 0) << "no true root within one unit of its last digit";
        --left[best];
        EXPECT_EQ(root.cluster_size, c.roots[best].multiplicity);
    }
}
