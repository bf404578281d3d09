// function_bench.cpp -- every entry point of the circular and the exponential and logarithmic
// functions, on 58-digit operands in each function's main range (bench_operands.h).
//
// Each benchmark cycles through 16 operands (or operand pairs), one per iteration, so the time
// is per call, averaged over the set.  Before timing, every operand is run once and the
// benchmark is skipped with an error if a result carries the error flag, so that a set which
// strayed outside a domain would show instead of timing the error path.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_operands.h"
#include "decimal/conversion.h"
#include "engine/bcd_number.h"
#include "functions/circular/circular.h"
#include "functions/explog/explog.h"

namespace {

using bench::kOperands;
using bench::Range;
namespace ranges = bench::ranges;

using Operands = std::array<BcdNumber, kOperands>;

Operands numbers(const Range& r, std::uint64_t seed) {
    const std::vector<std::string> texts = bench::operand_texts(r, seed);
    Operands x{};
    for (std::size_t k = 0; k < kOperands; ++k) parse_number(texts[k].c_str(), &x[k]);
    return x;
}

bool has_error(const BcdNumber& r) { return (r.flags & BCD_FLAG_ERROR) != 0; }

using Unary = void (*)(const BcdNumber*, BcdNumber*);
using Binary = void (*)(const BcdNumber*, const BcdNumber*, BcdNumber*);

void unary(benchmark::State& state, Unary f, const Range& r) {
    const Operands x = numbers(r, 1);
    BcdNumber out;
    for (const BcdNumber& v : x) {
        f(&v, &out);
        if (has_error(out)) {
            state.SkipWithError("an operand lies outside the domain");
            return;
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        f(&x[i++ % kOperands], &out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

void binary(benchmark::State& state, Binary f, const Range& rx, const Range& ry) {
    const Operands x = numbers(rx, 1);
    const Operands y = numbers(ry, 2);
    BcdNumber out;
    for (std::size_t k = 0; k < kOperands; ++k) {
        f(&x[k], &y[k], &out);
        if (has_error(out)) {
            state.SkipWithError("an operand pair lies outside the domain");
            return;
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % kOperands;
        f(&x[k], &y[k], &out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

// Circular functions.
BENCHMARK_CAPTURE(unary, bcd_tan, bcd_tan, ranges::circular);
BENCHMARK_CAPTURE(unary, bcd_cot, bcd_cot, ranges::circular);
BENCHMARK_CAPTURE(unary, bcd_sin, bcd_sin, ranges::circular);
BENCHMARK_CAPTURE(unary, bcd_cos, bcd_cos, ranges::circular);
BENCHMARK_CAPTURE(unary, bcd_csc, bcd_csc, ranges::circular);
BENCHMARK_CAPTURE(unary, bcd_sec, bcd_sec, ranges::circular);
BENCHMARK_CAPTURE(unary, bcd_abs_sin, bcd_abs_sin, ranges::circular);
BENCHMARK_CAPTURE(unary, bcd_atan, bcd_atan, ranges::arctangent);
BENCHMARK_CAPTURE(unary, bcd_acot, bcd_acot, ranges::arctangent);
BENCHMARK_CAPTURE(binary, bcd_atan2, bcd_atan2, ranges::basic, ranges::basic);
BENCHMARK_CAPTURE(unary, bcd_asin, bcd_asin, ranges::unit_interior);
BENCHMARK_CAPTURE(unary, bcd_acos, bcd_acos, ranges::unit_interior);
BENCHMARK_CAPTURE(unary, bcd_acsc, bcd_acsc, ranges::unit_exterior);
BENCHMARK_CAPTURE(unary, bcd_asec, bcd_asec, ranges::unit_exterior);
BENCHMARK_CAPTURE(binary, bcd_hypot, bcd_hypot, ranges::basic, ranges::basic);

// Logarithms, exponential and powers.
BENCHMARK_CAPTURE(unary, bcd_ln, bcd_ln, ranges::positive);
BENCHMARK_CAPTURE(unary, bcd_exponent, bcd_exponent, ranges::basic);
BENCHMARK_CAPTURE(unary, bcd_log10, bcd_log10, ranges::positive);
BENCHMARK_CAPTURE(unary, bcd_exp, bcd_exp, ranges::exponential);
BENCHMARK_CAPTURE(unary, bcd_pow10, bcd_pow10, ranges::exponential);
BENCHMARK_CAPTURE(binary, bcd_pow, bcd_pow, ranges::positive, ranges::power_exponent);

// Polynomial value: degree 8, coefficients of exponents -2..2, x in (-1, 1).
void poly(benchmark::State& state) {
    constexpr int kDegree = 8;
    const Operands c = numbers(ranges::basic, 3);
    const Operands x = numbers(ranges::unit_interior, 1);
    BcdNumber out;
    std::size_t i = 0;
    for (auto _ : state) {
        bcd_poly(c.data(), &x[i++ % kOperands], &out, kDegree);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(poly)->Name("unary/bcd_poly_degree_8");

// Hyperbolic functions.
BENCHMARK_CAPTURE(unary, bcd_sinh, bcd_sinh, ranges::exponential);
BENCHMARK_CAPTURE(unary, bcd_cosh, bcd_cosh, ranges::exponential);
BENCHMARK_CAPTURE(unary, bcd_tanh, bcd_tanh, ranges::exponential);
BENCHMARK_CAPTURE(unary, bcd_coth, bcd_coth, ranges::exponential);
BENCHMARK_CAPTURE(unary, bcd_csch, bcd_csch, ranges::exponential);
BENCHMARK_CAPTURE(unary, bcd_sech, bcd_sech, ranges::exponential);

// Inverse hyperbolic functions.
BENCHMARK_CAPTURE(unary, bcd_asinh, bcd_asinh, ranges::inverse_hyperbolic);
BENCHMARK_CAPTURE(unary, bcd_acosh, bcd_acosh, ranges::at_least_one);
BENCHMARK_CAPTURE(unary, bcd_atanh, bcd_atanh, ranges::unit_interior);
BENCHMARK_CAPTURE(unary, bcd_acoth, bcd_acoth, ranges::unit_exterior);
BENCHMARK_CAPTURE(unary, bcd_asech, bcd_asech, ranges::unit_positive);
BENCHMARK_CAPTURE(unary, bcd_acsch, bcd_acsch, ranges::inverse_hyperbolic);

// Log-gamma.
BENCHMARK_CAPTURE(unary, bcd_lgamma, bcd_lgamma, ranges::gamma);

}  // namespace
