// natural_test.cpp -- the limb kernel and the natural-number algorithms of bigdecimal/ held to
// 128-bit arithmetic and to the digit-string reference (reference_arithmetic.h): products at
// every Karatsuba crossover and for unequal lengths, quotients, roots.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bigdecimal/divide_internal.h"
#include "bigdecimal/limbs.h"
#include "bigdecimal/multiply_internal.h"
#include "bigdecimal/natural.h"
#include "tests/bigdecimal/reference_arithmetic.h"

namespace {

using big::base;
using big::Limb;
using big::u128;

// Limbs near the carries: 0, 1, base - 1, base - 2, a half, and random ones.
Limb random_limb(std::mt19937_64& random) {
    // Carries turn on these values: with an even base, base / 2 plus base / 2 is base, which
    // leaves limb 0 and carry 1, while base / 2 plus base / 2 - 1 is base - 1, the largest sum
    // that does not carry.
    const Limb special[] = {0, 1, base - 1, base - 2, base / 2, base / 2 - 1, (Limb(1) << 63)};
    std::uniform_int_distribution<int> kind(0, 9);
    const int k = kind(random);
    // Kinds 0 to 6 index the table, so seven draws in ten are edge values; 7 to 9 fall through to
    // a random limb, reduced so that it stays below base.
    if (k < 7) return special[k];
    return random() % base;
}

TEST(LimbKernel, VectorRoutinesAgreeWith128BitArithmetic) {
    std::mt19937_64 random(reference::seed());
    for (int round = 0; round < 2000; ++round) {
        // Lengths cycle through 1 to 7 limbs: round 0 gives 1, round 6 gives 7, round 7 gives 1
        // again.
        const std::size_t n = 1 + round % 7;
        std::vector<Limb> a(n), b(n), r(n);
        for (std::size_t i = 0; i < n; ++i) {
            a[i] = random_limb(random);
            b[i] = random_limb(random);
        }
        // The sum and difference limb by limb with explicit 128-bit carries.
        u128 carry = 0;
        std::vector<Limb> sum(n), difference(n);
        for (std::size_t i = 0; i < n; ++i) {
            // The sum is at most 2 (base - 1) + 1 = 2 base - 1, so the carry is 0 or 1; it is
            // widened first because it may not fit in one Limb.
            const u128 s = u128(a[i]) + b[i] + carry;
            sum[i] = static_cast<Limb>(s % base);
            carry = s / base;
        }
        // The routine returns the carry out of the top limb, which must equal the one left over
        // from the loop; limbs run from the least significant up.
        EXPECT_EQ(big::add_n(r.data(), a.data(), b.data(), n), static_cast<Limb>(carry));
        EXPECT_EQ(r, sum);
        __extension__ typedef __int128 i128;
        // The borrow has to be signed: in an unsigned 128-bit type d < 0 could never hold. When a
        // is less than b as a whole, the last borrow is 1 and the limbs hold a - b + base^n.
        i128 borrow = 0;
        for (std::size_t i = 0; i < n; ++i) {
            i128 d = i128(a[i]) - b[i] - borrow;
            borrow = d < 0;
            difference[i] = static_cast<Limb>(d < 0 ? d + i128(base) : d);
        }
        EXPECT_EQ(big::sub_n(r.data(), a.data(), b.data(), n), static_cast<Limb>(borrow));
        EXPECT_EQ(r, difference);
        // One-limb products and quotients.
        const Limb m = random_limb(random) % base;
        std::vector<Limb> product(n);
        u128 high = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // The high part stays below base: with the largest values, (base - 1)(base - 1) +
            // (base - 1) = (base - 1) base, whose quotient is base - 1.
            const u128 p = u128(a[i]) * m + high;
            product[i] = static_cast<Limb>(p % base);
            high = p / base;
        }
        EXPECT_EQ(big::mul_1(r.data(), a.data(), n, m), static_cast<Limb>(high));
        EXPECT_EQ(r, product);
        // addmul_1 works in place, so it gets a copy and b is kept for the comparison below.
        std::vector<Limb> accumulated = b;
        const Limb out = big::addmul_1(accumulated.data(), a.data(), n, m);
        std::vector<Limb> back = accumulated;
        // If b + a m = accumulated + out base^n, taking a m away again leaves b and borrows
        // exactly out from above, so the two returned limbs must match.
        const Limb in = big::submul_1(back.data(), a.data(), n, m);
        EXPECT_EQ(back, b) << "addmul_1 then submul_1 of the same product";
        EXPECT_EQ(in, out);
        if (m != 0 && high == 0) {  // the whole product is in n limbs: dividing gives a back
            std::vector<Limb> q(n);
            // The return value is the remainder, 0 here because product is exactly a times m.
            EXPECT_EQ(big::divrem_1(q.data(), product.data(), n, m), 0u);
            EXPECT_EQ(q, a);
        }
    }
}

