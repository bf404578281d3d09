// simultaneous_bench.cpp -- the simultaneous iteration (rootfinder/simultaneous/simultaneous.h): the whole
// solver on complex random coefficients (orders 20 and 100, parts with 6 decimals in -1..1
// from a fixed seed) and on x^n - 1 (n = 20, 100), and the polish of the factor finder's
// roots on the polynomial that the batch mode adds (x^20 - 1, Chebyshev's T20 and
// (x^2 + 1)^5: every factor passes its check).  Time per solve; counters: reliable, or
// whether every factor passed and the polish settled.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "decimal/conversion.h"
#include "rootfinder/factors/factors.h"
#include "rootfinder/simultaneous/simultaneous.h"

namespace {

Decimal from_text(const std::string& text) {
    Decimal x;
    parse_number(text.c_str(), &x.bcd());
    return x;
}

Polynomial complex_random(int n) {
    std::uint64_t state = 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(n);
    auto part = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const long v = static_cast<long>((state >> 33) % 2000001) - 1000000;  // -1e6..1e6
        return from_text(std::to_string(v) + "e-6");
    };
    Polynomial p;
    for (int k = 0; k <= n; ++k) {
        p.re.push_back(part());
        p.im.push_back(part());
    }
    return p;
}

Polynomial unity(int n) {
    Polynomial p;
    p.re.assign(static_cast<std::size_t>(n) + 1, Decimal());
    p.im.assign(static_cast<std::size_t>(n) + 1, Decimal());
    p.re.front() = from_text("1");
    p.re.back() = from_text("-1");
    return p;
}

void simultaneous(benchmark::State& state, Polynomial (*make)(int)) {
    const Polynomial p = make(static_cast<int>(state.range(0)));
    bool reliable = false;
    for (auto _ : state) {
        const SimultaneousResult r = solve_simultaneous(p);
        reliable = r.reliable;
        benchmark::DoNotOptimize(r.roots.data());
    }
    state.counters["reliable"] = reliable ? 1 : 0;
}

BENCHMARK_CAPTURE(simultaneous, complex_random, complex_random)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(simultaneous, x_to_the_n_minus_1, unity)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

// The coefficients of x^20 - 1, of Chebyshev's T20 (T_(k+1) = 2x T_k - T_(k-1)) and of
// (x^2 + 1)^5, as texts, highest power first.
std::vector<std::string> polish_case(int which) {
    std::vector<long long> c;
    if (which == 0) {
        c.assign(21, 0);
        c.front() = 1;
        c.back() = -1;
    } else if (which == 1) {
        std::vector<long long> older = {1}, last = {1, 0};
        for (int k = 1; k < 20; ++k) {
            std::vector<long long> next(last.size() + 1, 0);
            for (std::size_t i = 0; i < last.size(); ++i) next[i] = 2 * last[i];
            for (std::size_t i = 0; i < older.size(); ++i) next[i + 2] -= older[i];
            older = last;
            last = next;
        }
        c = last;
    } else {
        c = {1};
        for (int k = 0; k < 5; ++k) {
            std::vector<long long> next(c.size() + 2, 0);
            for (std::size_t i = 0; i < c.size(); ++i) {
                next[i] += c[i];
                next[i + 2] += c[i];
            }
            c = next;
        }
    }
    std::vector<std::string> texts;
    for (long long v : c) texts.push_back(std::to_string(v));
    return texts;
}

// The units of an iteration at high order: one evaluation of p and p' in Decimal by the fast
// method (a sweep of the Decimal iteration makes one per unsettled root, and its sums of
// corrections take only the approximations within reach, a few once they have 16 digits), and
// one sweep of the iteration in doubles (first_approximations capped at one sweep: n
// evaluations and n sums over every other approximation, with the starts), on the complex
// random coefficients of order n.
void decimal_evaluation(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const EvaluationTable table(complex_random(n), EvaluationMethod::fast);
    const ComplexDecimal z{Decimal(0.6), Decimal(0.8001)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.at(z));
    }
}
BENCHMARK(decimal_evaluation)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void double_sweep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Polynomial p = complex_random(n);
    for (auto _ : state) {
        benchmark::DoNotOptimize(first_approximations(p, 1));
    }
}
BENCHMARK(double_sweep)->Arg(1000)->Arg(5000)->Arg(10000)->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

void polish(benchmark::State& state) {
    const std::vector<std::string> texts = polish_case(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(texts.size()) - 1;
    Polynomial p;
    for (const std::string& t : texts) {
        p.re.push_back(from_text(t));
        p.im.push_back(Decimal());
    }
    std::vector<Decimal> re(static_cast<std::size_t>(n));
    std::vector<Decimal> im(static_cast<std::size_t>(n));
    const bool passed = find_factor_roots(p.re, n, re, im).factors_passed;
    std::vector<ComplexDecimal> found;
    for (int k = 0; k < n; ++k) found.push_back(ComplexDecimal{re[k], im[k]});
    bool settled = false;
    for (auto _ : state) {
        std::vector<ComplexDecimal> roots = found;
        settled = polish_roots(p, roots);
        benchmark::DoNotOptimize(roots.data());
    }
    state.counters["factors_passed"] = passed ? 1 : 0;
    state.counters["settled"] = settled ? 1 : 0;
}

BENCHMARK(polish)->ArgName("x20m1_T20_x2p1pow5")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
