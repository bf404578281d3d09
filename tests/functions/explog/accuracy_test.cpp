// accuracy_test.cpp -- every function against the 70-digit reference values of
// tools/reference_explog.py, within the error bound of its method and path.
//
// Errors are counted in units of the 58th significant digit of the true value, u(v).  A bound
// is an allowance in such units plus a relative part (times |v|) plus an absolute part, each
// derived from the steps of the function:
//   - ln: 15 units and 1.2E-57 absolutely (the table path's sum truncated after 58 digits,
//     the rounded ln 10 constant); on the series path also 1.5 x the first omitted term
//     2 |w|^35 / 35, which grows toward a mantissa of 1.1 (about 1E-47 there);
//   - exp: the quotient q = |x| / ln 10 is rounded (or truncated) to 58 digits, so when
//     n = int(q) has d digits r = frac(q) ln 10 is off by up to 2.31E-58 x 10^d; the ln 10
//     constant is 3.3E-58 below ln 10, which n ln 10 multiplies by n; 4E-57 more for r's
//     product, the table product, the rounding and the final division;
//   - the powers and the hyperbolic functions propagate these through their formulas;
//   - the inverse hyperbolic functions add the relative error of their logarithm's argument as
//     an absolute error;
//   - lgamma: the logarithm's error times x - 1/2 on the series path, and the same for the
//     moved-up argument, the product's logarithm and the reflection;
//   - in the accuracy zones, where those formulas cancel and series replace them (small |x| for
//     sinh, tanh, csch, coth, asinh, atanh, large |x| for acsch and acoth, acosh and asech near 1,
//     lgamma near 1 and 2), 10 units.
// The tests print the worst error of each function (and of each path of ln) in units of u(v).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/engine_internal.h"
#include "functions/explog/explog.h"
#include "tests/functions/explog/reference.h"
#include "tests/support/number_text.h"

