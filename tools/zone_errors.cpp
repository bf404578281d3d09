// zone_errors.cpp -- by hand: the error of the exponential family's results in the places where
// their formulas cancel, against the true values of tools/reference_zones.py.
//
//   zone_errors [FILE] [--set NAME] [--list] [--bins K] [--threshold T]...
//
// FILE is a zone file (default: the committed tests/functions/explog/zone_references.txt; a
// bigger one comes from tools/reference_zones.py --count N --output FILE).  For every set of
// the file (or the sets whose name starts with NAME) it prints, in units of the 58th
// significant digit of the true value (|result - true| / 10^(e - 57), e the true value's
// decimal exponent):
//   - the worst error and its argument, and the percentiles 50, 90, 99 and 100;
//   - a histogram of the errors;
//   - per decade of the offset's magnitude (x itself, or the distance from 1 or 2; split into K
//     equal steps of log10 with --bins K): the count, the worst and the median error, and how
//     many exceed 2 and 10 units;
//   - for each threshold (default 2 and 10 units): the smallest and the largest |offset|
//     whose error exceeds it, which is where a zone's bound can go.
// An exact zero true value (lgamma at 1 and 2) is measured in units of 1E-57 and listed apart.
// --list prints every case as "set offset error" instead.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "functions/circular/circular.h"
#include "functions/explog/explog.h"
#include "tests/functions/explog/reference.h"
#include "tests/support/number_text.h"

namespace {

using Unary = void (*)(const BcdNumber*, BcdNumber*);

const std::map<std::string, Unary>& functions() {
    static const std::map<std::string, Unary> f = {
        {"sinh", bcd_sinh},   {"tanh", bcd_tanh},   {"csch", bcd_csch},   {"coth", bcd_coth},
        {"asinh", bcd_asinh}, {"atanh", bcd_atanh}, {"acsch", bcd_acsch}, {"acoth", bcd_acoth},
        {"acot", bcd_acot},   {"acosh", bcd_acosh}, {"asech", bcd_asech}, {"lgamma", bcd_lgamma},
        {"cosh", bcd_cosh},   {"sech", bcd_sech},   {"ln", bcd_ln},       {"exp", bcd_exp},
        {"atan", bcd_atan},
    };
    return f;
}

struct Measured {
    const ZoneCase* c;
    long double error;  // units of the 58th digit of the true value (of 1E-57 for a zero)
};

// |result - true| in units of the 58th significant digit of the true value.
long double error_of(const ZoneCase& c, const BcdNumber& result) {
    const DecimalText got = decimal_of(result);
    const int unit = c.value.is_zero() ? -57 : c.value.exponent - 57;
    return difference_in_units(got, c.value, unit);
}

// log10 |offset| (the offset is never zero for a case that is summarised by decade).
long double magnitude(const DecimalText& d) {
    return d.exponent + std::log10(d.leading());
}

std::string text_of(const DecimalText& d) {
    if (d.is_zero()) return "0";
    std::string s = d.negative ? "-" : "";
    s += d.digits.substr(0, 1);
    if (d.digits.size() > 1) s += "." + d.digits.substr(1, std::min<std::size_t>(d.digits.size() - 1, 11));
    return s + "E" + std::to_string(d.exponent);
}

// 10^(b / bins) as text ("1E-9999", "3.16E-2"), also outside the range of a long double.
std::string power_of_ten(int b, int bins) {
    const int e = static_cast<int>(std::floor(static_cast<double>(b) / bins));
    const double m = std::pow(10.0, static_cast<double>(b) / bins - e);
    char text[32];
    std::snprintf(text, sizeof text, "%.3gE%d", m, e);
    return text;
}

// Correct significant digits for an error of e units: 58 - log10(e), at most 58.
double digits_for(long double e) {
    if (e <= 1) return 58;
    if (!std::isfinite(static_cast<double>(e))) return 0;
    return std::max(0.0, 58 - static_cast<double>(std::log10(e)));
}

// The p-th percentile of an ascending list (the smallest value with p% of the list at or below it).
long double percentile(const std::vector<long double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const double rank = std::ceil(p / 100 * static_cast<double>(sorted.size()));
    const std::size_t i = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(i, sorted.size() - 1)];
}

