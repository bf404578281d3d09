// bigdecimal_bench.cpp -- BigDecimal: the operations at the precisions of the speed targets,
// and the natural-number algorithms side by side at each size, from which the crossovers in
// bigdecimal/multiply_internal.h and divide_internal.h were chosen.
//
//   bigdecimal/<op>/<P>: add, sub, mul, div, sqrt, fma of P-digit operands at precision P
//   product/<algorithm>/<limbs>: basecase, karatsuba, transform on two operands of that size
//   quotient/<algorithm>/<limbs>: schoolbook, newton on a 2n-limb by n-limb division
//   root/<limbs>: the integer square root of 2n limbs
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bigdecimal/bigdecimal.h"
#include "bigdecimal/divide_internal.h"
#include "bigdecimal/multiply_internal.h"
#include "bigdecimal/natural.h"

namespace {

// The first digit is drawn from 1 to 9 and the rest from 0 to 9, so the text has exactly n
// significant digits. n must be at least 1, because s[0] is written without a check.
std::string random_digits(std::mt19937_64& random, std::int64_t n) {
    std::string s(static_cast<std::size_t>(n), '0');
    s[0] = static_cast<char>('1' + random() % 9);
    for (std::size_t i = 1; i < s.size(); ++i) s[i] = static_cast<char>('0' + random() % 10);
    return s;
}

// A P-digit operand in [1, 10).
BigDecimal operand(std::mt19937_64& random, std::int64_t p) {
    // The exponent puts the point after the first digit: with p = 3 and digits 472 the text is
    // 472E-2, which is 4.72.
    return BigDecimal(random_digits(random, p) + "E-" + std::to_string(p - 1));
}

// The fixed seed gives every operation the same a, b and c at a given precision, so their times
// can be compared. Operands and context are built before the loop and stay out of the timing.
template <class Operation>
void decimal_operation(benchmark::State& state, Operation operation) {
    const std::int64_t p = state.range(0);
    std::mt19937_64 random(1234);
    const BigDecimal a = operand(random, p), b = operand(random, p), c = operand(random, p);
    BigContext ctx(p);
    for (auto _ : state) {
        // r is created and destroyed within the iteration, so the cost of producing and releasing
        // a result is part of the measured time.
        BigDecimal r = operation(a, b, c, ctx);
        benchmark::DoNotOptimize(r);
    }
}

// Apply runs this on each registered benchmark; each Arg becomes one run, which reads it back as
// state.range(0).
void precisions(benchmark::internal::Benchmark* b) {
    for (std::int64_t p : {58, 100, 1000, 10000, 100000}) b->Arg(p);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(decimal_operation, add, [](auto& a, auto& b, auto&, auto& ctx) { return add(a, b, ctx); })
    ->Name("bigdecimal/add")->Apply(precisions);
BENCHMARK_CAPTURE(decimal_operation, sub, [](auto& a, auto& b, auto&, auto& ctx) { return subtract(a, b, ctx); })
    ->Name("bigdecimal/sub")->Apply(precisions);
BENCHMARK_CAPTURE(decimal_operation, mul, [](auto& a, auto& b, auto&, auto& ctx) { return multiply(a, b, ctx); })
    ->Name("bigdecimal/mul")->Apply(precisions);
BENCHMARK_CAPTURE(decimal_operation, div, [](auto& a, auto& b, auto&, auto& ctx) { return divide(a, b, ctx); })
    ->Name("bigdecimal/div")->Apply(precisions);
// The operands are never zero or negative, so the root is always of a positive number.
BENCHMARK_CAPTURE(decimal_operation, sqrt, [](auto& a, auto&, auto&, auto& ctx) { return sqrt(a, ctx); })
    ->Name("bigdecimal/sqrt")->Apply(precisions);
BENCHMARK_CAPTURE(decimal_operation, fma, [](auto& a, auto& b, auto& c, auto& ctx) { return fma(a, b, c, ctx); })
    ->Name("bigdecimal/fma")->Apply(precisions);

std::vector<big::Limb> random_limbs(std::mt19937_64& random, std::size_t n) {
    std::vector<big::Limb> v(n);
    for (big::Limb& x : v) x = random() % big::base;
    // A zero last limb becomes 1, so the number really has n limbs and is not one of a smaller
    // size. back() requires n to be at least 1.
    v.back() = v.back() == 0 ? 1 : v.back();
    return v;
}

// The seed is the same for each algorithm, so at a given n all of them multiply the same two
// numbers.
void product(benchmark::State& state, int algorithm) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    std::mt19937_64 random(99);
    const std::vector<big::Limb> a = random_limbs(random, n), b = random_limbs(random, n);
    // A product of two n-limb numbers can fill 2n limbs. Both buffers are allocated once, before
    // the loop, so the timings leave out their allocation; only the Karatsuba case uses scratch.
    std::vector<big::Limb> r(2 * n), scratch(big::karatsuba_scratch(n, 2) + 64);
    for (auto _ : state) {
        switch (algorithm) {
            case 0:
                big::mul_basecase(r.data(), a.data(), n, b.data(), n);
                break;
            case 1:
                big::mul_karatsuba(r.data(), a.data(), b.data(), n, scratch.data(), big::karatsuba_threshold);
                break;
            default:
                big::mul_transform(r.data(), a.data(), n, b.data(), n);
        }
        benchmark::DoNotOptimize(r.data());
    }
}

// The argument is the operand length for product but the divisor length for quotient, where 8192
// means a dividend of 16384 limbs.
void limb_sizes(benchmark::internal::Benchmark* b) {
    for (std::int64_t n : {4, 6, 8, 16, 24, 32, 53, 64, 80, 96, 128, 256, 384, 450, 512, 600, 700, 768, 800, 1024, 1100, 1200, 1300, 1536, 2048, 4096, 8192}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

// The last captured value selects the case in product's switch, so the two must be changed
// together.
BENCHMARK_CAPTURE(product, basecase, 0)->Name("product/basecase")->Apply(limb_sizes);
BENCHMARK_CAPTURE(product, karatsuba, 1)->Name("product/karatsuba")->Apply(limb_sizes);
BENCHMARK_CAPTURE(product, transform, 2)->Name("product/transform")->Apply(limb_sizes);

}  // namespace

namespace {

void quotient(benchmark::State& state, int algorithm) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    std::mt19937_64 random(7);
    big::Natural a, b;
    const std::vector<big::Limb> la = random_limbs(random, 2 * n), lb = random_limbs(random, n);
    // The size has to be set before the copy, which writes la.size() limbs straight through
    // data().
    a.resize_for_overwrite(la.size());
    std::copy(la.begin(), la.end(), a.data());
    b.resize_for_overwrite(lb.size());
    std::copy(lb.begin(), lb.end(), b.data());
    for (auto _ : state) {
        // Fresh results in each iteration keep a division from reusing storage left by the
        // previous one, so any allocation for them is timed, unlike in product.
        big::Natural q, r;
        if (algorithm == 0) {
            big::divrem_schoolbook(&q, &r, a, b);
        } else {
            big::divrem_newton(&q, &r, a, b);
        }
        benchmark::DoNotOptimize(q.data());
    }
}

// Here 0 selects schoolbook and any other value Newton.
BENCHMARK_CAPTURE(quotient, schoolbook, 0)->Name("quotient/schoolbook")->Apply(limb_sizes);
BENCHMARK_CAPTURE(quotient, newton, 1)->Name("quotient/newton")->Apply(limb_sizes);

}  // namespace
