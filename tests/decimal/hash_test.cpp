// hash_test.cpp -- std::hash<Decimal> agrees with ==: whatever compares equal hashes alike,
// the window pairs of the comparison and the zeros with stray flags included.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "decimal/decimal.h"
#include "tests/decimal/comparison_vectors.h"
#include "tests/support/number_text.h"

namespace {

std::size_t hash_of(const BcdNumber& x) { return std::hash<Decimal>{}(Decimal(x)); }

TEST(DecimalHash, EqualPairsOfTheComparisonVectorsHashAlike) {
    int equal_pairs = 0;
    for (const ComparisonVector& p : comparison_vectors()) {
        if (p.expected != 0) continue;
        ++equal_pairs;
        EXPECT_EQ(hash_of(p.x), hash_of(p.y)) << p.where;
    }
    EXPECT_GT(equal_pairs, 10);
}

TEST(DecimalHash, ZerosWithStrayFlagsHashAsZero) {
    BcdNumber junk = num("-0@02");
    junk.exponent[0] = 0x12;
    junk.mantissa[7] = 0x99;
    const std::size_t zero = hash_of(num("0"));
    for (const BcdNumber& z : {num("-0"), num("0@02"), num("-0@02"), num("0@20"), junk})
        EXPECT_EQ(zero, hash_of(z)) << show(z);
}

TEST(DecimalHash, FlagsOtherThanTheSignsAreLeftOut) {
    EXPECT_EQ(hash_of(num("9.(9*57)e9999")), hash_of(num("MAX")));
    EXPECT_EQ(hash_of(num("MAX")), hash_of(num("MAX@02")));
    EXPECT_EQ(hash_of(num("-MAX")), hash_of(num("-9.(9*57)e9999")));
    EXPECT_EQ(hash_of(num("2.5e-3")), hash_of(num("2.5e-3@02")));
}

// Every pair among numbers around 10^k with various last two digits ab: 1.00...0ab x 10^k and
// 9.99...9ab x 10^(k-1), both signs, exponents at the ends of the range and across zero.
// Those that compare equal hash alike, and they are exactly the pairs the window predicts:
// the same digits, or 10^k with 9.99...9d x 10^(k-1), d = 1 to 9.
TEST(DecimalHash, TheWindowAroundPowersOfTenHashesAsThePower) {
    struct Candidate {
        BcdNumber record;
        bool power;      // exactly 10^k
        bool neighbour;  // 9.99...9d x 10^(k-1) with d = 1..9
        std::size_t hash = 0;
    };
    for (int k : {0, 1, -1, 9999, -9998, 4321}) {
        for (const char* sign : {"", "-"}) {
            std::vector<Candidate> candidates;
            for (int ab : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99}) {
                const std::string last = std::to_string(ab / 10) + std::to_string(ab % 10);
                const std::string above = std::string(sign) + "1.(0*55)" + last + "e" + std::to_string(k);
                candidates.push_back({num(above), ab == 0, false});
                const std::string below =
                    std::string(sign) + "9.(9*55)" + last + "e" + std::to_string(k - 1);
                candidates.push_back({num(below), false, ab >= 91});
            }
            for (Candidate& c : candidates) c.hash = hash_of(c.record);
            int window_pairs = 0;
            for (const Candidate& a : candidates) {
                for (const Candidate& b : candidates) {
                    const bool equal = bcd_cmp(&a.record, &b.record) == 0;
                    const bool predicted = same_bytes(a.record, b.record) ||
                                           (a.power && b.neighbour) || (a.neighbour && b.power);
                    if (predicted != equal || (equal && a.hash != b.hash))
                        ADD_FAILURE() << show(a.record) << " vs " << show(b.record) << ": "
                                      << (equal ? "equal" : "unequal") << ", hashes " << a.hash
                                      << " and " << b.hash;
                    if (equal && !same_bytes(a.record, b.record)) ++window_pairs;
                }
            }
            EXPECT_EQ(window_pairs, 18) << "k = " << k;
        }
    }
}

// At the top of the range 9.99...9d x 10^9999 has no power above it: it hashes as itself.
TEST(DecimalHash, TheTopOfTheRangeHasNoPowerAbove) {
    EXPECT_NE(hash_of(num("9.(9*56)5e9999")), hash_of(num("9.(9*56)6e9999")));
    EXPECT_EQ(Decimal(num("9.(9*56)5e9998")), Decimal(num("1e9999")));
    EXPECT_EQ(hash_of(num("9.(9*56)5e9998")), hash_of(num("1e9999")));
}

TEST(DecimalHash, DifferentValuesSpreadOverDifferentHashes) {
    std::set<std::size_t> hashes;
    const char* const values[] = {"1", "2", "-1", "1e1", "1e-1", "1.5", "1.(0*56)1", "9.(9*56)e-1",
                                  "3.(3*57)e-1", "MAX", "-MAX", "1e-9999", "7", "0.5", "2e5"};
    for (const char* v : values) hashes.insert(hash_of(num(v)));
    EXPECT_EQ(hashes.size(), std::size(values));
}

TEST(DecimalHash, AnUnorderedSetKeepsOneOfEachEqualValue) {
    std::unordered_set<Decimal> set;
    for (const char* v : {"0", "-0", "0@02", "1", "1@02", "9.(9*57)e-1", "MAX", "9.(9*57)e9999", "2"})
        set.insert(Decimal(num(v)));
    EXPECT_EQ(set.size(), 4u);  // zero, one, +MAX, two
    EXPECT_EQ(set.count(Decimal(num("9.(9*56)3e-1"))), 1u);  // found as one
    EXPECT_EQ(set.count(Decimal(num("-0@02"))), 1u);
    EXPECT_EQ(set.count(Decimal(num("3"))), 0u);
}

}  // namespace
