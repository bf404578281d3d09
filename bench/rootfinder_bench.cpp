// rootfinder_bench.cpp -- the whole root finder as the dialogue runs it (find_factor_roots: find_factors
// from the starting pair q = 0.271828, p = 0.314159, then solve_factors, or
// find_remaining_roots when a factor fails its check), on polynomials of order 3, 10 and 20:
//   roots   (x - 1)(x - 2)...(x - n) expanded (exact integer coefficients, up to about 1.4E19
//           for n = 20);
//   unity   x^n - 1;
//   random  integer coefficients in -99..99 from a fixed seed, the leading and the constant
//           coefficient not zero.
// Each iteration clears the root lists and solves (find_factor_roots normalises a copy of the
// coefficients); the time is per solve.  The counters give the figures of one solve:
// the roots counted, whether a factor failed its check (the simultaneous iteration took over)
// and whether every root is reliable.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "rootfinder/factors/factors.h"

namespace {

__extension__ typedef __int128 Wide;  // the order-20 coefficients need 64 bits and a sign

std::string wide_text(Wide v) {
    if (v == 0) return "0";
    const bool negative = v < 0;
    std::string digits;
    for (Wide m = negative ? -v : v; m != 0; m /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    return negative ? "-" + digits : digits;
}

std::vector<Decimal> from_texts(const std::vector<std::string>& texts) {
    std::vector<Decimal> c(texts.size());
    for (std::size_t k = 0; k < texts.size(); ++k) parse_number(texts[k].c_str(), &c[k].bcd());
    return c;
}

// Coefficients of (x - 1)...(x - n), highest power first.
std::vector<Decimal> expanded_roots(int n) {
    std::vector<Wide> c = {1};
    for (int k = 1; k <= n; ++k) {
        c.push_back(0);
        for (std::size_t i = c.size() - 1; i > 0; --i) c[i] -= static_cast<Wide>(k) * c[i - 1];
    }
    std::vector<std::string> t;
    for (Wide v : c) t.push_back(wide_text(v));
    return from_texts(t);
}

std::vector<Decimal> unity(int n) {
    std::vector<std::string> t(static_cast<std::size_t>(n) + 1, "0");
    t.front() = "1";
    t.back() = "-1";
    return from_texts(t);
}

std::vector<Decimal> random_integers(int n) {
    std::uint64_t state = 0x5DEECE66DULL + static_cast<std::uint64_t>(n);
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % 199) - 99;  // -99..99
    };
    std::vector<std::string> t;
    for (int k = 0; k <= n; ++k) {
        int v = next();
        while ((k == 0 || k == n) && v == 0) v = next();
        t.push_back(std::to_string(v));
    }
    return from_texts(t);
}

void solve(benchmark::State& state, std::vector<Decimal> (*make)(int)) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<Decimal> original = make(n);
    std::vector<Decimal> re(static_cast<std::size_t>(n));
    std::vector<Decimal> im(static_cast<std::size_t>(n));
    FoundRoots found;
    for (auto _ : state) {
        for (std::size_t k = 0; k < re.size(); ++k) {
            re[k] = Decimal();
            im[k] = Decimal();
        }
        found = find_factor_roots(original, n, re, im);
        benchmark::DoNotOptimize(re.data());
        benchmark::DoNotOptimize(im.data());
        benchmark::ClobberMemory();
    }
    state.counters["roots"] = found.count;
    state.counters["reliable"] = found.reliable ? 1 : 0;
    state.counters["checks_failed"] = found.factors_passed ? 0 : 1;
}

void orders(benchmark::internal::Benchmark* b) {
    for (int n : {3, 10, 20}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(solve, roots_1_to_n, expanded_roots)->Apply(orders);
BENCHMARK_CAPTURE(solve, x_to_the_n_minus_1, unity)->Apply(orders);
BENCHMARK_CAPTURE(solve, random_integers, random_integers)->Apply(orders);

}  // namespace
