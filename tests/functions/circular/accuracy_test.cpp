// accuracy_test.cpp -- the circular functions against reference values computed to 70 digits
// by tools/reference_circular.py (Python's decimal module, series at 100 digits).
//
// Every line of reference_values.txt names a function, the evaluation path (band) its
// argument takes, the argument(s), the reference value, and two factors from the script:
// `sens`, the units of the 58th digit of the value per 1E-58 of absolute error in the path's
// sensitive quantity (the reduced angle of the pseudo-rotation; w = 1 - u^2 for the inverse
// sine family), and `series`, the first omitted term of the path's series, in the same units.
// The tangent and sine families are referred to their reduced argument (see the script), so
// the errors measured here are those of the evaluation, band by band.
//
// The bound of a case, in units of the 58th digit of the reference value v = m x 10^E:
//     units + rel x m + abs58 x 10^-58 / ulp + sens_scale x sens + 1.1 x series
// where the per-band allowances below follow from the operations of each path: a truncated
// or rounded 58-digit operation contributes a relative error up to 1E-57 (rel, counted in
// units of 1E-57, so m units of the result) or up to one unit of its own last digit; the
// pseudo-rotation discards a residual angle below atan(10^-58) and its table rows carry up to
// 5E-64 each (sens_scale 1.1 on the angle); the vectoring loop leaves an angle sum short by
// less than 1.1E-58 (abs58).  The series bands keep the looser bounds of their first omitted
// term (series; 1.1 covers the tail of the tangent and cotangent series, whose terms do not
// alternate), and where that term dominates the error must also reach 0.9 of it, which shows
// that each band stops its series where it should.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "functions/circular/circular.h"
#include "tests/support/number_text.h"

namespace {

// An exact decimal: (-1)^negative x d1.d2d3... x 10^exponent (digits without leading zeros;
// an empty digit string is zero).
struct Exact {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

Exact parse_exact(const std::string& text) {
    Exact x;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) x.negative = text[i++] == '-';
    std::string all;
    long point = -1;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.')
            point = static_cast<long>(all.size());
        else
            all += text[i];
    }
    long e = i < text.size() ? std::stol(text.substr(i + 1)) : 0;
    if (point < 0) point = static_cast<long>(all.size());
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return Exact{};
    x.digits = all.substr(first);
    x.exponent = e + point - static_cast<long>(first) - 1;
    return x;
}

Exact from_number(const BcdNumber& n) {
    Exact x;
    if (n.mantissa[0] == 0) return x;
    x.negative = (n.flags & BCD_FLAG_SIGN) != 0;
    for (int k = 0; k < 58; ++k) x.digits += static_cast<char>('0' + ((k % 2) ? n.mantissa[k / 2] & 15 : n.mantissa[k / 2] >> 4));
    const long m = ((n.exponent[0] >> 4) * 1000) + ((n.exponent[0] & 15) * 100) + ((n.exponent[1] >> 4) * 10) + (n.exponent[1] & 15);
    x.exponent = (n.flags & BCD_FLAG_EXPONENT_SIGN) ? -m : m;
    return x;
}

// |a - b| in units of the 58th significant digit of b (b not zero), from exact digit strings
// 12 places below that digit.
double error_units(const Exact& a, const Exact& b) {
    const long unit = b.exponent - 57;
    const long low = unit - 12;
    const long high = std::max(a.digits.empty() ? b.exponent : std::max(a.exponent, b.exponent), b.exponent) + 1;
    if (high - low > 200) return INFINITY;
    const std::size_t n = static_cast<std::size_t>(high - low + 1);
    auto spread = [&](const Exact& x) {
        std::vector<int> v(n, 0);  // index i has weight 10^(high - i)
        for (std::size_t j = 0; j < x.digits.size(); ++j) {
            const long at = x.exponent - static_cast<long>(j);
            if (at >= low && at <= high) v[static_cast<std::size_t>(high - at)] = x.digits[j] - '0';
        }
        return v;
    };
    std::vector<int> p = spread(a), q = spread(b);
    std::vector<int> d(n, 0);
    if (a.negative == b.negative || a.digits.empty()) {
        if (p < q) std::swap(p, q);  // equal lengths: lexicographic order is numeric order
        int borrow = 0;
        for (std::size_t i = n; i-- > 0;) {
            int t = p[i] - q[i] - borrow;
            borrow = t < 0;
            d[i] = t + 10 * borrow;
        }
    } else {
        int carry = 0;
        for (std::size_t i = n; i-- > 0;) {
            int t = p[i] + q[i] + carry;
            carry = t >= 10;
            d[i] = t - 10 * carry;
        }
    }
    double units = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (d[i]) units += d[i] * std::pow(10.0, static_cast<double>(high - static_cast<long>(i) - unit));
    return units;
}

