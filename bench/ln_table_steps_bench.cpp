// ln_table_steps_bench.cpp -- the kernel's loops on the ln step table (engine/kernel/
// ln_table_steps.h), each form called directly.
//
// Names: ln_table_steps/<form>/exp_product and ln_table_steps/<form>/ln_sum, form portable or
// avx2 (registered only when the processor has AVX2).  Each cycles through 16 inputs from a
// fixed seed: remainders r of 58 random digits, 0 < r < ln 10 (units digit 0, 1 or 2), as
// exp_table_product lays them out, and complements y = 10 - m for 58-digit m, 1.1 <= m < 9.9,
// as ln_table_sum does.  About 261 product steps per remainder and 324 steps and trials per
// complement on average (265 and 59 per call over such inputs).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "engine/kernel/ln_table_steps.h"
#include "functions/explog/explog_tables.h"

namespace {

constexpr int kInputs = 16;

void set_digit(unsigned char* s, int pos, unsigned d) {
    unsigned char& b = s[pos / 2];
    b = (pos & 1) ? static_cast<unsigned char>((b & 0xF0) | d) : static_cast<unsigned char>((b & 0x0F) | (d << 4));
}

struct Inputs {
    unsigned char remainders[kInputs][34] = {};
    unsigned char complements[kInputs][32] = {};
    Inputs() {
        std::mt19937_64 rng(27);
        for (int i = 0; i < kInputs; ++i) {
            set_digit(remainders[i], 1, static_cast<unsigned>(i % 3 == 2 ? 1 : i % 3));  // units 0, 1, 1
            for (int pos = 2; pos < 59; ++pos) set_digit(remainders[i], pos, static_cast<unsigned>(rng() % 10));
            unsigned char m[32] = {};
            set_digit(m, 4, 1 + static_cast<unsigned>(i % 8));
            set_digit(m, 5, static_cast<unsigned>(1 + rng() % 8));
            for (int pos = 6; pos < 62; ++pos) set_digit(m, pos, static_cast<unsigned>(rng() % 10));
            unsigned char ten[32] = {};
            ten[1] = 0x01;
            digits_sub<32>(complements[i], ten, m);
        }
    }
};

const Inputs& inputs() {
    static const Inputs in;
    return in;
}

// One routine over the inputs of its kind, in turn.
template <auto Fn, auto Inputs>
void loop(benchmark::State& st) {
    unsigned char out[33];
    int i = 0;
    for (auto _ : st) {
        Fn(out, (inputs().*Inputs)[i], ln_step_tables);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % kInputs;
    }
}

template <digits_exp_product_fn Fn>
void exp_product(benchmark::State& st) {
    loop<Fn, &Inputs::remainders>(st);
}

template <digits_ln_sum_fn Fn>
void ln_sum(benchmark::State& st) {
    loop<Fn, &Inputs::complements>(st);
}

BENCHMARK(exp_product<&ln_table_steps_portable::exp_product>)->Name("ln_table_steps/portable/exp_product");
BENCHMARK(ln_sum<&ln_table_steps_portable::ln_sum>)->Name("ln_table_steps/portable/ln_sum");

#if defined(BCDMATH_DIGITS_AVX2)
const bool registered_avx2 = [] {
    if (!digits_avx2_supported()) return false;
    benchmark::RegisterBenchmark("ln_table_steps/avx2/exp_product", exp_product<&ln_table_steps_avx2::exp_product>);
    benchmark::RegisterBenchmark("ln_table_steps/avx2/ln_sum", ln_sum<&ln_table_steps_avx2::ln_sum>);
    return true;
}();
#endif

}  // namespace