TEST(LimbKernel, DigitShiftsMoveDigitsAcrossLimbs) {
    std::mt19937_64 random(reference::seed());
    for (int round = 0; round < 300; ++round) {
        const std::string digits = reference::random_digits(random, 1 + random() % 120);
        for (int k : {1, 7, 18}) {
            big::Natural n = reference::natural(digits);
            big::shift_left_digits(n, k);
            // A shift by k multiplies by 10^k, which in text appends k zeros. random_digits never
            // returns "0", so the expected string has no leading zeros to trim.
            EXPECT_EQ(reference::digits(n), digits + std::string(k, '0'));
            big::Natural m = reference::natural(digits);
            big::drop_digits(m, k);
            // Dropping as many digits as there are, or more, must leave zero: "123" less 1 digit
            // is "12", less 7 digits is "0".
            EXPECT_EQ(reference::digits(m), digits.size() > std::size_t(k) ? digits.substr(0, digits.size() - k) : "0");
        }
        big::Natural n = reference::natural(digits);
        // No 64-bit limb holds 40 decimal digits, so this shift has to move whole limbs as well as
        // digits within them.
        big::shift_left_digits(n, 40);
        EXPECT_EQ(reference::digits(n), digits + std::string(40, '0'));
    }
}

TEST(LimbKernel, DroppedDigitsAreClassifiedAgainstHalfAUnit) {
    struct Case {
        const char* digits;
        int drop;
        // Tells drop_digits that something nonzero already lies below the digits it is given. It
        // breaks the exact cases upwards: 12350 less two digits goes from half to above_half, and
        // 12300 from zero to below_half.
        bool sticky;
        big::Fraction fraction;
        const char* kept;
    } cases[] = {
        {"12345", 2, false, big::Fraction::below_half, "123"},
        {"12350", 2, false, big::Fraction::half, "123"},
        {"12350", 2, true, big::Fraction::above_half, "123"},
        {"12351", 2, false, big::Fraction::above_half, "123"},
        {"12300", 2, false, big::Fraction::zero, "123"},
        {"12300", 2, true, big::Fraction::below_half, "123"},
        {"5", 1, false, big::Fraction::half, "0"},
        {"5", 2, false, big::Fraction::below_half, "0"},  // 0.05 of a unit
        {"99999999999999999999999", 23, false, big::Fraction::above_half, "0"},
        {"50000000000000000000000000000000000000", 38, false, big::Fraction::half, "0"},
        {"50000000000000000000000000000000000001", 38, false, big::Fraction::above_half, "0"},
    };
    for (const Case& c : cases) {
        big::Natural n = reference::natural(c.digits);
        // The call shortens n in place and returns the class of what it removed, so the kept
        // digits can be read from n only afterwards.
        EXPECT_EQ(big::drop_digits(n, c.drop, c.sticky), c.fraction) << c.digits << " drop " << c.drop;
        EXPECT_EQ(reference::digits(n), c.kept) << c.digits;
    }
}