void summarise(const std::string& set, const std::vector<Measured>& cases, int bins,
               const std::vector<long double>& thresholds) {
    std::vector<Measured> zeros, rest;
    for (const Measured& m : cases) (m.c->value.is_zero() ? zeros : rest).push_back(m);
    std::printf("== %s: %zu arguments\n", set.c_str(), cases.size());
    for (const Measured& m : zeros)
        std::printf("   exact zero: %s %s gives an error of %.4Lg x 1E-57\n", m.c->function.c_str(),
                    m.c->argument.c_str(), m.error);
    if (rest.empty()) return;

    std::vector<long double> errors;
    for (const Measured& m : rest) errors.push_back(m.error);
    std::sort(errors.begin(), errors.end());
    const Measured worst = *std::max_element(rest.begin(), rest.end(), [](auto& a, auto& b) {
        return a.error < b.error;
    });
    std::printf("   worst %.4Lg units (%.1f correct digits) at %s %s\n", worst.error,
                digits_for(worst.error), worst.c->function.c_str(), worst.c->argument.c_str());
    std::printf("   percentiles: 50%% %.3Lg, 90%% %.3Lg, 99%% %.3Lg, 100%% %.3Lg\n",
                percentile(errors, 50), percentile(errors, 90), percentile(errors, 99),
                percentile(errors, 100));

    const long double edges[] = {1, 2, 5, 10, 100, 1e4L, 1e10L, 1e30L, 1e58L};
    const char* labels[] = {"<=1", "1-2", "2-5", "5-10", "10-100", "1e2-1e4", "1e4-1e10",
                            "1e10-1e30", "1e30-1e58", ">1e58"};
    int counts[10] = {0};
    for (long double e : errors) {
        int b = 0;
        while (b < 9 && e > edges[b]) ++b;
        ++counts[b];
    }
    std::printf("   histogram:");
    for (int b = 0; b < 10; ++b)
        if (counts[b]) std::printf(" %s: %d", labels[b], counts[b]);
    std::printf("\n");

    std::map<int, std::vector<long double>> by_bin;  // bin b: log10 |offset| in [b, b + 1) / bins
    for (const Measured& m : rest)
        if (!m.c->offset.is_zero())
            by_bin[static_cast<int>(std::floor(magnitude(m.c->offset) * bins))].push_back(m.error);
    std::printf("   |offset| from     to         n        worst  digits       median   >2  >10\n");
    for (auto& [bin, list] : by_bin) {
        std::sort(list.begin(), list.end());
        const auto over = [&](long double t) {
            return std::count_if(list.begin(), list.end(), [t](long double e) { return e > t; });
        };
        std::printf("   %-10s %-10s %4zu %12.4Lg %7.1f %12.4Lg %4ld %4ld\n",
                    power_of_ten(bin, bins).c_str(), power_of_ten(bin + 1, bins).c_str(), list.size(),
                    list.back(), digits_for(list.back()), percentile(list, 50),
                    static_cast<long>(over(2)), static_cast<long>(over(10)));
    }

    for (long double t : thresholds) {
        const Measured* low = nullptr;
        const Measured* high = nullptr;
        for (const Measured& m : rest) {
            if (m.error <= t || m.c->offset.is_zero()) continue;
            const long double g = magnitude(m.c->offset);
            if (!low || g < magnitude(low->c->offset)) low = &m;
            if (!high || g > magnitude(high->c->offset)) high = &m;
        }
        if (!low) {
            std::printf("   no error above %.3Lg units\n", t);
            continue;
        }
        std::printf("   error > %.3Lg units for |offset| from %s (%.3Lg units) to %s (%.3Lg units)\n", t,
                    text_of(low->c->offset).c_str(), low->error, text_of(high->c->offset).c_str(),
                    high->error);
    }
}

int usage() {
    std::fprintf(stderr,
                 "usage: zone_errors [FILE] [--set NAME] [--list] [--bins K] [--threshold T]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = zone_references_path();
    std::string only;
    bool list = false;
    int bins = 1;
    std::vector<long double> thresholds;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--set" && i + 1 < argc) {
            only = argv[++i];
        } else if (a == "--bins" && i + 1 < argc) {
            bins = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--list") {
            list = true;
        } else if (a == "--threshold" && i + 1 < argc) {
            thresholds.push_back(std::strtold(argv[++i], nullptr));
        } else if (!a.empty() && a[0] != '-') {
            path = a;
        } else {
            return usage();
        }
    }
    if (thresholds.empty()) thresholds = {2, 10};

    std::vector<ZoneCase> cases;
    try {
        cases = read_zone_cases(path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zone_errors: %s\n", e.what());
        return 1;
    }
    std::vector<std::string> order;
    std::map<std::string, std::vector<Measured>> sets;
    for (const ZoneCase& c : cases) {
        if (c.set.compare(0, only.size(), only) != 0) continue;
        const auto f = functions().find(c.function);
        if (f == functions().end()) {
            std::fprintf(stderr, "zone_errors: %s:%d: unknown function %s\n", path.c_str(), c.line,
                         c.function.c_str());
            return 1;
        }
        const BcdNumber x = num(c.argument);
        BcdNumber out;
        f->second(&x, &out);
        const long double e = error_of(c, out);
        if (list) {
            std::printf("%s %s %s %.6Lg\n", c.set.c_str(), c.argument.c_str(), text_of(c.offset).c_str(), e);
            continue;
        }
        if (!sets.count(c.set)) order.push_back(c.set);
        sets[c.set].push_back({&c, e});
    }
    if (list) return 0;
    std::printf("errors in units of the 58th significant digit of the true value (%s)\n", path.c_str());
    for (const std::string& s : order) summarise(s, sets[s], bins, thresholds);
    return 0;
}
