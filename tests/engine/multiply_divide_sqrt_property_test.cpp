// multiply_divide_sqrt_property_test.cpp -- round trips of products, quotients and roots over
// operands drawn from a fixed seed.
//
// For x and y of every shape that matters to carries and rounding (full 58-digit mantissas,
// short ones, runs of nines, values just above and below a power of ten) and exponents near 0
// and near the ends of the range:
//   - x * y / y and (x / y) * y come back to x within two units of the 58th digit, taken
//     relative to x (|error| <= 2 * 10^-57 * |x|): the product is within half a unit of its
//     last digit and the quotient within one, each relative to a mantissa of at least 1;
//   - sqrt(x)^2 comes back to x within the same bound and never exceeds x (the root is
//     truncated, and rounding the square of a value at most x cannot pass x);
//   - every result is a valid normalised record with a fresh flags byte, and a product whose
//     exponent must leave the range is +-MAX or zero.
// The seed is printed with every failure; BCDMATH_TEST_SEED=<n> repeats or varies the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/bcd_number.h"
#include "tests/support/number_text.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 20250611;
constexpr int kPairs = 4000;
constexpr int kMaxExponent = 9999;

std::uint64_t test_seed() {
    const char* text = std::getenv("BCDMATH_TEST_SEED");
    if (text == nullptr || *text == '\0') return kDefaultSeed;
    return std::strtoull(text, nullptr, 0);
}