// The product of digit strings of lengths la, lb with the Karatsuba crossover threshold.
void expect_product(std::mt19937_64& random, std::size_t la, std::size_t lb, std::size_t threshold) {
    const std::string a = reference::random_digits(random, la), b = reference::random_digits(random, lb);
    const big::Natural x = reference::natural(a), y = reference::natural(b);
    // mul_limbs_with is handed the longer operand first, and digit lengths are drawn freely, so
    // the two are put in order here by limb count; on a tie x counts as the longer.
    const big::Natural& longer = x.size() >= y.size() ? x : y;
    const big::Natural& shorter = x.size() >= y.size() ? y : x;
    // The fill is a pattern rather than zeros so that product limbs left unwritten would also show
    // up as wrong digits.
    std::vector<Limb> r(x.size() + y.size() + 1, 0x5a5a5a5a5a5a5a5aull);  // a guard limb at the end
    big::mul_limbs_with(r.data(), longer.data(), longer.size(), shorter.data(), shorter.size(), threshold);
    EXPECT_EQ(r.back(), 0x5a5a5a5a5a5a5a5aull) << "wrote past the product";
    big::Natural product;
    // The size is set to the full x.size() + y.size() limbs, every one of which the copy then
    // fills. A product can need one limb fewer than that, so trim has to drop the zero top limb
    // before the digits are read.
    product.resize_for_overwrite(r.size() - 1);
    std::copy(r.begin(), r.end() - 1, product.data());
    product.trim();
    // A failing ASSERT returns from this helper only; the loops of the calling test go on with the
    // next lengths.
    ASSERT_EQ(reference::digits(product), reference::multiply(a, b))
        << la << " x " << lb << " digits, crossover " << threshold << ", seed " << reference::seed();
}

TEST(NaturalProduct, KaratsubaAtEveryCrossoverEqualsColumnProduct) {
    std::mt19937_64 random(reference::seed());
    for (std::size_t threshold : {2, 3, 4, 5, 8, 32}) {
        for (int round = 0; round < 40; ++round) {
            const std::size_t la = 1 + random() % 700;
            // Rounds divisible by 3, 14 of the 40, use equal lengths; the others draw the second
            // length on its own, so either operand may be the longer.
            const std::size_t lb = round % 3 == 0 ? la : 1 + random() % 700;  // equal and unequal
            expect_product(random, la, lb, threshold);
        }
        expect_product(random, 1000, 19, threshold);   // very different lengths
        expect_product(random, 19 * 64, 19 * 64, threshold);
    }
}

// The transform's product against the column product (itself held to the digit strings
// above), on random limbs and on all-nines operands, whose coefficients come closest to the
// bound the three primes must exceed; squares take their own path.
TEST(NaturalProduct, TransformEqualsColumnProduct) {
    std::mt19937_64 random(reference::seed());
    // These lengths are in limbs, not digits, and the first of each pair is never the smaller, so
    // a can be passed as the longer operand without sorting.
    const std::size_t lengths[][2] = {{1, 1}, {2, 1}, {3, 3}, {17, 5}, {64, 64}, {65, 63}, {300, 7},
                                      {513, 511}, {1000, 1000}, {2500, 1800}};
    for (const auto& length : lengths) {
        for (int shape = 0; shape < 3; ++shape) {
            const std::size_t na = length[0], nb = length[1];
            std::vector<Limb> a(na), b(nb);
            for (Limb& x : a) x = shape == 1 ? base - 1 : random_limb(random);
            for (Limb& x : b) x = shape == 1 ? base - 1 : random_limb(random);
            // random_limb often returns 0, and a zero top limb would make the operand shorter than
            // its stated length.
            a.back() = a.back() == 0 ? 1 : a.back();
            b.back() = b.back() == 0 ? 1 : b.back();
            // For a square the reference binds to a itself, so both multiplications receive the
            // same pointer and length twice, not an equal copy.
            const std::vector<Limb>& second = shape == 2 ? a : b;  // shape 2: a square
            const std::size_t ns = second.size();
            std::vector<Limb> expected(na + ns), got(na + ns + 1, 0x77);
            big::mul_basecase(expected.data(), a.data(), na, second.data(), ns);
            big::mul_transform(got.data(), a.data(), na, second.data(), ns);
            EXPECT_EQ(got.back(), 0x77u) << "wrote past the product";
            // The guard limb has to go before the comparison, as vectors of different sizes are
            // never equal.
            got.pop_back();
            ASSERT_EQ(got, expected) << na << " x " << ns << " limbs, shape " << shape;
        }
    }
}