// The allowances of one band (see the file comment).
struct Allowance {
    double units;       // units of the result's 58th digit
    double rel;         // relative errors, in units of 1E-57 of the result
    double abs58;       // absolute error, in units of 1E-58
    double sens_scale;  // error of the sensitive quantity, in units of 1E-58
};

// Keyed by "function band".
const std::map<std::string, Allowance>& allowances() {
    // Tangent.  Series: y^2 and the products rounded, sums truncated, 1 + R truncated (1E-57
    // relative), times y rounded: rel 2.  Cotangent series: 1/z rounded or truncated, the
    // z-scaled correction's errors negligible, the difference truncated: rel 2.  Pseudo-
    // rotation: Y and X truncated to 58 digits and the quotient rounded (rel 2.5), and the
    // residual angle.  The cotangent adds one reciprocal (rel 1).
    static const Allowance tan_series{0.5, 2, 0, 0}, tan_rotation{0.5, 2.5, 0, 1.1};
    static const Allowance cot_series{0.5, 3, 0, 0}, cot_rotation{0.5, 3.5, 0, 1.1};
    // Sine.  Series as the tangent's; cosine series: the sum truncated (rel 1.5).  Pseudo-
    // rotation: the tangent's error (rel 2.5), then t^2 rounded, 1 + t^2 truncated, its root
    // truncated and the quotient rounded or truncated: rel 5.5.  Cosecant and secant add one
    // reciprocal.
    static const Allowance sin_series{0.5, 2, 0, 0}, cos_series{0.5, 1.5, 0, 0};
    static const Allowance sin_rotation{0.5, 5.5, 0, 1.1};
    static const Allowance csc_series{0.5, 3, 0, 0}, csc_rotation{0.5, 6.5, 0, 1.1};
    // |sin| from the tangent: 1/t, t + 1/t, t / (t + 1/t) and the root (rel 2.5) on top of
    // the tangent's error, which passes on at most once (the root halves the doubled error).
    static const Allowance abs_series{0.5, 4.5, 0, 0}, abs_rotation{0.5, 5, 0, 1.1};
    // Arctangent.  Series: 14 roundings on terms of decreasing size and the final sum
    // truncated (rel 2).  Vectoring loop: the angle sum short by less than 1.1E-58 and
    // truncated to 58 digits (1 unit).  Reciprocal forms: pi/2 - atan(1/a) with the 58-digit
    // pi/2 (4.72E-58 below pi/2), atan(1/a) truncated (below 1E-58: 1/a <= 0.1) and the
    // complement truncated (1 unit); 1/a rounded moves atan(1/a) by less than 5E-60.
    static const Allowance atan_direct{0.5, 1, 0, 0}, atan_series{0.5, 2, 0, 0};
    static const Allowance atan_vector{1, 0, 1.1, 0};
    static const Allowance atan_recip_series{1, 0, 4.9, 0}, atan_recip_vector{1, 0, 6, 0};
    // acot = pi/2 - atan a: the 58-digit pi/2 (4.8), the arctangent's error, up to one unit
    // of the arctangent (10 when it reaches 1), and 1 unit for the complement.  For a >= 10
    // the two pi/2 cancel, leaving atan(1/a) with the truncation of pi/2 - atan(1/a) (10).
    static const Allowance acot_series{1, 0, 5, 0}, acot_vector{1, 0, 15.9, 0};
    static const Allowance acot_recip_series{1, 0, 10.1, 0}, acot_recip_vector{1, 0, 11.2, 0};
    // atan2: y / x rounded (the angle moves by less than 2.5E-58), the arctangent's error
    // with up to one unit of it (10), then pi (0.56E-58 above pi) or 2pi (0.11E-58) added
    // and truncated (1 unit).
    static const Allowance atan2_series{1, 2, 3.1, 0}, atan2_vector{1, 0, 14.2, 0};
    static const Allowance atan2_recip_series{1, 0, 17.9, 0}, atan2_recip_vector{1, 0, 19, 0};
    // Inverse sine: x^2 rounded and 1 - x^2 truncated put w = 1 - x^2 off by up to 1.5E-58
    // (sens_scale 1.5 on d asin / d w); the root truncated and the quotient rounded move the
    // arctangent's argument by 1.5E-57 relative, which reaches the result at most in full
    // (rel 1.5, or 5E-58 absolute); then the arctangent's own error.  acos = pi/2 - asin
    // adds the 58-digit pi/2, up to one unit of the arcsine and the complement's truncation.
    // For acsc and asec u = 1/x is rounded first, which moves w by up to 2E-57 u^2 more
    // (sens_scale 21.5).
    static const Allowance asin_series{0.5, 3.5, 0, 1.5}, asin_vector{1, 1.5, 1.1, 1.5};
    static const Allowance asin_recip{1, 1.5, 6, 1.5};
    static const Allowance acos_series{1, 0, 10, 1.5}, acos_vector{1, 0, 21, 1.5};
    static const Allowance acos_recip{1, 0, 26, 1.5};
    static const Allowance acsc_series{0.5, 3.5, 0, 21.5}, acsc_vector{1, 1.5, 1.1, 21.5};
    static const Allowance acsc_recip{1, 1.5, 6, 21.5};
    static const Allowance asec_series{1, 0, 10, 21.5}, asec_vector{1, 0, 21, 21.5};
    static const Allowance asec_recip{1, 0, 26, 21.5};
    // Hypotenuse: two rounded squares, a truncated sum and a truncated root (rel 2).
    static const Allowance hypot{0.5, 2, 0, 0};

    static const std::map<std::string, Allowance> table = [] {
        std::map<std::string, Allowance> t;
        t["tan direct"] = tan_series;
        for (const char* b : {"tan2", "tan3", "tan4", "tan5", "tan6", "tan7", "cot2", "cot3", "cot4", "cot5", "cot6"}) {
            t[std::string("tan ") + b] = tan_series;
            t[std::string("cot ") + b] = cot_series;
            t[std::string("abs_sin ") + b] = abs_series;
        }
        t["cot direct"] = cot_series;
        t["abs_sin direct"] = abs_series;
        t["tan rotation"] = tan_rotation;
        t["cot rotation"] = cot_rotation;
        t["abs_sin rotation"] = abs_rotation;
        for (const char* f : {"sin", "cos", "csc", "sec"}) {
            const bool reciprocal = f[0] == 'c' && f[1] == 's' ? true : std::string(f) == "sec";
            t[std::string(f) + " direct"] = reciprocal ? csc_series : sin_series;
            for (const char* b : {"sin2", "sin3", "sin4", "sin5", "sin6"})
                t[std::string(f) + " " + b] = reciprocal ? csc_series : sin_series;
            for (const char* b : {"cos2", "cos3", "cos4", "cos5", "cos6"})
                t[std::string(f) + " " + b] = reciprocal ? csc_series : cos_series;
            t[std::string(f) + " rotation"] = reciprocal ? csc_rotation : sin_rotation;
        }
        t["atan direct"] = atan_direct;
        t["atan pole"] = atan_direct;
        t["atan series"] = atan_series;
        t["atan vector"] = atan_vector;
        t["atan recip_series"] = atan_recip_series;
        t["atan recip_vector"] = atan_recip_vector;
        t["acot series"] = acot_series;
        t["acot vector"] = acot_vector;
        t["acot recip_series"] = acot_recip_series;
        t["acot recip_vector"] = acot_recip_vector;
        t["atan2 series"] = atan2_series;
        t["atan2 vector"] = atan2_vector;
        t["atan2 recip_series"] = atan2_recip_series;
        t["atan2 recip_vector"] = atan2_recip_vector;
        const struct {
            const char* name;
            const Allowance &series, &vector, &recip;
        } inverse[] = {{"asin", asin_series, asin_vector, asin_recip},
                       {"acos", acos_series, acos_vector, acos_recip},
                       {"acsc", acsc_series, acsc_vector, acsc_recip},
                       {"asec", asec_series, asec_vector, asec_recip}};
        for (const auto& f : inverse) {
            const std::string n = f.name;
            t[n + " direct"] = f.series;
            t[n + " series"] = f.series;
            t[n + " vector"] = f.vector;
            t[n + " recip_series"] = f.recip;
            t[n + " recip_vector"] = f.recip;
        }
        t["hypot hypot"] = hypot;
        return t;
    }();
    return table;
}

