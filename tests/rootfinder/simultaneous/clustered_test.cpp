// The clustered iteration: multiple roots found as clusters of the right size around the right
// centre, simple roots left alone, and the same roots as the plain iteration where there is no
// cluster.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "decimal/conversion.h"
#include "rootfinder/simultaneous/simultaneous.h"
#include "tests/support/number_text.h"

namespace {

Decimal dec(const char* text) { return Decimal(num(text)); }

// The product of the factors, each given highest power first (small integers: exact).
Polynomial product(const std::vector<std::pair<std::vector<int>, int>>& factors) {
    std::vector<Decimal> c = {Decimal(1.0)};
    for (const auto& [factor, power] : factors) {
        for (int k = 0; k < power; ++k) {
            std::vector<Decimal> next(c.size() + factor.size() - 1);
            for (std::size_t i = 0; i < c.size(); ++i) {
                for (std::size_t j = 0; j < factor.size(); ++j) {
                    next[i + j] = next[i + j] + c[i] * Decimal(static_cast<double>(factor[j]));
                }
            }
            c = next;
        }
    }
    Polynomial p;
    p.re = c;
    p.im.assign(c.size(), Decimal());
    return p;
}

Decimal distance(const ComplexDecimal& a, const ComplexDecimal& b) {
    const ComplexDecimal d = a - b;
    return sqrt(d.re * d.re + d.im * d.im);
}

struct Cluster {
    double re, im;
    int size;
};

struct Case {
    const char* about;
    std::vector<std::pair<std::vector<int>, int>> factors;
    std::vector<Cluster> clusters;  // every root, as the clusters it falls into
};

TEST(ClusteredIteration, MultipleRootsAreOneClusterEach) {
    const std::vector<Case> cases = {
        {"(x - 1)^2", {{{1, -1}, 2}}, {{1, 0, 2}}},
        {"(x - 1)^7", {{{1, -1}, 7}}, {{1, 0, 7}}},
        {"(x - 1)^40", {{{1, -1}, 40}}, {{1, 0, 40}}},
        {"(x^2 + 1)^5", {{{1, 0, 1}, 5}}, {{0, 1, 5}, {0, -1, 5}}},
        {"(x^2 + 1)^20", {{{1, 0, 1}, 20}}, {{0, 1, 20}, {0, -1, 20}}},
        {"(x - 1)^3 (x - 2)^2 (x^2 + 1)",
         {{{1, -1}, 3}, {{1, -2}, 2}, {{1, 0, 1}, 1}},
         {{1, 0, 3}, {2, 0, 2}, {0, 1, 1}, {0, -1, 1}}},
        {"(x + 3)^4 (x - 5)", {{{1, 3}, 4}, {{1, -5}, 1}}, {{-3, 0, 4}, {5, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        const Polynomial p = product(c.factors);
        const SimultaneousResult r =
            solve_simultaneous(p, {}, ZeroRoots::taken_out, Iteration::clustered);
        const int n = p.order();
        ASSERT_EQ(static_cast<std::size_t>(n), r.roots.size());
        ASSERT_EQ(r.roots.size(), r.cluster.size());
        ASSERT_EQ(r.roots.size(), r.cluster_size.size());
        EXPECT_TRUE(r.reliable);
        std::vector<int> found(c.clusters.size(), 0);
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE(k);
            std::size_t which = c.clusters.size();
            for (std::size_t j = 0; j < c.clusters.size(); ++j) {
                const ComplexDecimal centre{Decimal(c.clusters[j].re), Decimal(c.clusters[j].im)};
                // The centre of an exact m-fold root is good to far more than 58 / m digits.
                if (!(distance(r.roots[k], centre) > dec("1e-25"))) {
                    which = j;
                }
            }
            ASSERT_LT(which, c.clusters.size()) << to_string(r.roots[k].re, 20) << " "
                                                << to_string(r.roots[k].im, 20);
            ++found[which];
            EXPECT_EQ(c.clusters[which].size, r.cluster_size[k]);
            // Its cluster's first root is the first root of that centre.
            const int first = r.cluster[k];
            ASSERT_TRUE(first >= 0 && first <= k);
            EXPECT_FALSE(distance(r.roots[first], r.roots[k]) > dec("1e-25"));
        }
        for (std::size_t j = 0; j < c.clusters.size(); ++j) {
            EXPECT_EQ(c.clusters[j].size, found[j]) << "cluster " << j;
        }
    }
}

// Simple roots, close or not, are found alone and where the plain iteration finds them.
TEST(ClusteredIteration, SimpleRootsAgreeWithThePlainIteration) {
    std::vector<Polynomial> polys;
    {
        std::vector<std::pair<std::vector<int>, int>> wilkinson;
        for (int k = 1; k <= 20; ++k) wilkinson.push_back({{1, -k}, 1});
        polys.push_back(product(wilkinson));
    }
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 24) % 201 - 100;
    };
    for (int order : {5, 12, 20, 35, 60}) {
        Polynomial p;
        for (int k = 0; k <= order; ++k) {
            const int a = next();
            p.re.push_back(Decimal(static_cast<double>(k == 0 && a == 0 ? 1 : a)));
            p.im.push_back(order == 35 ? Decimal(static_cast<double>(next())) : Decimal());
        }
        polys.push_back(p);
    }
    for (const Polynomial& p : polys) {
        SCOPED_TRACE(p.order());
        const SimultaneousResult plain = solve_simultaneous(p);
        const SimultaneousResult clustered =
            solve_simultaneous(p, {}, ZeroRoots::taken_out, Iteration::clustered);
        ASSERT_TRUE(plain.reliable);
        EXPECT_TRUE(clustered.reliable);
        ASSERT_EQ(plain.roots.size(), clustered.roots.size());
        for (std::size_t k = 0; k < plain.roots.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(1, clustered.cluster_size[k]);
            bool near = false;  // the order of the roots may differ where two are close
            for (const ComplexDecimal& z : plain.roots) {
                const Decimal scale = sqrt(z.re * z.re + z.im * z.im) + Decimal(1e-300);
                near = near || !(distance(z, clustered.roots[k]) > dec("1e-40") * scale);
            }
            EXPECT_TRUE(near) << to_string(clustered.roots[k].re, 20) << " "
                              << to_string(clustered.roots[k].im, 20);
        }
    }
}

}  // namespace