TEST(NaturalProduct, MulOfNaturalsAndZero) {
    std::mt19937_64 random(reference::seed());
    big::Natural zero, r;
    big::mul(r, zero, reference::natural("123"));
    EXPECT_TRUE(r.is_zero());
    for (std::size_t length : {1000, 5000}) {
        const std::string a = reference::random_digits(random, length), b = reference::random_digits(random, length);
        // r is reused, so the second pass overwrites the 1000-digit operands' product with a
        // longer one; nothing of the earlier value may remain.
        big::mul(r, reference::natural(a), reference::natural(b));
        EXPECT_EQ(reference::digits(r), reference::multiply(a, b)) << length << " digits";
    }
}

// Quotients of the shapes that need the corrections: divisors with a small top limb (scaled
// most), one limb, dividends just below and at multiples of the divisor.
template <class Divide>
void expect_quotient(Divide divrem, const std::string& a, const std::string& b, const char* name) {
    std::string q, r;
    // b must not be zero: the reference divides by repeated subtraction, which would not end.
    // random_digits and the fixed cases keep to this.
    reference::divide(a, b, q, r);
    big::Natural quotient, rem;
    divrem(&quotient, &rem, reference::natural(a), reference::natural(b));
    ASSERT_EQ(reference::digits(quotient), q) << name << ": " << a << " / " << b;
    ASSERT_EQ(reference::digits(rem), r) << name << ": " << a << " mod " << b;
}

// Runs one division routine over random, exact-multiple and fixed operands. Divide may be a
// function or a lambda taking quotient, remainder, dividend and divisor. The generator starts
// afresh from the same seed in each call, so within a run every routine gets the same operands.
template <class Divide>
void quotient_cases(Divide divrem, const char* name) {
    std::mt19937_64 random(reference::seed());
    for (int round = 0; round < 150; ++round) {
        const std::size_t lb = 1 + random() % 250;
        // The dividend has at least as many digits as the divisor but may still be smaller when
        // the lengths are equal, which gives quotient 0.
        const std::size_t la = lb + random() % 300;
        std::string a = reference::random_digits(random, la), b = reference::random_digits(random, lb);
        expect_quotient(divrem, a, b, name);
        if (round % 5 == 0) {  // an exact multiple and one less
            const std::string k = reference::random_digits(random, 1 + random() % 200);
            const std::string product = reference::multiply(b, k);
            expect_quotient(divrem, product, b, name);
            std::string less, rest;
            reference::divide(product, "1", less, rest);
            if (product != "0") {
                big::Natural n = reference::natural(product);
                // One below b k has quotient k - 1 and remainder b - 1, the largest possible. For
                // b = 7 and k = 3, 20 / 7 is 2 with remainder 6, and a quotient guessed as 3 has
                // to be corrected down.
                big::sub_small(n, 1);
                expect_quotient(divrem, reference::digits(n), b, name);
            }
        }
    }
    // A dividend below the divisor: quotient 0, remainder 5.
    expect_quotient(divrem, "5", "7", name);
    // Sixty nines over 10^19 split cleanly: the quotient is 41 nines and the remainder 19 nines.
    expect_quotient(divrem, std::string(60, '9'), "1" + std::string(19, '0'), name);
    // The divisor is 10^20 + 1, which divides 10^80 - 1 exactly. The quotient is 20 nines, 20
    // zeros and 20 nines, so it holds a long run of zeros inside.
    expect_quotient(divrem, std::string(80, '9'), "1" + std::string(19, '0') + "1", name);
}