// Operands of the shapes that stress carries, rounding and the exponent range.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : rng_(seed) {}

    // Uniform in lo..hi (the small bias of the modulo does not matter here).
    int between(int lo, int hi) {
        return lo + static_cast<int>(rng_() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    char digit(int lo = 0) { return static_cast<char>('0' + between(lo, 9)); }

    std::string mantissa_digits() {
        std::string d;
        switch (between(0, 6)) {
        case 0:
        case 1:  // full length
            d += digit(1);
            while (d.size() < 58) d += digit();
            break;
        case 2:  // short
            d += digit(1);
            for (int n = between(0, 5); n > 0; --n) d += digit();
            break;
        case 3: {  // a run of nines, then random digits or none
            d.assign(static_cast<std::size_t>(between(1, 58)), '9');
            if (between(0, 1))
                while (d.size() < 58) d += digit();
            break;
        }
        case 4:  // just above a power of ten
            d = "1" + std::string(54, '0');
            while (d.size() < 58) d += digit();
            break;
        case 5:  // just below the next
            d = std::string(55, '9');
            while (d.size() < 58) d += digit();
            break;
        default:  // a short head with one trailing digit
            d += digit(1);
            for (int n = between(0, 27); n > 0; --n) d += digit();
            d += std::string(static_cast<std::size_t>(57 - static_cast<int>(d.size())), '0');
            d += digit();
            break;
        }
        return d;
    }

    int exponent() {
        switch (between(0, 3)) {
        case 0: return between(-5, 5);
        case 1: return between(-kMaxExponent, kMaxExponent);
        case 2: return (between(0, 1) ? 1 : -1) * between(kMaxExponent - 9, kMaxExponent);
        default: return between(-60, 60);
        }
    }

    // A number; now and then with an overflow marker or error flag, which results must drop.
    BcdNumber number(bool may_be_negative = true) {
        const std::string d = mantissa_digits();
        std::string text = (may_be_negative && between(0, 1)) ? "-" : "";
        text += d.substr(0, 1) + "." + d.substr(1) + "e" + std::to_string(exponent());
        const int extra = between(0, 15);
        if (extra == 0) text += "@20";
        if (extra == 1) text += "@02";
        return num(text);
    }

private:
    std::mt19937_64 rng_;
};

int digit_of(const BcdNumber& x, int k) {  // k = 1..58
    const unsigned b = x.mantissa[(k - 1) / 2];
    return static_cast<int>(k % 2 ? b >> 4 : b & 0x0F);
}
int exponent_of(const BcdNumber& x) {
    const int m = (x.exponent[0] >> 4) * 1000 + (x.exponent[0] & 0x0F) * 100 +
                  (x.exponent[1] >> 4) * 10 + (x.exponent[1] & 0x0F);
    return (x.flags & BCD_FLAG_EXPONENT_SIGN) ? -m : m;
}
bool negative(const BcdNumber& x) { return (x.flags & BCD_FLAG_SIGN) != 0; }
bool zero(const BcdNumber& x) { return x.mantissa[0] == 0; }

// The mantissa of x scaled to 59 digits at the unit 10^(e - 58), shift digits to the left.
void scaled_digits(const BcdNumber& x, int shift, int out[59]) {
    for (int i = 0; i < 59; ++i) {
        const int k = i + shift;  // digit k of x sits at index i (index 0 above d1 when shift 0)
        out[i] = (k >= 1 && k <= 58) ? digit_of(x, k) : 0;
    }
}

// How far got lies from want, for got and want of the same sign with exponents at most one
// apart and a difference below 10^6 units; distance() returns false otherwise.
struct Distance {
    long units;     // |got - want| at the unit 10^(top - 58), top the larger exponent
    long allowed;   // floor(2 * 10^-57 * |want|) at the same unit
    bool got_above; // |got| > |want|
};

bool distance(const BcdNumber& want, const BcdNumber& got, Distance& out) {
    if (zero(got) || negative(got) != negative(want)) return false;
    const int ew = exponent_of(want);
    const int eg = exponent_of(got);
    if (eg > ew + 1 || eg < ew - 1) return false;
    const int top = ew > eg ? ew : eg;
    // Both as 59-digit integers at the unit 10^(top - 58); index 0 is the digit of 10^top.
    int a[59], b[59];
    scaled_digits(want, ew == top ? 1 : 0, a);
    scaled_digits(got, eg == top ? 1 : 0, b);
    out.got_above = std::lexicographical_compare(a, a + 59, b, b + 59);
    const int* hi = out.got_above ? b : a;
    const int* lo = out.got_above ? a : b;
    int diff[59];
    int borrow = 0;
    for (int i = 58; i >= 0; --i) {
        int d = hi[i] - lo[i] - borrow;
        borrow = d < 0;
        diff[i] = d + (borrow ? 10 : 0);
    }
    for (int i = 0; i < 53; ++i)
        if (diff[i] != 0) return false;
    out.units = 0;
    for (int i = 53; i < 59; ++i) out.units = out.units * 10 + diff[i];
    // The bound 2 * 10^-57 * |want| at that unit is 2 * X, X = want's mantissa * 10^s with
    // s = 1 + ew - top; its floor is 2 * (integer part of X) + (first fraction digit >= 5).
    const int s = 1 + ew - top;
    long whole = 0;
    for (int k = 1; k <= 1 + s; ++k) whole = whole * 10 + digit_of(want, k);
    out.allowed = 2 * whole + (digit_of(want, 2 + s) >= 5 ? 1 : 0);
    return true;
}

// got lies within 2 * 10^-57 * |want| of want (two units of the 58th digit relative to want).
::testing::AssertionResult within_two_units(const BcdNumber& want, const BcdNumber& got) {
    Distance d{};
    if (!distance(want, got, d))
        return ::testing::AssertionFailure()
               << "far from want: got " << show(got) << ", want " << show(want);
    if (d.units > d.allowed)
        return ::testing::AssertionFailure()
               << "off by " << d.units << " units of 10^(e-58), more than " << d.allowed
               << ": got " << show(got) << ", want " << show(want);
    return ::testing::AssertionSuccess();
}

// |got| <= |want|.
::testing::AssertionResult not_above(const BcdNumber& want, const BcdNumber& got) {
    Distance d{};
    if (!distance(want, got, d) || d.got_above)
        return ::testing::AssertionFailure() << "got " << show(got) << " above " << show(want);
    return ::testing::AssertionSuccess();
}

// A valid record whose flags byte holds only the sign and the exponent sign.
::testing::AssertionResult fresh_valid(const BcdNumber& r) {
    if (!valid_record(r)) return ::testing::AssertionFailure() << "not a valid record: " << show(r);
    if (r.flags & ~(BCD_FLAG_SIGN | BCD_FLAG_EXPONENT_SIGN))
        return ::testing::AssertionFailure() << "carries flags: " << show(r);
    return ::testing::AssertionSuccess();
}

// The product or quotient r of exact exponent e (before a carry or a quotient below 1, which
// move it by `step`, +1 or -1) is +-MAX past +9999, zero past -9999, else a fresh valid
// record with the exponent e or e + step.
::testing::AssertionResult in_range_or_mended(const BcdNumber& r, int e, int step, bool sign) {
    const int lo = step < 0 ? e - 1 : e;
    const int hi = step < 0 ? e : e + 1;
    const BcdNumber& max = sign ? bcd_constants.max_negative : bcd_constants.max_positive;
    if (same_bytes(r, max) && hi > kMaxExponent) return ::testing::AssertionSuccess();
    if (same_bytes(r, bcd_constants.zero) && lo < -kMaxExponent)
        return ::testing::AssertionSuccess();
    if (lo > kMaxExponent || hi < -kMaxExponent)
        return ::testing::AssertionFailure() << "must be saturated: " << show(r);
    if (auto fresh = fresh_valid(r); !fresh) return fresh;
    const int er = exponent_of(r);
    if (zero(r) || negative(r) != sign || er < lo || er > hi)
        return ::testing::AssertionFailure() << "sign or exponent off: " << show(r);
    return ::testing::AssertionSuccess();
}

bool interior(int e) { return e > -kMaxExponent && e < kMaxExponent; }

class MultiplyDivideSqrtProperties : public ::testing::Test {
protected:
    const std::uint64_t seed = test_seed();
    OperandSource source{seed};
};

TEST_F(MultiplyDivideSqrtProperties, ProductAndQuotientRoundTrips) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " (BCDMATH_TEST_SEED repeats it)");
    for (int i = 0; i < kPairs && !HasFailure(); ++i) {
        const BcdNumber x = source.number();
        const BcdNumber y = source.number();
        SCOPED_TRACE("pair " + std::to_string(i) + ": x = " + show(x) + ", y = " + show(y));
        const int ex = exponent_of(x);
        const int ey = exponent_of(y);
        const bool y_at_end = ey == kMaxExponent || ey == -kMaxExponent;
        const bool sign = negative(x) != negative(y);

        BcdNumber p, q;
        bcd_mul(&x, &y, &p);
        EXPECT_TRUE(in_range_or_mended(p, ex + ey, +1, sign)) << "x * y";
        if (interior(ex) && ex + ey >= -kMaxExponent && ex + ey < kMaxExponent && !y_at_end) {
            bcd_div(&p, &y, &q);
            EXPECT_TRUE(fresh_valid(q));
            EXPECT_TRUE(within_two_units(x, q)) << "x * y / y";
        }

        bcd_div(&x, &y, &q);
        EXPECT_TRUE(valid_record(q)) << show(q);
        if (y_at_end) continue;  // the fixed results of those divisors are in the vectors
        EXPECT_TRUE(in_range_or_mended(q, ex - ey, -1, sign)) << "x / y";
        if (interior(ex) && ex - ey > -kMaxExponent && ex - ey <= kMaxExponent) {
            bcd_mul(&q, &y, &p);
            EXPECT_TRUE(fresh_valid(p));
            EXPECT_TRUE(within_two_units(x, p)) << "(x / y) * y";
        }
    }
}

TEST_F(MultiplyDivideSqrtProperties, SquareOfRootRoundTrips) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " (BCDMATH_TEST_SEED repeats it)");
    for (int i = 0; i < kPairs && !HasFailure(); ++i) {
        BcdNumber x = source.number();
        SCOPED_TRACE("case " + std::to_string(i) + ": x = " + show(x));
        BcdNumber r;
        bcd_sqrt(&x, &r);
        if (negative(x)) {
            EXPECT_BYTES(num("0@02"), r);
            continue;
        }
        EXPECT_TRUE(fresh_valid(r));
        EXPECT_FALSE(negative(r));
        const int ex = exponent_of(x);
        EXPECT_EQ(exponent_of(r), ex >= 0 ? ex / 2 : -((1 - ex) / 2));  // floor(ex / 2)
        if (ex == -kMaxExponent) continue;  // the square may fall below 1E-9999
        BcdNumber s;
        bcd_mul(&r, &r, &s);
        EXPECT_TRUE(within_two_units(x, s)) << "sqrt(x)^2";
        EXPECT_TRUE(not_above(x, s)) << "sqrt(x)^2";
    }
}

}  // namespace
