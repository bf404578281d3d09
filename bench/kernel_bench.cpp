// kernel_bench.cpp -- the digit-string kernel at the range lengths the engine uses.
//
// 2 bytes: an exponent; 31 and 32: a mantissa window in W1/W2 (subtraction, addition); 33:
// a multiplication window; 64: a whole work buffer.  The strings hold random digits from a
// fixed seed.  Routines that work in place run on the same bytes again and again (shifts and
// halving drift to zeros, which does not change their running time).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>

#include "engine/digits.h"

namespace {

constexpr std::size_t kMax = 64;

struct Strings {
    unsigned char a[kMax], b[kMax], dst[kMax];
    Strings() {
        std::mt19937 gen(20240611);
        for (std::size_t i = 0; i < kMax; ++i) {
            a[i] = static_cast<unsigned char>((gen() % 10) * 16 + gen() % 10);
            b[i] = static_cast<unsigned char>((gen() % 10) * 16 + gen() % 10);
        }
    }
};

void lengths(benchmark::internal::Benchmark* b) {
    for (int n : {2, 31, 32, 33, 64}) b->Arg(n);
}

void BM_digits_add(benchmark::State& state) {
    Strings s;
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(digits_add(s.dst, s.a, s.b, n));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_digits_add)->Apply(lengths);

void BM_digits_sub(benchmark::State& state) {
    Strings s;
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(digits_sub(s.dst, s.a, s.b, n));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_digits_sub)->Apply(lengths);

// Adds 1 at the last byte over and over: mostly absorbed at once, now and then a ripple.
void BM_digits_add_1(benchmark::State& state) {
    Strings s;
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(digits_add_1(s.a, n, 0x01));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_digits_add_1)->Apply(lengths);

void BM_digits_sub_1(benchmark::State& state) {
    Strings s;
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(digits_sub_1(s.a, n, 0x01));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_digits_sub_1)->Apply(lengths);

void BM_digits_shift_left(benchmark::State& state) {
    Strings s;
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        digits_shift_left(s.a, n);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_digits_shift_left)->Apply(lengths);

void BM_digits_shift_right(benchmark::State& state) {
    Strings s;
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        digits_shift_right(s.a, n);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_digits_shift_right)->Apply(lengths);

void BM_digits_halve(benchmark::State& state) {
    Strings s;
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(digits_halve(s.a, n, 1));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_digits_halve)->Apply(lengths);

// Equal strings: the comparison reads every byte.
void BM_digits_cmp(benchmark::State& state) {
    Strings s;
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(digits_cmp(s.a, s.a, n));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_digits_cmp)->Apply(lengths);

// All zeros: the test reads every byte.
void BM_digits_is_zero(benchmark::State& state) {
    unsigned char zeros[kMax] = {};
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(digits_is_zero(zeros, n));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_digits_is_zero)->Apply(lengths);

}  // namespace