using Unary = void (*)(const BcdNumber*, BcdNumber*);
using Binary = void (*)(const BcdNumber*, const BcdNumber*, BcdNumber*);

const std::map<std::string, Unary> unary_functions = {
    {"tan", bcd_tan},   {"cot", bcd_cot},   {"sin", bcd_sin},   {"cos", bcd_cos},
    {"csc", bcd_csc},   {"sec", bcd_sec},   {"abs_sin", bcd_abs_sin},
    {"atan", bcd_atan}, {"acot", bcd_acot}, {"asin", bcd_asin}, {"acos", bcd_acos},
    {"acsc", bcd_acsc}, {"asec", bcd_asec}};
const std::map<std::string, Binary> binary_functions = {{"atan2", bcd_atan2}, {"hypot", bcd_hypot}};

struct Worst {
    double error = 0;
    double ratio = 0;       // largest error / bound
    double full = 0;        // largest error where the cut series leaves less than one unit
    std::string full_where;
    std::string where;
    int cases = 0;
};

TEST(CircularAccuracy, WithinTheBoundOfEachBand) {
    const std::string path = BCDMATH_SOURCE_DIR "/tests/functions/circular/reference_values.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot open " << path;
    std::map<std::string, Worst> by_function, by_band;
    std::string line;
    int number = 0, cases = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        const std::string where = "reference_values.txt:" + std::to_string(number) + ": " + line.substr(0, 120);
        ASSERT_GE(w.size(), 7u) << where;
        const std::string& function = w[0];
        const std::string key = function + " " + w[1];
        const auto arrow = std::find(w.begin(), w.end(), "->");
        ASSERT_TRUE(arrow != w.end() && arrow + 4 == w.end()) << where;
        const std::vector<std::string> args(w.begin() + 2, arrow);
        const Exact reference = parse_exact(arrow[1]);
        const double sens = std::stod(arrow[2]);
        const double series = std::stod(arrow[3]);

        BcdNumber result;
        if (auto u = unary_functions.find(function); u != unary_functions.end()) {
            ASSERT_EQ(args.size(), 1u) << where;
            const BcdNumber x = num(args[0]);
            u->second(&x, &result);
        } else if (auto b = binary_functions.find(function); b != binary_functions.end()) {
            ASSERT_EQ(args.size(), 2u) << where;
            const BcdNumber x = num(args[0]), y = num(args[1]);
            b->second(&x, &y, &result);
        } else {
            FAIL() << where << ": unknown function";
        }
        ++cases;
        EXPECT_TRUE(valid_record(result)) << where << ": " << show(result);
        EXPECT_EQ(result.flags & (BCD_FLAG_OVERFLOW | BCD_FLAG_ERROR), 0) << where << ": " << show(result);
        if (reference.digits.empty()) {
            EXPECT_EQ(result.mantissa[0], 0) << where << ": expected zero, got " << show(result);
            continue;
        }
        const auto allowance = allowances().find(key);
        ASSERT_TRUE(allowance != allowances().end()) << where << ": no bound for band " << key;
        const Allowance& a = allowance->second;
        const double mantissa = std::stod(reference.digits.substr(0, 1) + "." + reference.digits.substr(1, 15));
        const double bound = a.units + a.rel * mantissa + a.abs58 * std::pow(10.0, -58.0 - static_cast<double>(reference.exponent - 57)) +
                             a.sens_scale * sens + 1.1 * series;
        const double error = error_units(from_number(result), reference);
        EXPECT_LE(error, bound) << where << "\n  got " << show(result) << "\n  error " << error << " units, bound " << bound;
        // Where the cut series dominates, the error must show its first omitted term: a
        // series run with more terms than its band gives would pass the bound unseen.
        const double others = bound - 1.1 * series;
        if (series > 10 * others) {
            EXPECT_GE(error, 0.9 * series - others) << where << "\n  got " << show(result) << ": error " << error
                                                    << " units, below the omitted term " << series;
        }
        const std::string at = args[0] + (args.size() > 1 ? " " + args[1] : "");
        for (auto* worst : {&by_function[function], &by_band[key]}) {
            ++worst->cases;
            worst->ratio = std::max(worst->ratio, error / bound);
            if (series < 1 && error > worst->full) {
                worst->full = error;
                worst->full_where = at;
            }
            if (error > worst->error) {
                worst->error = error;
                worst->where = at;
            }
        }
    }
    EXPECT_GT(cases, 300);
    std::printf("worst error per function, in units of the 58th digit of the result (all cases; cases whose\n"
                "series term is below one unit):\n");
    for (const auto& [name, worst] : by_function)
        std::printf("  %-8s %4d cases  %10.3g at %s\n  %-8s             %10.3g at %s\n", name.c_str(), worst.cases,
                    worst.error, worst.where.c_str(), "", worst.full, worst.full_where.c_str());
    std::printf("worst error per band:\n");
    for (const auto& [name, worst] : by_band)
        std::printf("  %-22s %4d cases  %10.3g  (at most %.2f of the bound)  at %s\n", name.c_str(), worst.cases,
                    worst.error, worst.ratio, worst.where.c_str());
}

}  // namespace
