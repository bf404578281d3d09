// refine_bench.cpp -- the refinement to N digits with discs (rootfinder/refine/refine.h) after
// the 58-digit solve of the library call (find_roots, the simultaneous solver), side by side
// with that solve, on the polynomials the
// refinement is measured on: random integer coefficients in -100..100 (orders 20, 50, 100,
// 200, 1000, a fixed seed), x^n - 1 (n = 20, 100, 500), Wilkinson's 20 and 40, Chebyshev's
// T20 and T50, (x^2 + 1)^5, Mignotte's x^20 - 2 (10x - 1)^2, (x - 1)^10 + 10^-40,
// x^3 - 10^300 and (x - 10^-30)(x - 1)(x - 10^30) with its 61-digit coefficient.  Every
// coefficient is exact for the refinement and rounded to 58 digits for the solver.
//   refine/solve/NAME        find_roots alone (58 digits, no accuracy)
//   refine/digits58/NAME     the refinement to 58 digits with discs from the solver's roots
//   refine/digits200/NAME    the same to 200 digits (orders up to 100)
// Counters of the refinements: guaranteed (1 when every root is), precision (the largest
// working precision reached, digits), passes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "rootfinder/refine/refine.h"
#include "rootfinder/roots/roots.h"

namespace {

using Coefficients = std::vector<BigDecimal>;

BigContext& exact() {
    thread_local BigContext ctx(BigContext::max_precision);
    return ctx;
}

Coefficients from_roots(const std::vector<BigDecimal>& roots) {
    Coefficients p = {BigDecimal(1)};
    for (const BigDecimal& r : roots) {
        Coefficients next(p.size() + 1);
        for (std::size_t i = 0; i < p.size(); ++i) {
            next[i] = add(next[i], p[i], exact());
            next[i + 1] = subtract(next[i + 1], multiply(p[i], r, exact()), exact());
        }
        p = next;
    }
    return p;
}

Coefficients random_integer(int n) {
    std::mt19937_64 random(31000 + n);
    Coefficients p;
    for (int k = 0; k <= n; ++k) p.emplace_back(static_cast<int>(random() % 201) - 100);
    if (p.front().is_zero()) p.front() = BigDecimal(1);
    if (p.back().is_zero()) p.back() = BigDecimal(1);
    return p;
}

Coefficients unity(int n) {
    Coefficients p(n + 1);
    p.front() = BigDecimal(1);
    p.back() = BigDecimal(-1);
    return p;
}

Coefficients wilkinson(int n) {
    std::vector<BigDecimal> roots;
    for (int k = 1; k <= n; ++k) roots.emplace_back(k);
    return from_roots(roots);
}

Coefficients chebyshev(int n) {
    Coefficients t0 = {BigDecimal(1)}, t1 = {BigDecimal(1), BigDecimal()};
    for (int k = 2; k <= n; ++k) {
        Coefficients t2(t1.size() + 1);
        for (std::size_t i = 0; i < t1.size(); ++i) t2[i] = multiply(BigDecimal(2), t1[i], exact());
        for (std::size_t i = 0; i < t0.size(); ++i) t2[i + 2] = subtract(t2[i + 2], t0[i], exact());
        t0 = t1;
        t1 = t2;
    }
    return t1;
}

Coefficients power_of_x2_plus_1() {  // (x^2 + 1)^5
    const int binomial[] = {1, 5, 10, 10, 5, 1};
    Coefficients p;
    for (int k = 0; k <= 10; ++k) p.emplace_back(k % 2 ? 0 : binomial[k / 2]);
    return p;
}

Coefficients mignotte() {  // x^20 - 2 (10 x - 1)^2 = x^20 - 200 x^2 + 40 x - 2
    Coefficients p(21);
    p[0] = BigDecimal(1);
    p[18] = BigDecimal(-200);
    p[19] = BigDecimal(40);
    p[20] = BigDecimal(-2);
    return p;
}

Coefficients cluster() {  // (x - 1)^10 + 10^-40
    Coefficients p = from_roots(std::vector<BigDecimal>(10, BigDecimal(1)));
    p.back() = add(p.back(), BigDecimal("1E-40"), exact());
    return p;
}

Coefficients cube_root() {  // x^3 - 10^300
    return {BigDecimal(1), BigDecimal(), BigDecimal(), BigDecimal("-1E+300")};
}

Coefficients three_scales() {  // (x - 10^-30)(x - 1)(x - 10^30)
    return from_roots({BigDecimal("1E-30"), BigDecimal(1), BigDecimal("1E+30")});
}

struct Case {
    std::vector<BigComplex> exact;
    std::vector<ComplexDecimal> rounded;
    std::vector<BigComplex> solved;
};

const Case& prepared(const std::string& name, const std::function<Coefficients()>& make) {
    static std::vector<std::pair<std::string, Case>> cache;
    for (const auto& [key, c] : cache) {
        if (key == name) return c;
    }
    Case c;
    BigContext ctx(58);
    for (const BigDecimal& a : make()) {
        c.exact.push_back({a, BigDecimal()});
        c.rounded.push_back({a.to_decimal(ctx), Decimal()});
    }
    for (const Root& z : find_roots(std::span<const ComplexDecimal>(c.rounded))) {
        c.solved.push_back({BigDecimal(z.re), BigDecimal(z.im)});
    }
    cache.emplace_back(name, std::move(c));
    return cache.back().second;
}

void solve(benchmark::State& state, const std::string& name, const std::function<Coefficients()>& make) {
    const Case& c = prepared(name, make);
    for (auto _ : state) {
        const std::vector<Root> r = find_roots(std::span<const ComplexDecimal>(c.rounded));
        benchmark::DoNotOptimize(r.data());
    }
}

void refine(benchmark::State& state, const std::string& name, const std::function<Coefficients()>& make, int digits) {
    const Case& c = prepared(name, make);
    RefineOptions options;
    options.digits = digits;
    options.discs = true;
    RefineResult r;
    for (auto _ : state) {
        r = refine_roots(c.exact, c.solved, options);
        benchmark::DoNotOptimize(r.roots.data());
    }
    std::int64_t precision = 0;
    for (const RefinedRoot& root : r.roots) precision = std::max(precision, root.precision);
    state.counters["guaranteed"] = r.guaranteed ? 1 : 0;
    state.counters["precision"] = static_cast<double>(precision);
    state.counters["passes"] = r.passes;
}

struct Entry {
    std::string name;
    std::function<Coefficients()> make;
    int order;
};

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all = {
        {"random20", [] { return random_integer(20); }, 20},
        {"random50", [] { return random_integer(50); }, 50},
        {"random100", [] { return random_integer(100); }, 100},
        {"random200", [] { return random_integer(200); }, 200},
        {"random1000", [] { return random_integer(1000); }, 1000},
        {"x20_minus_1", [] { return unity(20); }, 20},
        {"x100_minus_1", [] { return unity(100); }, 100},
        {"x500_minus_1", [] { return unity(500); }, 500},
        {"wilkinson20", [] { return wilkinson(20); }, 20},
        {"wilkinson40", [] { return wilkinson(40); }, 40},
        {"chebyshev20", [] { return chebyshev(20); }, 20},
        {"chebyshev50", [] { return chebyshev(50); }, 50},
        {"x2_plus_1_power_5", power_of_x2_plus_1, 10},
        {"mignotte20", mignotte, 20},
        {"cluster10", cluster, 10},
        {"cube_root_1e300", cube_root, 3},
        {"three_scales", three_scales, 3},
    };
    return all;
}

const bool registered = [] {
    for (const Entry& e : entries()) {
        benchmark::RegisterBenchmark(("refine/solve/" + e.name).c_str(), solve, e.name, e.make)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("refine/digits58/" + e.name).c_str(), refine, e.name, e.make, 58)
            ->Unit(benchmark::kMillisecond);
        if (e.order <= 100) {
            benchmark::RegisterBenchmark(("refine/digits200/" + e.name).c_str(), refine, e.name, e.make, 200)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
