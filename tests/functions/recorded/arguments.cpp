// arguments.cpp -- the argument sequences of the recorded outputs.
//
// Arguments are built digit by digit here, from decimal literals (tests/support) and exact
// decimal sums and small multiples of their digit strings, never with the library's own
// arithmetic: a change to the library changes the recorded results, never the arguments.
// Random digits come from a splitmix64 generator seeded by the function's name, so every
// platform and every build draws the same sequence.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/functions/recorded/recorded.h"
#include "tests/support/number_text.h"
#include "tests/support/split_mix.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Exact decimal values: (-1)^negative x digits x 10^scale, digits without leading zeros ("" is
// zero).
// ---------------------------------------------------------------------------------------------
struct Exact {
    bool negative = false;
    std::string digits;
    int scale = 0;
};

std::string strip(const std::string& s) {
    const std::size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? std::string() : s.substr(first);
}

int compare_magnitudes(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return (c > 0) - (c < 0);
}

std::string add_magnitudes(const std::string& a, const std::string& b) {
    std::string out;
    int carry = 0;
    for (std::size_t i = 0; i < a.size() || i < b.size() || carry; ++i) {
        int d = carry;
        if (i < a.size()) d += a[a.size() - 1 - i] - '0';
        if (i < b.size()) d += b[b.size() - 1 - i] - '0';
        out.insert(out.begin(), static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    return strip(out);
}

// a - b for a >= b.
std::string subtract_magnitudes(const std::string& a, const std::string& b) {
    std::string out = a;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int d = (a[a.size() - 1 - i] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = d < 0;
        out[a.size() - 1 - i] = static_cast<char>('0' + (d + 10) % 10);
    }
    return strip(out);
}

// The signed exponent of a record, decoded from its packed digits.
int exponent_of(const BcdNumber& x) {
    const int e = (x.exponent[0] >> 4) * 1000 + (x.exponent[0] & 15) * 100 + (x.exponent[1] >> 4) * 10 +
                  (x.exponent[1] & 15);
    return (x.flags & BCD_FLAG_EXPONENT_SIGN) ? -e : e;
}

Exact exact_of(const BcdNumber& x) {
    Exact v;
    if (x.mantissa[0] == 0) return v;
    for (int i = 0; i < BCD_DIGITS; ++i) {
        const unsigned char b = x.mantissa[i / 2];
        v.digits += static_cast<char>('0' + (i % 2 ? b & 15 : b >> 4));
    }
    v.digits = strip(v.digits);
    v.negative = (x.flags & BCD_FLAG_SIGN) != 0;
    v.scale = exponent_of(x) - (BCD_DIGITS - 1);
    return v;
}

Exact sum(const Exact& a, const Exact& b) {
    if (a.digits.empty()) return b;
    if (b.digits.empty()) return a;
    const int scale = std::min(a.scale, b.scale);
    const std::string ma = a.digits + std::string(static_cast<std::size_t>(a.scale - scale), '0');
    const std::string mb = b.digits + std::string(static_cast<std::size_t>(b.scale - scale), '0');
    Exact v;
    v.scale = scale;
    if (a.negative == b.negative) {
        v.negative = a.negative;
        v.digits = add_magnitudes(ma, mb);
    } else {
        const int c = compare_magnitudes(ma, mb);
        if (c == 0) return Exact{};
        v.negative = c > 0 ? a.negative : b.negative;
        v.digits = c > 0 ? subtract_magnitudes(ma, mb) : subtract_magnitudes(mb, ma);
    }
    return v;
}

Exact times(const Exact& a, unsigned k) {
    Exact v = a;
    std::string out;
    unsigned carry = 0;
    for (std::size_t i = a.digits.size(); i > 0; --i) {
        const unsigned d = static_cast<unsigned>(a.digits[i - 1] - '0') * k + carry;
        out.insert(out.begin(), static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    for (; carry != 0; carry /= 10) out.insert(out.begin(), static_cast<char>('0' + carry % 10));
    v.digits = strip(out);
    return v;
}

// The 32 bytes of (-1)^negative x d1.d2...d58 x 10^exponent.
BcdNumber pack(bool negative, const std::string& digits, int exponent) {
    BcdNumber x{};
    const int e = exponent < 0 ? -exponent : exponent;
    x.flags = static_cast<unsigned char>((negative ? BCD_FLAG_SIGN : 0) |
                                         (exponent < 0 ? BCD_FLAG_EXPONENT_SIGN : 0));
    x.exponent[0] = static_cast<unsigned char>((e / 1000) << 4 | (e / 100 % 10));
    x.exponent[1] = static_cast<unsigned char>((e / 10 % 10) << 4 | (e % 10));
    for (int i = 0; i < BCD_DIGITS; ++i) {
        const unsigned d = static_cast<unsigned>(digits[static_cast<std::size_t>(i)] - '0');
        x.mantissa[i / 2] = static_cast<unsigned char>(i % 2 ? x.mantissa[i / 2] | d : d << 4);
    }
    return x;
}

// v truncated to 58 significant digits; beyond the range, 9.99...9E+9999 (no overflow marker)
// or zero.
BcdNumber number_of(const Exact& v) {
    const std::string d = strip(v.digits);
    if (d.empty()) return BcdNumber{};
    const int exponent = static_cast<int>(d.size()) - 1 + v.scale;
    if (exponent > 9999) return pack(v.negative, std::string(BCD_DIGITS, '9'), 9999);
    if (exponent < -9999) return BcdNumber{};
    std::string digits = d.substr(0, BCD_DIGITS);
    digits.resize(BCD_DIGITS, '0');
    return pack(v.negative, digits, exponent);
}

// ---------------------------------------------------------------------------------------------
// Numbers built from others.
// ---------------------------------------------------------------------------------------------
using Points = std::vector<BcdNumber>;

BcdNumber power_of_ten(int e, bool negative = false) {
    return pack(negative, "1" + std::string(BCD_DIGITS - 1, '0'), e);
}
// 10^e less one unit of the 58th digit: 58 nines.
BcdNumber just_below_power(int e, bool negative = false) {
    return pack(negative, std::string(BCD_DIGITS, '9'), e - 1);
}
BcdNumber negated(BcdNumber x) {
    if (x.mantissa[0] != 0) x.flags ^= BCD_FLAG_SIGN;
    return x;
}
BcdNumber plus(const BcdNumber& a, const BcdNumber& b) { return number_of(sum(exact_of(a), exact_of(b))); }
// a + j units of a's 58th digit.
BcdNumber plus_ulps(const BcdNumber& a, long j) {
    Exact unit;
    if (a.mantissa[0] == 0 || j == 0) return a;
    unit.negative = j < 0;
    unit.digits = std::to_string(j < 0 ? -j : j);
    unit.scale = exponent_of(a) - (BCD_DIGITS - 1);
    return number_of(sum(exact_of(a), unit));
}
// k x c, truncated to 58 digits.
BcdNumber multiple(const BcdNumber& c, int k) {
    Exact v = times(exact_of(c), static_cast<unsigned>(k < 0 ? -k : k));
    if (k < 0) v.negative = !v.negative;
    return number_of(v);
}
// c x 10^k, exactly.
BcdNumber scaled(const BcdNumber& c, int k) {
    Exact v = exact_of(c);
    v.scale += k;
    return number_of(v);
}

void add_both_signs(Points& p, const BcdNumber& x) {
    p.push_back(x);
    p.push_back(negated(x));
}
// 10^e and the number just below it, for each e, with their negatives when both_signs.
void add_edges(Points& p, int e_lo, int e_hi, bool both_signs) {
    for (int e = e_lo; e <= e_hi; ++e)
        for (const BcdNumber& x : {power_of_ten(e), just_below_power(e)}) {
            p.push_back(x);
            if (both_signs) p.push_back(negated(x));
        }
}
void add_edges(Points& p, std::initializer_list<int> exponents, bool both_signs) {
    for (int e : exponents) add_edges(p, e, e, both_signs);
}
// c moved by each of the given numbers of units of its 58th digit.
void add_near(Points& p, const BcdNumber& c, std::initializer_list<long> ulps) {
    for (long j : ulps) p.push_back(plus_ulps(c, j));
}

// Zeros with stray flag and digit bytes, the error flag, +-MAX with and without the overflow
// marker, and the ends of the exponent range.
Points flag_cases() {
    Points p;
    for (const char* t : {"0", "-0", "0@40", "0@c0", "0@20", "0@a0", "0@02", "0@82", "0@22", "0@e2"})
        p.push_back(num(t));
    BcdNumber z = num("0@40");  // a zero with an exponent and later digits: still zero
    z.exponent[0] = 0x12;
    z.exponent[1] = 0x34;
    for (int i = 1; i < BCD_MANTISSA_BYTES; ++i) z.mantissa[i] = 0x59;
    p.push_back(z);
    for (const char* t : {"MAX", "-MAX", "MAX@02", "-MAX@02", "1.5@02", "-1.5@02", "1.5@20", "-1.5@20",
                          "5e-1@22", "2@02"})
        p.push_back(num(t));
    for (bool negative : {false, true}) {
        p.push_back(just_below_power(10000, negative));  // the digits of MAX, no marker
        p.push_back(power_of_ten(9999, negative));
        p.push_back(power_of_ten(-9999, negative));
        p.push_back(just_below_power(-9998, negative));  // 9.99...9E-9999
        p.push_back(pack(negative, "1234567890123456789012345678901234567890123456789012345678", -5000));
        p.push_back(pack(negative, "1234567890123456789012345678901234567890123456789012345678", 5000));
    }
    return p;
}

Points common_values() {
    Points p;
    for (const char* t : {"1", "2", "3", "10", "1e-1", "5e-1", "1.5", "2.5",
                          "1.234567890123456789012345678901234567890123456789012345678",
                          "9.876543210987654321098765432109876543210987654321098765432e-1"})
        add_both_signs(p, num(t));
    for (const BcdNumber& c : {bcd_constants.pi, bcd_constants.half_pi, bcd_constants.e, bcd_constants.ln10})
        add_both_signs(p, c);
    return p;
}

// 1 - 10^-k and 1 + 10^-k for the gaps below, 1 - k x 10^-58 (k = 1..9: below the comparison's
// reach), 1 moved by one and two units; with their negatives.
Points unit_points() {
    Points p;
    const BcdNumber one = bcd_constants.one;
    for (int k = 1; k <= 9; ++k) add_both_signs(p, plus(one, negated(multiple(power_of_ten(-58), k))));
    for (long j : {-2L, -1L, 1L, 2L}) add_both_signs(p, plus_ulps(one, j));
    for (int k : {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 28, 29, 30, 31, 35, 40, 45, 50, 55, 56, 57}) {
        add_both_signs(p, plus(one, negated(power_of_ten(-k))));
        add_both_signs(p, plus(one, power_of_ten(-k)));
    }
    return p;
}

Points concatenate(std::initializer_list<Points> parts) {
    Points p;
    for (const Points& part : parts) p.insert(p.end(), part.begin(), part.end());
    return p;
}

// ---------------------------------------------------------------------------------------------
// Random arguments.
// ---------------------------------------------------------------------------------------------
class Rng : public SplitMix64 {
public:
    using SplitMix64::SplitMix64;
    int between(int lo, int hi) { return lo + static_cast<int>(below(static_cast<unsigned>(hi - lo + 1))); }
    bool coin() { return (next() >> 63) != 0; }
};

enum class Sign { positive, negative, both };
enum class Shape {
    full,          // 58 random digits
    short_digits,  // 1 to 6 significant digits
    run_of_zeros,  // 1.000...0ddd: a mantissa just above 1
    run_of_nines,  // 9.999...9ddd: a mantissa just below 10
};

using Draw = std::function<BcdNumber(Rng&)>;

std::string random_mantissa(Rng& g, Shape shape, const std::string& prefix) {
    std::string d = prefix;
    if (d.empty()) {
        switch (shape) {
            case Shape::full:
            case Shape::short_digits: d += static_cast<char>('1' + g.below(9)); break;
            case Shape::run_of_zeros: d = "1" + std::string(1 + g.below(55), '0'); break;
            case Shape::run_of_nines: d = std::string(1 + g.below(56), '9'); break;
        }
    }
    const std::size_t significant = shape == Shape::short_digits ? 1 + g.below(6) : BCD_DIGITS;
    while (d.size() < significant) d += static_cast<char>('0' + g.below(10));
    d.resize(BCD_DIGITS, '0');
    return d;
}

bool draw_sign(Rng& g, Sign s) { return s == Sign::negative || (s == Sign::both && g.coin()); }

// d1.d2...d58 x 10^e with e drawn evenly from [e_min, e_max].
Draw band(int e_min, int e_max, Sign sign, Shape shape = Shape::full, std::string prefix = "") {
    return [=](Rng& g) {
        const bool negative = draw_sign(g, sign);
        const std::string digits = random_mantissa(g, shape, prefix);
        return pack(negative, digits, g.between(e_min, e_max));
    };
}

// A random integer of 1 to `digits` digits.
Draw integer(int digits, Sign sign) {
    return [=](Rng& g) {
        const int length = g.between(1, digits);
        std::string d(1, static_cast<char>('1' + g.below(9)));
        while (static_cast<int>(d.size()) < length) d += static_cast<char>('0' + g.below(10));
        d.resize(BCD_DIGITS, '0');
        return pack(draw_sign(g, sign), d, length - 1);
    };
}

// One of the points as it stands.
Draw one_of(Points points) {
    return [points = std::move(points)](Rng& g) {
        return points[g.below(static_cast<unsigned>(points.size()))];
    };
}

// One of the points (non-zero) moved a little: by 1 to 10^6 units of its 58th digit, or by a
// random 58-digit number 1 to 60 decades below it, up or down.
Draw near(Points points) {
    return [points = std::move(points)](Rng& g) {
        const BcdNumber& p = points[g.below(static_cast<unsigned>(points.size()))];
        if (g.below(3) == 0) {
            long j = 1;
            for (unsigned k = g.below(7); k > 0; --k) j *= 10;
            j = 1 + static_cast<long>(g.next() % static_cast<std::uint64_t>(j));
            return plus_ulps(p, g.coin() ? j : -j);
        }
        const bool down = g.coin();
        const std::string digits = random_mantissa(g, Shape::full, "");
        const int below = g.between(1, 60);
        return plus(p, pack(down, digits, exponent_of(p) - below));
    };
}

struct Weighted {
    unsigned weight;
    Draw draw;
};
using Mixture = std::vector<Weighted>;

BcdNumber draw_from(Rng& g, const Mixture& mix) {
    unsigned total = 0;
    for (const Weighted& w : mix) total += w.weight;
    unsigned pick = g.below(total);
    for (const Weighted& w : mix) {
        if (pick < w.weight) return w.draw(g);
        pick -= w.weight;
    }
    return mix.back().draw(g);
}

// ---------------------------------------------------------------------------------------------
// The argument sequence of each function: its chosen cases, then draws.
// ---------------------------------------------------------------------------------------------
struct ArgumentPlan {
    std::vector<Arguments> cases;
    std::function<Arguments(Rng&)> draw;
};

Arguments one(const BcdNumber& x) {
    Arguments a;
    a.x = x;
    return a;
}
Arguments two(const BcdNumber& x, const BcdNumber& y) {
    Arguments a;
    a.x = x;
    a.y = y;
    return a;
}

ArgumentPlan unary_plan(const Points& cases, Mixture mix) {
    ArgumentPlan s;
    for (const BcdNumber& x : cases) s.cases.push_back(one(x));
    s.draw = [mix = std::move(mix)](Rng& g) { return one(draw_from(g, mix)); };
    return s;
}

// Every pair of the points.
std::vector<Arguments> all_pairs(const Points& xs, const Points& ys) {
    std::vector<Arguments> out;
    for (const BcdNumber& x : xs)
        for (const BcdNumber& y : ys) out.push_back(two(x, y));
    return out;
}

// tan, cot, sin, cos, csc, sec, abs_sin: the multiples of pi/2 and their neighbours, the
// series bands 10^-e (e up to 102 for the sine), the complements pi/2 - 10^-e and pi - 10^-e,
// arguments whose quotient by pi or 2pi has no fraction digit left (10^57 and on).
ArgumentPlan circular_plan() {
    Points p = concatenate({flag_cases(), common_values()});
    add_edges(p, -32, 1, true);
    add_edges(p, {-35, -40, -50, -57, -58, -60, -98, -99, -100, -101, -102, -150, -1000}, true);
    add_edges(p, {5, 10, 20, 30, 40, 50, 56, 57, 58, 60, 100, 1000}, true);
    Points jitter;
    for (int k = -6; k <= 6; ++k) {
        if (k == 0) continue;
        const BcdNumber m = multiple(bcd_constants.half_pi, k);
        jitter.push_back(m);
        if (k >= -4 && k <= 4) add_near(p, m, {-1, 0, 1});
    }
    for (int e = 2; e <= 25; ++e)
        for (const BcdNumber& c : {bcd_constants.half_pi, bcd_constants.pi}) {
            p.push_back(plus(c, negated(power_of_ten(-e))));
            p.push_back(plus(c, power_of_ten(-e)));
        }
    for (int k : {1, 10, 30, 50, 55, 56, 57, 58, 60})
        for (const BcdNumber& c : {bcd_constants.pi, bcd_constants.two_pi}) add_both_signs(p, scaled(c, k));
    for (const BcdNumber& c :
         {power_of_ten(-3), just_below_power(-3), plus(bcd_constants.half_pi, negated(power_of_ten(-3)))})
        jitter.push_back(c);
    return unary_plan(p, {{30, band(-3, 0, Sign::both)},
                          {10, band(-40, -4, Sign::both)},
                          {10, band(1, 60, Sign::both)},
                          {5, band(-9999, 9999, Sign::both)},
                          {5, band(-3, 3, Sign::both, Shape::short_digits)},
                          {5, band(0, 0, Sign::both, Shape::full, "15")},
                          {35, near(jitter)}});
}

// atan, acot: the edges of the fold (10), the series (10^-2) and the identity (10^-57).
ArgumentPlan arctangent_plan() {
    Points p = concatenate({flag_cases(), common_values()});
    add_edges(p, -60, -54, true);
    add_edges(p, -4, 3, true);
    add_edges(p, {-100, -1000, 10, 20, 56, 57, 58, 59, 60, 100, 1000}, true);
    const Points edges = {bcd_constants.one, num("1e-2"), num("10"),
                          num("1e-1"), power_of_ten(-57), power_of_ten(58)};
    for (const BcdNumber& c : edges)
        for (long j : {-2L, -1L, 1L, 2L}) add_both_signs(p, plus_ulps(c, j));
    Points jitter = edges;
    for (const BcdNumber& c : edges) jitter.push_back(negated(c));
    return unary_plan(p, {{35, band(-2, 0, Sign::both)},
                          {15, band(-57, -3, Sign::both)},
                          {15, band(1, 60, Sign::both)},
                          {5, band(-9999, 9999, Sign::both)},
                          {5, band(-3, 3, Sign::both, Shape::short_digits)},
                          {5, band(-1, -1, Sign::both, Shape::run_of_nines)},
                          {20, near(jitter)}});
}

// asin, acos: +-1 and what the comparison cannot tell from it, 1 - 10^-k, tiny arguments
// (x^2 below 10^-57), the domain's outside.
ArgumentPlan arcsine_plan() {
    Points p = concatenate({flag_cases(), common_values(), unit_points()});
    add_edges(p, -31, -26, true);
    add_edges(p, {-58, -57, -100}, true);
    for (const char* t : {"7.071067811865475244008443621048490392848359376884740365883e-1",
                          "8.66025403784438646763723e-1", "1e10", "1.0000001"})
        add_both_signs(p, num(t));
    Points jitter = {bcd_constants.one, num("-1"), num("5e-1"), num("-5e-1")};
    return unary_plan(p, {{35, band(-3, -1, Sign::both)},
                          {15, band(-1, -1, Sign::both, Shape::run_of_nines)},
                          {10, band(-60, -4, Sign::both)},
                          {5, band(-9999, 9999, Sign::both)},
                          {5, band(0, 5, Sign::both)},
                          {10, band(-1, -1, Sign::both, Shape::full, "7")},
                          {20, near(jitter)}});
}

// acsc, asec: the reciprocal forms, |x| >= 1.
ArgumentPlan arccosecant_plan() {
    Points p = concatenate({flag_cases(), common_values(), unit_points()});
    add_edges(p, 0, 3, true);
    add_edges(p, {10, 28, 29, 30, 57, 58, 100, 1000, -1, -2, -100}, true);
    Points jitter = {bcd_constants.one, num("-1"), num("2"), num("-2")};
    return unary_plan(p, {{35, band(0, 2, Sign::both)},
                          {15, band(0, 0, Sign::both, Shape::run_of_zeros)},
                          {15, band(3, 60, Sign::both)},
                          {5, band(-9999, 9999, Sign::both)},
                          {5, band(-5, -1, Sign::both)},
                          {25, near(jitter)}});
}

// The values of both arguments of atan2 and hypot: zeros, units, extremes.
Points pair_values() {
    Points p;
    for (const char* t : {"0", "-0", "1", "-1", "2", "-2", "5e-1", "3", "-4", "MAX", "-MAX"})
        p.push_back(num(t));
    for (bool negative : {false, true}) {
        p.push_back(power_of_ten(-9999, negative));
        p.push_back(just_below_power(10000, negative));
        p.push_back(pack(negative, "3162277660168379332000000000000000000000000000000000000000", 4999));
        p.push_back(power_of_ten(-5000, negative));
    }
    return p;
}

Mixture wide_values() {
    return {{50, band(-5, 5, Sign::both)},
            {20, band(-100, 100, Sign::both)},
            {10, band(-9999, 9999, Sign::both)},
            {10, band(-2, 2, Sign::both, Shape::short_digits)},
            {5, band(4990, 5010, Sign::both)},
            {5, one_of({num("0"), num("-0"), num("MAX"), num("-MAX")})}};
}

// atan2: every quadrant and axis, quotients y / x of 10^d (the arctangent's edges) and beyond
// the exponent range.
ArgumentPlan atan2_plan() {
    ArgumentPlan s;
    s.cases = all_pairs(pair_values(), pair_values());
    const Mixture values = wide_values();
    s.draw = [values](Rng& g) {
        const BcdNumber x = draw_from(g, values);
        if (g.below(10) < 3 && x.mantissa[0] != 0) {  // y = x's digits at another exponent
            Exact v = exact_of(x);
            v.scale += g.between(-60, 60);
            v.negative = g.coin();
            BcdNumber y = number_of(v);
            if (g.coin()) y = plus_ulps(y, g.coin() ? 1 : -1);
            return two(x, y);
        }
        return two(x, draw_from(g, values));
    };
    return s;
}

// hypot: squares that leave the exponent range either way, equal and unequal magnitudes.
ArgumentPlan hypot_plan() {
    ArgumentPlan s;
    s.cases = all_pairs(pair_values(), pair_values());
    const Mixture values = wide_values();
    s.draw = [values](Rng& g) {
        const BcdNumber x = draw_from(g, values);
        if (g.below(10) < 2 && x.mantissa[0] != 0) {  // y of x's magnitude
            const bool negative = g.coin();
            return two(x, pack(negative, random_mantissa(g, Shape::full, ""), exponent_of(x)));
        }
        return two(x, draw_from(g, values));
    };
    return s;
}

// ln, log10: the mantissa edges of the paths (1.1, 9.9 and their neighbours) at exponents
// over the whole range, 1 and its neighbours, zero and negative arguments.
ArgumentPlan logarithm_plan() {
    Points p = concatenate({flag_cases(), common_values()});
    const char* mantissas[] = {"1",   "1.(0*56)1", "1.(0*29)1", "1.05",       "1.0(9*56)",
                               "1.1", "1.1(0*55)1", "2",       "5",          "9.8(9*56)",
                               "9.9", "9.9(0*55)1", "9.95",    "9.(9*57)"};
    for (int e : {-9999, -9998, -5000, -1000, -100, -58, -57, -10, -2, -1, 0, 1, 2, 9, 10, 57, 58, 100, 1000,
                  5000, 9998, 9999})
        for (const char* m : mantissas) p.push_back(scaled(num(m), e));
    return unary_plan(p, {{30, band(-5, 5, Sign::positive)},
                          {15, band(-9999, 9999, Sign::positive)},
                          {10, band(-3, 3, Sign::positive, Shape::run_of_zeros)},
                          {10, band(-3, 3, Sign::positive, Shape::run_of_nines)},
                          {10, band(-10, 10, Sign::positive, Shape::full, "10")},
                          {10, band(-10, 10, Sign::positive, Shape::full, "99")},
                          {5, band(-3, 3, Sign::positive, Shape::full, "11")},
                          {5, band(-3, 3, Sign::positive, Shape::full, "98")},
                          {5, band(-5, 5, Sign::negative)}});
}

// exponent: every exponent form.
ArgumentPlan exponent_plan() {
    Points p = concatenate({flag_cases(), common_values()});
    for (int e : {-9999, -9998, -1000, -999, -100, -99, -10, -9, -1, 0, 1, 9, 10, 99, 100, 999, 1000, 9998,
                  9999})
        for (bool negative : {false, true}) {
            p.push_back(power_of_ten(e, negative));
            p.push_back(pack(negative, std::string(BCD_DIGITS, '9'), e));
        }
    return unary_plan(p, {{50, band(-9999, 9999, Sign::both)}, {50, band(-20, 20, Sign::both)}});
}

// exp, pow10 and the hyperbolic functions: the overflow cut (n >= 10^4, |x| >= 10^4 ln 10),
// the zero rule of a negative x with n = 9999, exp(ln 10) and its multiples, tiny arguments
// below the remainder's 66 places.
ArgumentPlan exponential_plan() {
    Points p = concatenate({flag_cases(), common_values()});
    add_edges(p, {-100, -70, -67, -66, -65, -60, -58, -57, -30, -20}, true);
    add_edges(p, -5, 1, true);
    for (const char* t :
         {"23025", "23026", "23024", "23023", "30000", "10000", "9999.5", "10001", "1e-20", "1e-3"})
        add_both_signs(p, num(t));
    for (int k = 2; k <= 5; ++k) add_both_signs(p, multiple(bcd_constants.ln10, k));
    const Points cuts = {bcd_constants.ln10_e4, multiple(bcd_constants.ln10, 9999),
                         multiple(bcd_constants.ln10, 10000), num("10000")};
    for (const BcdNumber& c : cuts)
        for (long j : {-1L, 0L, 1L}) add_both_signs(p, plus_ulps(c, j));
    Points jitter = cuts;
    jitter.push_back(bcd_constants.ln10);
    for (const BcdNumber& c : Points(jitter)) jitter.push_back(negated(c));
    return unary_plan(p, {{35, band(-2, 1, Sign::both)},
                          {15, band(-70, -3, Sign::both)},
                          {15, band(4, 4, Sign::both, Shape::full, "23")},
                          {10, band(2, 4, Sign::both)},
                          {5, band(-9999, 9999, Sign::both)},
                          {5, band(-2, 4, Sign::both, Shape::short_digits)},
                          {15, near(jitter)}});
}

// pow: zero, one and negative bases against zero, integer, odd, even and fractional
// exponents, exponents of 38, 39, 57 and 58 digits (where the integer test changes), and
// results beyond the range.
ArgumentPlan power_plan() {
    ArgumentPlan s;
    Points bases;
    for (const char* t :
         {"0", "-0", "1", "-1", "2", "-2", "10", "5e-1", "-1.5", "MAX", "-MAX", "-1.0000001", "3.7"})
        bases.push_back(num(t));
    bases.push_back(power_of_ten(-9999));
    bases.push_back(power_of_ten(-9999, true));
    Points exponents;
    for (const char* t : {"0", "-0", "1", "-1", "2", "3", "-3", "4", "5e-1", "-5e-1", "2.5", "10", "1e10", "-99999",
                          "MAX", "-MAX"})
        exponents.push_back(num(t));
    exponents.push_back(plus(power_of_ten(10), num("1")));  // 10^10 + 1: odd
    // 10^37 + 0.1 and 10^38 + 0.5: a fraction digit below the limit of 39 (not an integer);
    // 10^39 + 0.5: counts as an integer; 10^57 + 1: odd, its units digit the 58th; 10^58 + 10:
    // the units digit beyond the stored ones (even).
    exponents.push_back(pack(false, "1" + std::string(37, '0') + "1" + std::string(20, '0'), 37));
    exponents.push_back(pack(false, "1" + std::string(38, '0') + "5" + std::string(19, '0'), 38));
    exponents.push_back(pack(false, "1" + std::string(39, '0') + "5" + std::string(18, '0'), 39));
    exponents.push_back(pack(false, "1" + std::string(56, '0') + "1", 57));
    exponents.push_back(pack(false, "1" + std::string(56, '0') + "1", 58));
    s.cases = all_pairs(bases, exponents);
    const Draw positive = band(-3, 3, Sign::positive);
    const Draw wide_positive = band(-100, 100, Sign::positive);
    const Draw negative = band(-3, 3, Sign::negative);
    const Draw moderate = band(-1, 1, Sign::both);
    const Draw small_exponent = band(-3, 3, Sign::both);
    const Draw integers = integer(8, Sign::both);
    const Draw fractional = band(-2, 2, Sign::both);
    const Draw near_one_above = band(0, 0, Sign::positive, Shape::run_of_zeros);
    const Draw near_one_below = band(-1, -1, Sign::positive, Shape::run_of_nines);
    const Draw large_exponent = band(0, 60, Sign::both);
    const Draw anything = band(-9999, 9999, Sign::both);
    const Draw long_integer = band(37, 60, Sign::both);
    // The base is drawn before the exponent (one statement each: the order of a call's
    // arguments is not fixed).
    s.draw = [=](Rng& g) {
        const unsigned mode = g.below(100);
        const Draw& base = mode < 40   ? positive
                           : mode < 55 ? wide_positive
                           : mode < 75 ? negative
                           : mode < 85 ? (g.coin() ? near_one_above : near_one_below)
                           : mode < 95 ? anything
                                       : negative;
        const Draw& exponent = mode < 40   ? moderate
                               : mode < 55 ? small_exponent
                               : mode < 70 ? integers
                               : mode < 75 ? fractional
                               : mode < 85 ? large_exponent
                               : mode < 95 ? anything
                                           : long_integer;
        const BcdNumber x = base(g);
        return two(x, exponent(g));
    };
    return s;
}

// bcd_poly's tables: the worked example (1, 2, 3), a line, degree 8 and degree 20 with random
// coefficients, and one of special values.
PolyTables make_poly_tables() {
    PolyTables t;
    t.push_back({num("1"), num("2"), num("3")});
    t.push_back({num("5e-1"), num("-1.25")});
    Rng g(0x706f6c79);  // "poly"
    const Draw moderate = band(-3, 3, Sign::both);
    const Draw wide = band(-40, 40, Sign::both);
    std::vector<BcdNumber> degree8, degree20;
    for (int i = 0; i <= 8; ++i) degree8.push_back(moderate(g));
    for (int i = 0; i <= 20; ++i) degree20.push_back(wide(g));
    t.push_back(degree8);
    t.push_back(degree20);
    t.push_back(
        {num("0"), num("MAX"), num("-1"), power_of_ten(-9999), num("0@02"), num("1.5@02"), num("-MAX")});
    return t;
}

ArgumentPlan poly_plan() {
    ArgumentPlan s;
    const PolyTables& tables = poly_tables();
    const Points xs = {num("0"),    num("1"),  num("-1"),  num("10"),
                       num("5e-1"), num("-2"), num("MAX"), power_of_ten(-9999)};
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const int degree = static_cast<int>(tables[t].size()) - 1;
        std::vector<int> degrees;
        if (degree > 10)
            degrees = {-1, 0, 1, 2, 5, 10, degree - 1, degree};
        else
            for (int n = -1; n <= degree; ++n) degrees.push_back(n);
        for (int n : degrees)
            for (const BcdNumber& x : xs) {
                Arguments a = one(x);
                a.table = static_cast<int>(t);
                a.n = n;
                s.cases.push_back(a);
            }
    }
    Arguments lowest = one(num("2"));
    lowest.n = INT32_MIN;
    s.cases.push_back(lowest);
    const Mixture values = {{50, band(-3, 3, Sign::both)},
                            {20, band(-30, 30, Sign::both)},
                            {10, band(-9999, 9999, Sign::both)},
                            {20, band(-1, 1, Sign::both, Shape::short_digits)}};
    s.draw = [values, count = tables.size(), sizes = [&] {
        std::vector<int> d;
        for (const auto& table : tables) d.push_back(static_cast<int>(table.size()) - 1);
        return d;
    }()](Rng& g) {
        Arguments a = one(draw_from(g, values));
        a.table = static_cast<int>(g.below(static_cast<unsigned>(count)));
        const int degree = sizes[static_cast<std::size_t>(a.table)];
        a.n = g.below(10) < 7 ? degree : g.between(-1, degree);
        return a;
    };
    return s;
}

// asinh, acsch: both signs over the whole range; 10^30 and on, where x x + 1 rounds to x x.
ArgumentPlan inverse_sine_plan() {
    Points p = concatenate({flag_cases(), common_values()});
    add_edges(p, {-60, -30, -20, -10, -5, -3, -2, -1, 0, 1, 2, 3, 5, 10, 20, 28, 29, 30, 31, 60, 100, 1000, 5000},
              true);
    Points jitter = {num("1"), num("-1"), power_of_ten(30), power_of_ten(30, true), power_of_ten(-30)};
    return unary_plan(p, {{35, band(-2, 2, Sign::both)},
                          {15, band(-70, -3, Sign::both)},
                          {15, band(3, 60, Sign::both)},
                          {10, band(-9999, 9999, Sign::both)},
                          {5, band(-2, 2, Sign::both, Shape::short_digits)},
                          {20, near(jitter)}});
}

// acosh, asech: the branch point 1, its neighbours on both sides, the domain's outside.
ArgumentPlan inverse_cosine_plan(bool reciprocal) {
    Points p = concatenate({flag_cases(), common_values(), unit_points()});
    add_edges(p, {2, 5, 10, 28, 29, 30, 57, 58, 100, 1000, 5000, -2, -5, -10, -29, -30, -57, -100}, false);
    Points jitter = {num("1"), num("5e-1"), num("2")};
    if (reciprocal)
        return unary_plan(p, {{35, band(-2, -1, Sign::positive)},
                              {15, band(-1, -1, Sign::positive, Shape::run_of_nines)},
                              {15, band(-60, -3, Sign::positive)},
                              {10, band(-9999, 9999, Sign::both)},
                              {5, band(0, 2, Sign::positive)},
                              {20, near(jitter)}});
    return unary_plan(p, {{35, band(0, 3, Sign::positive)},
                          {15, band(0, 0, Sign::positive, Shape::run_of_zeros)},
                          {15, band(4, 60, Sign::positive)},
                          {10, band(-9999, 9999, Sign::both)},
                          {5, band(-3, -1, Sign::positive)},
                          {20, near(jitter)}});
}

// atanh, acoth: the poles +-1 and their neighbours, tiny arguments.
ArgumentPlan inverse_tangent_plan(bool reciprocal) {
    Points p = concatenate({flag_cases(), common_values(), unit_points()});
    add_edges(p, {-60, -30, -20, -10, -5, -3, -2, -1, 0, 1, 2, 10, 30, 60, 1000}, true);
    Points jitter = {num("1"), num("-1"), num("5e-1"), num("-5e-1"), num("2"), num("-2")};
    if (reciprocal)
        return unary_plan(p, {{35, band(0, 3, Sign::both)},
                              {15, band(0, 0, Sign::both, Shape::run_of_zeros)},
                              {15, band(4, 70, Sign::both)},
                              {5, band(-3, -1, Sign::both)},
                              {10, band(-9999, 9999, Sign::both)},
                              {20, near(jitter)}});
    return unary_plan(p, {{35, band(-3, -1, Sign::both)},
                          {15, band(-1, -1, Sign::both, Shape::run_of_nines)},
                          {15, band(-70, -4, Sign::both)},
                          {5, band(0, 3, Sign::both)},
                          {10, band(-9999, 9999, Sign::both)},
                          {20, near(jitter)}});
}

// lgamma: the poles (zero, the negative integers) and their neighbours, the shift boundary 30,
// small and huge positive arguments, negative non-integers (the reflection).
ArgumentPlan lgamma_plan() {
    Points p = concatenate({flag_cases(), common_values()});
    for (const char* t : {"-4", "-5", "-10", "-29", "-30", "-31", "-100", "-1e5", "-1e57", "-1e58", "-5e-1", "-2.5",
                          "-29.5", "-30.5", "-1e-10", "-1e-50", "4", "20", "29", "30", "31", "100", "1000", "1e4",
                          "1e100", "1e5000", "1e-10", "1e-50", "1e-100", "29.(9*56)", "3.(0*56)1e1"})
        p.push_back(num(t));
    for (int k : {1, 2, 3, 10})
        for (int j : {1, 5, 10, 20, 40, 56}) {
            p.push_back(plus(multiple(bcd_constants.one, -k), power_of_ten(-j)));
            p.push_back(plus(multiple(bcd_constants.one, -k), power_of_ten(-j, true)));
        }
    for (long j : {-1L, 1L}) {
        add_near(p, num("1"), {j});
        add_near(p, num("2"), {j});
        add_near(p, num("30"), {j});
    }
    Points jitter = {num("-1"), num("-2"), num("-3"), num("-5"), num("-20"), num("30"), num("1"), num("2")};
    return unary_plan(p, {{30, band(-1, 1, Sign::positive)},
                          {15, band(1, 4, Sign::positive)},
                          {10, band(-60, 60, Sign::positive)},
                          {15, band(-1, 1, Sign::negative)},
                          {5, band(-60, 60, Sign::negative)},
                          {5, band(-9999, 9999, Sign::both)},
                          {5, band(-1, 1, Sign::both, Shape::short_digits)},
                          {15, near(jitter)}});
}

ArgumentPlan plan_of(const EntryPoint& f) {
    const std::string name = f.name;
    if (name == "tan" || name == "cot" || name == "sin" || name == "cos" || name == "csc" || name == "sec" ||
        name == "abs_sin")
        return circular_plan();
    if (name == "atan" || name == "acot") return arctangent_plan();
    if (name == "atan2") return atan2_plan();
    if (name == "asin" || name == "acos") return arcsine_plan();
    if (name == "acsc" || name == "asec") return arccosecant_plan();
    if (name == "hypot") return hypot_plan();
    if (name == "ln" || name == "log10") return logarithm_plan();
    if (name == "exponent") return exponent_plan();
    if (name == "pow") return power_plan();
    if (name == "poly") return poly_plan();
    if (name == "asinh" || name == "acsch") return inverse_sine_plan();
    if (name == "acosh" || name == "asech") return inverse_cosine_plan(name == "asech");
    if (name == "atanh" || name == "acoth") return inverse_tangent_plan(name == "acoth");
    if (name == "lgamma") return lgamma_plan();
    return exponential_plan();  // exp, pow10, sinh, cosh, tanh, coth, csch, sech
}

std::uint64_t seed_of(const char* name) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (const char* c = name; *c; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 0x100000001b3ull;
    return h;
}

}  // namespace

const PolyTables& poly_tables() {
    static const PolyTables tables = make_poly_tables();
    return tables;
}

std::vector<Arguments> argument_sequence(const EntryPoint& f, std::size_t count) {
    const ArgumentPlan plan = plan_of(f);
    const std::size_t cases = std::min(count, plan.cases.size());
    std::vector<Arguments> out(plan.cases.begin(), plan.cases.begin() + static_cast<std::ptrdiff_t>(cases));
    Rng g(seed_of(f.name));
    while (out.size() < count) out.push_back(plan.draw(g));
    return out;
}

std::size_t committed_count(const EntryPoint& f) {
    const std::size_t cases = plan_of(f).cases.size();
    return std::max<std::size_t>(512, cases + 128);
}
