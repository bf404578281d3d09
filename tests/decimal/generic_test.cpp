// generic_test.cpp -- code written for any number type compiles and works with Decimal: a
// templated Horner evaluation, Newton's square root with numeric_limits and std::numbers,
// std::sort, std::min / std::max / std::clamp, std::unordered_set, std::accumulate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>
#include <numeric>
#include <unordered_set>
#include <vector>

#include "decimal/decimal.h"
#include "tests/support/number_text.h"

namespace {

// Runs templates and standard algorithms on Decimal, some of them on double too. The templates use
// only operators, abs, numeric_limits and std::numbers, so they compile only while Decimal offers
// the same interface as a built-in type. Results are compared by record where the arithmetic is
// exact and within a small tolerance where rounding enters.
Decimal dec(const char* literal) { return Decimal(num(literal)); }

// c[0] x^n + ... + c[n], highest power first.
template <class T>
T horner(const std::vector<T>& c, T x) {
    // The list must not be empty, since front() on an empty vector is undefined.
    T r = c.front();
    // For 2, -3, 0.5, -7 at 1.5, r runs through 2, 0, 0.5 and -6.25.
    for (std::size_t i = 1; i < c.size(); ++i) r = r * x + c[i];
    return r;
}

// The same with the assigning forms.
template <class T>
T horner_in_place(const std::vector<T>& c, T x) {
    T r = c.front();
    for (std::size_t i = 1; i < c.size(); ++i) {
        r *= x;
        r += c[i];
    }
    return r;
}

// Newton's iteration for sqrt(a), stopped when a step is below the type's epsilon.
template <class T>
T newton_sqrt(T a) {
    using std::abs;
    // Starting at a requires a positive argument; zero would be divided by itself in the first
    // step.
    T x = a;
    for (int i = 0; i < 200; ++i) {
        T next = (x + a / x) / T(2);
        // The tolerance is relative, scaled by next. Unqualified abs finds std::abs for double
        // and, through its argument, the overload for Decimal. If rounding keeps the last digits
        // moving, the loop ends after 200 rounds.
        if (abs(next - x) <= std::numeric_limits<T>::epsilon() * next) return next;
        x = next;
    }
    return x;
}

// For a type that is not built in, pi_v needs its own specialization.
template <class T>
T circle_area(T r) { return std::numbers::pi_v<T> * r * r; }

static_assert(std::totally_ordered<Decimal>);
static_assert(std::equality_comparable_with<Decimal, double>);
static_assert(std::default_initializable<Decimal> && std::copy_constructible<Decimal>);

TEST(DecimalGeneric, HornerWorksForDoubleAndDecimal) {
    // 2x^3 - 3x^2 + 0.5x - 7 at 1.5 is -6.25, exactly.
    EXPECT_EQ(horner<double>({2, -3, 0.5, -7}, 1.5), -6.25);
    const std::vector<Decimal> c = {Decimal(2), Decimal(-3), Decimal(0.5), Decimal(-7)};
    EXPECT_BYTES(num("-6.25"), horner(c, Decimal(1.5)).bcd());
    EXPECT_BYTES(num("-6.25"), horner_in_place(c, Decimal(1.5)).bcd());
    // At (nearly) one third the value is (nearly) -383/54 = -7.0925925...
    const Decimal v = horner(c, Decimal("0.3333333333333333333333333333333333333333333333333333333333"));
    // The tolerance leaves room for the argument, cut to 58 threes, and for the rounding in each
    // step.
    EXPECT_TRUE(abs(v - Decimal("-7.092592592592592592592592592592592592592592592592592592593")) <
                Decimal("1e-55"));
}

TEST(DecimalGeneric, NewtonUsesEpsilonAndAbs) {
    EXPECT_NEAR(newton_sqrt(2.0), 1.4142135623730951, 1e-15);
    const Decimal r = newton_sqrt(Decimal(2));
    EXPECT_TRUE(abs(r - Decimal(bcd_constants.sqrt2)) <= Decimal("5e-57"));
    // Multiplying by one twice must leave all digits of the constant unchanged.
    EXPECT_BYTES(bcd_constants.pi, circle_area(Decimal(1)).bcd());
    EXPECT_EQ(circle_area(1.0), std::numbers::pi);
}

TEST(DecimalGeneric, SortMinMaxAndClamp) {
    const char* const ascending[] = {"-MAX", "-1e5", "-2.5", "-1e-9999", "0", "1e-9999",
                                     "3.(3*57)e-1", "1", "1.(0*56)1", "2", "7e300", "MAX"};
    std::vector<Decimal> values;
    for (const char* v : ascending) values.push_back(dec(v));
    std::vector<Decimal> shuffled;
    // 5 has no common factor with the 12 values, so the indices 3, 8, 1, 6 and so on visit each
    // one once. A list whose length is a multiple of 5 would repeat some and miss others.
    for (std::size_t i = 0; i < values.size(); ++i) shuffled.push_back(values[(i * 5 + 3) % values.size()]);
    std::sort(shuffled.begin(), shuffled.end());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_BYTES(values[i].bcd(), shuffled[i].bcd()) << i;
    std::sort(shuffled.begin(), shuffled.end(), std::greater<>());
    EXPECT_BYTES(num("MAX"), shuffled.front().bcd());

    // std::min returns a reference to a temporary, so the record must be used within the same
    // statement.
    EXPECT_BYTES(num("-2.5"), std::min(dec("-2.5"), dec("1")).bcd());
    EXPECT_BYTES(num("1"), std::max(dec("-2.5"), dec("1")).bcd());
    EXPECT_BYTES(num("2"), std::clamp(dec("7"), dec("-2"), dec("2")).bcd());
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    EXPECT_BYTES(num("-MAX"), lo->bcd());
    EXPECT_BYTES(num("MAX"), hi->bcd());
}

TEST(DecimalGeneric, UnorderedSetAndAccumulate) {
    std::unordered_set<Decimal> seen;
    // Six texts hold three values: 1, 2 and 0. Duplicates merge only if equal values also hash
    // alike.
    for (const char* v : {"1", "2", "1", "-0", "0", "2.0"}) seen.insert(Decimal(v));
    EXPECT_EQ(seen.size(), 3u);
    const std::vector<Decimal> parts(10, Decimal("0.1"));
    // Ten tenths make exactly 1 in decimal, whereas the same sum in double falls just short.
    EXPECT_BYTES(num("1"), std::accumulate(parts.begin(), parts.end(), Decimal()).bcd());
}

}  // namespace
