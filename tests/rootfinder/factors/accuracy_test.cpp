// Accuracy of the printed roots of well-conditioned polynomials with known roots: every root
// must share at least the floor's number of significant digits with its reference.  The
// floors sit a little below what the program reaches today, so a change that loses digits
// fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "rootfinder/factors/factors.h"
#include "tests/rootfinder/factors/reference_data.h"

namespace {

// Worst root measured: (x - 1)...(x - 5) 55.3 digits (one unit in the 56th digit of a root),
// x^8 - 1 56.6, x^2 + 2x + 5 exact (counted as 60).  56 printed digits allow about 56.
const std::map<std::string, double> kDigitFloor = {
    {"roots_1_to_5", 54.5},
    {"x8_minus_1", 55.5},
    {"x2_2x_5", 56.0},
};

TEST(Accuracy, WellConditionedPolynomials) {
    const std::vector<ReferencePolynomial> polys = read_reference_file("accuracy.txt");
    ASSERT_EQ(kDigitFloor.size(), polys.size());
    for (const ReferencePolynomial& ref : polys) {
        SCOPED_TRACE(ref.name);
        std::vector<Decimal> coef = ref.coefficients;
        std::vector<Decimal> factors(ref.order + 1), re(ref.order), im(ref.order);
        FactorPair pair;
        pair.q = 0.271828;
        pair.p = 0.314159;
        EXPECT_TRUE(find_factors(coef, ref.order, pair, factors));
        EXPECT_EQ(ref.order, solve_factors(factors, ref.order, re, im));
        const std::vector<double> digits = printed_digits(ref, re, im, ref.order);
        ASSERT_EQ(static_cast<std::size_t>(ref.order), digits.size());
        const double worst = *std::min_element(digits.begin(), digits.end());
        RecordProperty(ref.name + "_worst_digits", std::to_string(worst));
        EXPECT_GE(worst, kDigitFloor.at(ref.name));
    }
}

}  // namespace