namespace {

using Unary = void (*)(const BcdNumber*, BcdNumber*);

const std::map<std::string, Unary>& unary_functions() {
    static const std::map<std::string, Unary> f = {
        {"ln", bcd_ln},       {"exp", bcd_exp},     {"log10", bcd_log10}, {"pow10", bcd_pow10},
        {"sinh", bcd_sinh},   {"cosh", bcd_cosh},   {"tanh", bcd_tanh},   {"coth", bcd_coth},
        {"csch", bcd_csch},   {"sech", bcd_sech},   {"asinh", bcd_asinh}, {"acosh", bcd_acosh},
        {"atanh", bcd_atanh}, {"acoth", bcd_acoth}, {"asech", bcd_asech}, {"acsch", bcd_acsch},
        {"lgamma", bcd_lgamma},
    };
    return f;
}

// The allowance for one case: units of u(v), a relative part and an absolute part.
struct Bound {
    long double units = 0;
    long double relative = 0;
    long double absolute = 0;
};

constexpr long double kLn10 = 2.302585092994045684017991454684364208L;
constexpr long double kUnit = 1e-57L;        // one unit of the 58th digit of a number in [1, 10)
constexpr long double kLnRelative = 16e-57L;  // 15 units of ln's result, as a relative error

long double value_of(const std::string& literal) { return std::strtold(literal.c_str(), nullptr); }

// First omitted term of the logarithm's series, 2 |w|^35 / 35, for an argument of mantissa m
// (the series paths: u = m for m < 1.1, u = m / 10 for m >= 9.9); zero on the table path.
long double ln_cut_of_mantissa(long double m, int lead) {
    long double u = m;
    if (lead >= 99)
        u /= 10;
    else if (lead >= 11)
        return 0;
    const long double w = std::fabs((1 - u) / (1 + u));
    return 2 * std::pow(w, 35.0L) / 35;
}

// The same for an exact argument.
long double ln_cut(const std::string& literal) {
    const DecimalText x = parse_decimal(literal);
    const int lead = (x.digits[0] - '0') * 10 + (x.digits.size() > 1 ? x.digits[1] - '0' : 0);
    return ln_cut_of_mantissa(x.leading(), lead);
}

// The same for an intermediate value y > 0 known approximately.
long double ln_cut(long double y) {
    long double m = y / std::pow(10.0L, std::floor(std::log10(y)));
    if (m >= 10) m /= 10;
    if (m < 1) m *= 10;
    return ln_cut_of_mantissa(m, static_cast<int>(m * 10));
}

// The absolute error of ln y: 15 units of its result, the truncation of the table path's sum
// after 58 digits with the rounding of the ln 10 constant (together below 1.2E-57), and the
// series' cut.
long double ln_absolute(long double y) {
    return 1.2L * kUnit + kLnRelative * std::fabs(std::log(y)) + 1.5L * ln_cut(y);
}

// The relative error of e^t: the quotient |t| / ln 10 rounded or truncated to 58 digits when
// n = int(|t| / ln 10) has d digits (up to 2.31E-58 x 10^d through r), n times the rounding of
// the ln 10 constant (3.3E-58), and 4E-57 for r's product, the table product, the final
// rounding and the division of a negative argument.
long double exp_relative(long double t) {
    const long double n = std::floor(std::fabs(t) / kLn10);
    const long double d = n < 1 ? 0 : std::floor(std::log10(n)) + 1;
    return 2.31e-58L * std::pow(10.0L, d) + 3.3e-58L * n + 4 * kUnit;
}

long double coth_abs(long double x) { return 1 / std::tanh(std::fabs(x)); }

// acosh(y) = r evaluated as ln(y + sqrt(y y - 1)) from an argument with relative error
// `argument_error`: the rounding of y y, the truncations of the difference, the root and the
// sum, then the logarithm of the sum e^r.
long double acosh_absolute(long double r, long double argument_error) {
    const long double y = std::cosh(r), s = std::sinh(r), e = std::exp(r);
    const long double root = (0.5L * kUnit * y * y + kUnit * s * s) / (2 * s) + kUnit * s;
    return (root + kUnit * e) / e + argument_error * y / s + ln_absolute(e);
}

// The absolute bound of lgamma for x > 0: on the series path the logarithm's error times
// x - 1/2 and the roundings of the main part; below 30 also the moved-up argument's and the
// logarithm of the product x (x + 1) ... (x + k - 1).
long double lgamma_positive_absolute(long double x) {
    long double top = x;
    long double product = 1;
    while (top < 30) product *= top, top += 1;
    long double bound = 1.1L * top * ln_absolute(top) + 4 * kUnit * top * std::log(top);
    if (x < 30) bound += ln_absolute(product) + 2 * kUnit * std::fabs(std::log(product));
    return bound;
}

Bound bound_for(const ReferenceCase& c) {
    const std::string& f = c.function;
    if (c.arguments.size() == 1 && in_accuracy_zone(f, parse_decimal(c.arguments[0]))) return {10, 0, 0};
    const long double x = value_of(c.arguments[0]);
    const long double v = c.value.is_zero() ? 0 : (c.value.negative ? -1 : 1) * c.value.leading() *
                                                      std::pow(10.0L, c.value.exponent);
    const long double r = std::fabs(v);
    if (f == "ln") return {15, 0, 1.2L * kUnit + 1.5L * ln_cut(c.arguments[0])};
    if (f == "log10") return {2, kLnRelative, (1.2L * kUnit + 1.5L * ln_cut(c.arguments[0])) / kLn10};
    if (f == "exp") return {2, exp_relative(x), 0};
    if (f == "pow10") return {2, exp_relative(x * kLn10) + std::fabs(x * kLn10) * kUnit, 0};
    if (f == "pow") {
        const long double y = value_of(c.arguments[1]);
        const long double ln_x = std::log(std::fabs(x));
        const long double t_error =
            std::fabs(y) * (kLnRelative * std::fabs(ln_x) + 1.2L * kUnit + 1.5L * ln_cut(std::fabs(x))) +
            kUnit * std::fabs(y * ln_x);
        return {2, exp_relative(y * ln_x) + t_error, 0};
    }
    const long double e = exp_relative(x);
    if (f == "sinh") return {3, e * coth_abs(x) + 2 * kUnit, 0};
    if (f == "cosh") return {3, e + 2 * kUnit, 0};
    if (f == "tanh") return {3, e * (coth_abs(x) + 1) + 2 * kUnit, 0};
    if (f == "coth") return {3, e * (coth_abs(x) + 1) + 3 * kUnit, 0};
    if (f == "csch") return {3, e * coth_abs(x) + 3 * kUnit, 0};
    if (f == "sech") return {3, e + 3 * kUnit, 0};
    // The inverse functions: ln of y = e^|v| (e^2|v| for atanh and acoth), whose own relative
    // error becomes an absolute one.
    if (f == "asinh") return {1, 0, 5 * kUnit + ln_absolute(std::exp(r))};
    if (f == "acsch") return {1, 0, 6 * kUnit + ln_absolute(std::exp(r))};
    if (f == "acosh") return {1, 0, acosh_absolute(r, 0)};
    if (f == "asech") return {1, 0, acosh_absolute(r, kUnit)};
    if (f == "atanh" || f == "acoth") {
        // The sum or difference of magnitude 1 + |x| is truncated (relative 1E-57), the other
        // one as well when |x| < 0.1, the quotient is rounded.
        return {2, 0, 0.5L * (3 * kUnit + ln_absolute(std::exp(2 * r)))};
    }
    if (f == "lgamma") {
        if (x > 0) return {2, 0, lgamma_positive_absolute(x)};
        // ln(pi / sin(pi g)) - ln Gamma(1 - x), the sine within 1E-56 relative.
        const long double pi = 3.14159265358979323846264338327950288L;
        const long double g = std::fabs(x) - std::floor(std::fabs(x));
        const long double q = pi / std::sin(pi * std::fmin(g, 1 - g));
        return {2, 0, lgamma_positive_absolute(1 - x) + ln_absolute(q) + 1e-56L};
    }
    ADD_FAILURE() << "no bound for " << f;
    return {};
}

// The path the logarithm takes for an exact argument: 0 table, 1 series with m < 1.1, 2 series
// with m >= 9.9.
int ln_path(const std::string& literal) {
    const DecimalText x = parse_decimal(literal);
    const int lead = (x.digits[0] - '0') * 10 + (x.digits.size() > 1 ? x.digits[1] - '0' : 0);
    return lead >= 99 ? 2 : lead < 11 ? 1 : 0;
}

// The error of `result` against the case's value in units of u(v), and the allowance.
struct Measured {
    long double error = 0;
    long double allowed = 0;
};

Measured measure(const ReferenceCase& c, const BcdNumber& result) {
    const Bound b = bound_for(c);
    const DecimalText got = decimal_of(result);
    Measured m;
    if (c.value.is_zero()) {  // an exact zero: the absolute error in units of 1E-57
        m.error = difference_in_units(got, c.value, -57);
        m.allowed = b.units + b.absolute / kUnit;
        return m;
    }
    const int unit_exponent = c.value.exponent - 57;
    m.error = difference_in_units(got, c.value, unit_exponent);
    m.allowed = b.units + b.relative * c.value.leading() * 1e57L;
    if (b.absolute > 0)  // absolute / 10^unit_exponent, kept within the range of a long double
        m.allowed += std::pow(10.0L, std::fmin(std::log10(b.absolute) - unit_exponent, 4000.0L));
    return m;
}

BcdNumber evaluate(const ReferenceCase& c) {
    BcdNumber out{};
    const BcdNumber x = num(c.arguments[0]);
    if (c.function == "pow") {
        const BcdNumber y = num(c.arguments[1]);
        bcd_pow(&x, &y, &out);
    } else {
        unary_functions().at(c.function)(&x, &out);
    }
    return out;
}

// The logarithm's error by path: the table path, the series below a mantissa of 1.05, the
// series from 1.05 to 1.1 (where the cut after 17 terms grows) and the series above 9.9.
TEST(ExplogAccuracy, LogarithmByPath) {
    const char* names[5] = {"table path, |ln x| >= 1", "table path, |ln x| < 1",
                            "series, m < 1.05", "series, 1.05 <= m < 1.1", "series, m >= 9.9"};
    long double worst[5] = {0, 0, 0, 0, 0};
    for (const ReferenceCase& c : reference_cases()) {
        if (c.function != "ln") continue;
        const int path = ln_path(c.arguments[0]);
        const bool small = c.value.exponent < 0;
        const int group = path == 0   ? (small ? 1 : 0)
                          : path == 2 ? 4
                          : parse_decimal(c.arguments[0]).leading() < 1.05L ? 2 : 3;
        const BcdNumber result = evaluate(c);
        const Measured m = measure(c, result);
        worst[group] = std::fmax(worst[group], m.error);
        if (group == 0 || group == 2 || group == 4) {
            EXPECT_LE(m.error, 15) << c.arguments[0] << ": " << show(result);
        }
    }
    std::printf("ln, worst error in units of the 58th digit:\n");
    for (int g = 0; g < 5; ++g) std::printf("  %-24s %11.4Lg\n", names[g], worst[g]);
}

// The pseudo-division and the pseudo-multiplication clear only the work-buffer bytes they read
// and keep the leading zeros of their shifted copies row by row: with every work byte 99
// beforehand (digits a stray read would add), the exponentials and logarithms still meet their
// references.
TEST(ExplogAccuracy, ExpAndLnReadNoWorkByteLeftFromBefore) {
    int checked = 0;
    for (const ReferenceCase& c : reference_cases()) {
        if (c.function != "exp" && c.function != "ln") continue;
        std::memset(engine_state.work, 0x99, sizeof engine_state.work);
        const BcdNumber result = evaluate(c);
        const Measured m = measure(c, result);
        EXPECT_LE(m.error, m.allowed) << c.function << " " << c.arguments[0] << " = " << show(result);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(ExplogAccuracy, EveryReferenceValueWithinItsBound) {
    std::map<std::string, std::pair<long double, std::string>> worst;
    std::map<std::string, long double> worst_plain;  // among cases allowed 100 units or fewer
    std::map<std::string, long double> worst_share;  // the largest error / allowance
    std::map<std::string, int> counts;
    for (const ReferenceCase& c : reference_cases()) {
        if (c.function == "ln_step" || c.function == "stirling") continue;
        const BcdNumber result = evaluate(c);
        ASSERT_TRUE(valid_record(result)) << c.function << " " << c.arguments[0] << ": " << show(result);
        const Measured m = measure(c, result);
        std::string where = c.function;
        for (const auto& a : c.arguments) where += " " + a;
        EXPECT_LE(m.error, m.allowed) << "line " << c.line << ": " << where << " = " << show(result)
                                      << ", error " << static_cast<double>(m.error)
                                      << " units of the 58th digit";
        ++counts[c.function];
        auto& w = worst[c.function];
        if (m.error >= w.first) w = {m.error, where};
        if (m.allowed <= 100) worst_plain[c.function] = std::fmax(worst_plain[c.function], m.error);
        worst_share[c.function] = std::fmax(worst_share[c.function], m.error / m.allowed);
    }
    EXPECT_EQ(counts.size(), 18u);
    std::printf("worst error per function in units of the 58th digit of the true value: over all\n"
                "cases, over the cases allowed at most 100 units, and as a share of the allowance\n");
    for (const auto& [name, w] : worst)
        std::printf("  %-7s %4d cases  %11.4Lg  %8.3Lg  %6.3Lf  worst at %s\n", name.c_str(),
                    counts[name], w.first, worst_plain[name], worst_share[name], w.second.c_str());
}

}  // namespace