TEST(NaturalQuotient, SchoolbookEqualsDigitLongDivision) {
    quotient_cases(big::divrem_schoolbook, "schoolbook");
}

TEST(NaturalQuotient, NewtonEqualsDigitLongDivision) {
    // The reciprocal's iteration from 1, 2 and 3 limbs, so that short operands take every step.
    quotient_cases([](big::Natural* q, big::Natural* r, const big::Natural& a, const big::Natural& b) {
        // The lambda fixes the fifth argument, which leaves the four-argument call that
        // expect_quotient makes.
        big::divrem_newton(q, r, a, b, 1);
    }, "newton from 1 limb");
    quotient_cases([](big::Natural* q, big::Natural* r, const big::Natural& a, const big::Natural& b) {
        big::divrem_newton(q, r, a, b, 3);
    }, "newton from 3 limbs");
}

TEST(NaturalQuotient, NewtonAndSchoolbookAgreeOnLongOperands) {
    std::mt19937_64 random(reference::seed());
    // Sizes are in digits. They range from a quotient of about 100 digits (3000 by 2900) to one
    // five times as long as the divisor (6000 by 1000).
    const std::size_t sizes[][2] = {{4000, 2000}, {6000, 1000}, {3000, 2900}, {9000, 3000}};
    for (const auto& size : sizes) {
        const big::Natural a = reference::natural(reference::random_digits(random, size[0]));
        const big::Natural b = reference::natural(reference::random_digits(random, size[1]));
        big::Natural q1, r1, q2, r2;
        big::divrem_schoolbook(&q1, &r1, a, b);
        big::divrem_newton(&q2, &r2, a, b, 2);
        // The two algorithms are held to each other here, not to the digit strings; compare
        // returns 0 for equal values.
        EXPECT_EQ(big::compare(q1, q2), 0) << size[0] << " / " << size[1] << " digits";
        EXPECT_EQ(big::compare(r1, r2), 0);
    }
}

TEST(NaturalQuotient, DivremEqualsDigitLongDivision) {
    quotient_cases(big::divrem, "divrem");
}

TEST(NaturalRoot, FloorRootAndExactnessEqualTheDigitPairMethod) {
    std::mt19937_64 random(reference::seed());
    for (int round = 0; round < 200; ++round) {
        const std::string a = reference::random_digits(random, 1 + random() % 400);
        big::Natural s;
        const bool exact = big::sqrt_floor(s, reference::natural(a));
        const std::string root = reference::square_root(a);
        ASSERT_EQ(reference::digits(s), root) << "sqrt " << a;
        // Exactness is checked by squaring the reference root: for 10 the root is 3, and 9 differs
        // from 10, so exact must be false.
        EXPECT_EQ(exact, reference::multiply(root, root) == a) << a;
        // A perfect square and its neighbours.
        const std::string square = reference::multiply(root, root);
        big::Natural t;
        EXPECT_TRUE(big::sqrt_floor(t, reference::natural(square)));
        EXPECT_EQ(reference::digits(t), root);
        big::Natural below = reference::natural(square);
        if (!below.is_zero()) {
            big::sub_small(below, 1);
            // One less than a square is not a square, except 1 - 1 = 0, which has an exact root;
            // the second condition lets that case pass.
            EXPECT_FALSE(big::sqrt_floor(t, below) && !below.is_zero()) << square << " - 1";
        }
    }
    big::Natural s, r;
    // The operand is 10^38 - 1, one below a square. Its root is 10^19 - 1 and the remainder 2
    // (10^19 - 1), twice the root, which is the largest remainder a floored root can leave.
    big::sqrtrem(s, r, reference::natural("99999999999999999999999999999999999999"));
    EXPECT_EQ(reference::digits(s), "9999999999999999999");
    EXPECT_EQ(reference::digits(r), "19999999999999999998");
}

}  // namespace
