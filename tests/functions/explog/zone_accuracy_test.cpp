// zone_accuracy_test.cpp -- the accuracy zones: where the hyperbolic and inverse formulas, acot's
// pi/2 - atan x and lgamma's shifted series cancel, every result lies within a few units of the
// 58th digit of the true value (tools/reference_zones.py, the committed zone file).
//
// The series that replace the formulas are within about 2 units; a formula's result is still
// kept where it lies within 5 units of the series' value, so a result there is within about 7.
// The test asks for 10.  Outside the zones the formulas keep their accuracy, which the accuracy
// test of the reference values holds them to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "functions/circular/circular.h"
#include "functions/explog/explog.h"
#include "tests/functions/explog/reference.h"
#include "tests/support/number_text.h"

namespace {

using Unary = void (*)(const BcdNumber*, BcdNumber*);

const std::map<std::string, Unary>& zone_functions() {
    static const std::map<std::string, Unary> f = {
        {"sinh", bcd_sinh},   {"tanh", bcd_tanh},   {"csch", bcd_csch},   {"coth", bcd_coth},
        {"asinh", bcd_asinh}, {"atanh", bcd_atanh}, {"acsch", bcd_acsch}, {"acoth", bcd_acoth},
        {"acot", bcd_acot},   {"acosh", bcd_acosh}, {"asech", bcd_asech}, {"lgamma", bcd_lgamma},
    };
    return f;
}

constexpr long double kZoneBound = 10;  // units of the 58th digit of the true value

TEST(ZoneAccuracy, EveryResultInTheZonesWithinTenUnits) {
    std::map<std::string, long double> worst;
    std::map<std::string, int> counts;
    for (const ZoneCase& c : read_zone_cases(zone_references_path())) {
        if (!in_accuracy_zone(c.function, parse_decimal(c.argument))) continue;
        const BcdNumber x = num(c.argument);
        BcdNumber out;
        zone_functions().at(c.function)(&x, &out);
        ASSERT_TRUE(valid_record(out)) << c.function << " " << c.argument << ": " << show(out);
        const int unit = c.value.is_zero() ? -57 : c.value.exponent - 57;
        const long double error = difference_in_units(decimal_of(out), c.value, unit);
        EXPECT_LE(error, kZoneBound) << "line " << c.line << ": " << c.function << " " << c.argument << " = "
                                     << show(out) << ", error " << static_cast<double>(error) << " units";
        worst[c.function] = std::max(worst[c.function], error);
        ++counts[c.function];
    }
    EXPECT_EQ(counts.size(), zone_functions().size());
    std::printf("worst error in the zones, units of the 58th digit of the true value:\n");
    for (const auto& [name, w] : worst) std::printf("  %-7s %4d cases  %7.3Lg\n", name.c_str(), counts[name], w);
}

}  // namespace
