// kernel_bench.cpp -- the digit-string kernel at the range lengths the engine and the functions
// use, on each path and in each form.
//
// Names: kernel/<path>/<form>/<routine>/<bytes>, with
//   portable/fixed, portable/generic   the portable path called directly (its fixed-size forms
//                                      inline into the loop; the length a template argument or
//                                      a variable);
//   portable/table, avx2/table         the routines of each dispatch table (engine/kernel/
//                                      dispatch.h) through its pointers (avx2 registered only
//                                      when the processor has AVX2).
// The routines of engine/kernel/digits.h, which the library calls, are the portable ones under
// 33 bytes and the table's from 33 bytes on; dispatch/ times what reaching them costs.
// Lengths: 2 (an exponent), 29..35 (the mantissa windows), 64 (a whole work buffer).  The
// shifted forms move a string of 2n digits by 5 digits (odd) and 6 digits (even); the offset
// forms add n bytes at byte 3 of a longer accumulator.
//
// The strings hold random digits from a fixed seed; a call's result is not fed into the next,
// so these are times per call with the calls overlapping (throughput).  dispatch/ compares the
// ways of reaching one routine (inline, direct call, a table's pointer, digits.h, inlined into
// code compiled for AVX2) and times a chain of calls each waiting for the one before (latency:
// a = a + b in place, which also shows a store that the next call's loads cannot forward).
// composed/ times the sequences of copies, shifts and additions that the fused forms replace.
// Routines that work in place run on the same bytes again and again (shifts and halving drift
// to zeros, which does not change their running time).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <string>

#include "engine/kernel/digits.h"
#include "engine/kernel/dispatch.h"

namespace {

constexpr std::size_t kMax = 160;

struct Strings {
    alignas(64) unsigned char a[kMax];
    alignas(64) unsigned char b[kMax];
    alignas(64) unsigned char dst[kMax];
    alignas(64) unsigned char equal[kMax];  // a copy of a
    alignas(64) unsigned char zeros[kMax];
    Strings() {
        std::mt19937 gen(20240611);
        for (std::size_t i = 0; i < kMax; ++i) {
            a[i] = static_cast<unsigned char>((gen() % 10) * 16 + gen() % 10);
            b[i] = static_cast<unsigned char>((gen() % 10) * 16 + gen() % 10);
            dst[i] = 0;
            zeros[i] = 0;
        }
        std::memcpy(equal, a, kMax);
    }
};

// The loop of one benchmark: body(strings) once per iteration, its result kept.
template <class Body>
void run(benchmark::State& st, Body body) {
    Strings s;
    for (auto _ : st) {
        benchmark::DoNotOptimize(body(s));
        benchmark::ClobberMemory();
    }
}

template <class Body>
void add_bench(const std::string& name, Body body) {
    benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& st) { run(st, body); });
}

// The fixed-size forms of a path (K) at length N.
template <class K, std::size_t N>
void register_fixed(const std::string& prefix) {
    const std::string n = "/" + std::to_string(N);
    add_bench(prefix + "add" + n, [](Strings& s) { return K::template add<N>(s.dst, s.a, s.b); });
    add_bench(prefix + "sub" + n, [](Strings& s) { return K::template sub<N>(s.dst, s.a, s.b); });
    // adds 1 at the last byte over and over: mostly absorbed at once, now and then a ripple
    add_bench(prefix + "add_1" + n, [](Strings& s) { return K::template add_1<N>(s.a, 0x01); });
    add_bench(prefix + "sub_1" + n, [](Strings& s) { return K::template sub_1<N>(s.a, 0x01); });
    add_bench(prefix + "shift_left" + n, [](Strings& s) { K::template shift_left<N>(s.a); return 0; });
    add_bench(prefix + "shift_right" + n, [](Strings& s) { K::template shift_right<N>(s.a); return 0; });
    add_bench(prefix + "halve" + n, [](Strings& s) { return K::template halve<N>(s.a, 1); });
    // equal strings and all zeros: the comparison and the zero test read every byte
    add_bench(prefix + "cmp" + n, [](Strings& s) { return K::template cmp<N>(s.a, s.equal); });
    add_bench(prefix + "is_zero" + n, [](Strings& s) { return K::template is_zero<N>(s.zeros); });
}

// The generic forms of a path (K) at length n.
template <class K>
void register_generic(const std::string& prefix, std::size_t n) {
    const std::string tail = "/" + std::to_string(n);
    add_bench(prefix + "add" + tail, [n](Strings& s) { return K::add(s.dst, s.a, s.b, n); });
    add_bench(prefix + "sub" + tail, [n](Strings& s) { return K::sub(s.dst, s.a, s.b, n); });
    for (std::size_t k : {5, 6}) {
        const std::string shift = tail + "/" + std::to_string(k);
        add_bench(prefix + "add_shifted" + shift, [n, k](Strings& s) { return K::add_shifted(s.dst, s.a, n, s.b, 2 * n, k); });
        add_bench(prefix + "sub_shifted" + shift, [n, k](Strings& s) { return K::sub_shifted(s.dst, s.a, n, s.b, 2 * n, k); });
    }
    add_bench(prefix + "add_at" + tail, [n](Strings& s) { return K::add_at(s.dst, 3, s.b, n); });
    add_bench(prefix + "sub_at" + tail, [n](Strings& s) { return K::sub_at(s.dst, 3, s.b, n); });
    add_bench(prefix + "add_1" + tail, [n](Strings& s) { return K::add_1(s.a, n, 0x01); });
    add_bench(prefix + "sub_1" + tail, [n](Strings& s) { return K::sub_1(s.a, n, 0x01); });
    add_bench(prefix + "shift_left" + tail, [n](Strings& s) { K::shift_left(s.a, n); return 0; });
    add_bench(prefix + "shift_right" + tail, [n](Strings& s) { K::shift_right(s.a, n); return 0; });
    add_bench(prefix + "shift_right_by" + tail, [n](Strings& s) { K::shift_right_by(s.a, n, 7); return 0; });
    add_bench(prefix + "is_zero" + tail, [n](Strings& s) { return K::is_zero(s.zeros, n); });
}

// The routines of a dispatch table at length n, through its pointers.
void register_table(const DigitsKernel* t, std::size_t n) {
    const std::string prefix = std::string("kernel/") + t->path + "/table/";
    const std::string tail = "/" + std::to_string(n);
    add_bench(prefix + "add" + tail, [t, n](Strings& s) { return t->add(s.dst, s.a, s.b, n); });
    add_bench(prefix + "sub" + tail, [t, n](Strings& s) { return t->sub(s.dst, s.a, s.b, n); });
    add_bench(prefix + "add_at" + tail, [t, n](Strings& s) { return t->add_at(s.dst, 3, s.b, n); });
    add_bench(prefix + "sub_at" + tail, [t, n](Strings& s) { return t->sub_at(s.dst, 3, s.b, n); });
}

constexpr std::size_t kLengths[] = {2, 29, 30, 31, 32, 33, 34, 35, 64};

template <class K>
void register_path(const std::string& path) {
    [&]<std::size_t... N>(std::index_sequence<N...>) {
        (register_fixed<K, N>("kernel/" + path + "/fixed/"), ...);
    }(std::index_sequence<2, 29, 30, 31, 32, 33, 34, 35, 64>{});
    for (std::size_t n : kLengths) register_generic<K>("kernel/" + path + "/generic/", n);
}

// ---------------------------------------------------------------------------------------------
// dispatch/: the cost of reaching a routine.  The add on 32 bytes: inlined portable code, a
// direct call of each path, digits.h (under 33 bytes the portable code), and the AVX2 form
// inlined into a loop compiled for AVX2 (what an operation compiled for AVX2 as a whole would
// get).  The add on 33 bytes, the first length digits.h sends to the table: digits.h, the
// table's pointer, the portable routine called directly.  The add on 2 bytes: inlined
// (digits_add<2>) and through the generic routine.
// Each also as a chain (latency): a = a + b in place, every call waiting for the last.
// ---------------------------------------------------------------------------------------------
template <class Call>
void throughput(benchmark::State& st, Call call) {
    Strings s;
    for (auto _ : st) {
        benchmark::DoNotOptimize(call(s.dst, s.a, s.b));
        benchmark::ClobberMemory();
    }
}

template <class Call>
void latency(benchmark::State& st, Call call) {
    Strings s;
    for (auto _ : st) {
        benchmark::DoNotOptimize(call(s.a, s.a, s.b));
        benchmark::ClobberMemory();
    }
}

#define BCDMATH_DISPATCH_BENCH(name, expr)                                                  \
    void BM_throughput_##name(benchmark::State& st) {                                     \
        throughput(st, [](unsigned char* d, const unsigned char* a, const unsigned char* b) { return expr; }); \
    }                                                                                      \
    void BM_latency_##name(benchmark::State& st) {                                        \
        latency(st, [](unsigned char* d, const unsigned char* a, const unsigned char* b) { return expr; }); \
    }                                                                                      \
    BENCHMARK(BM_throughput_##name)->Name("dispatch/throughput/" #name);                  \
    BENCHMARK(BM_latency_##name)->Name("dispatch/latency/" #name)

BCDMATH_DISPATCH_BENCH(add2_inline_fixed, digits_add<2>(d, a, b));
BCDMATH_DISPATCH_BENCH(add2_digits_h_generic, digits_add(d, a, b, 2));
BCDMATH_DISPATCH_BENCH(add2_portable_generic_call, digits_portable::add(d, a, b, 2));
BCDMATH_DISPATCH_BENCH(add32_portable_inline_fixed, digits_portable::add<32>(d, a, b));
BCDMATH_DISPATCH_BENCH(add32_portable_generic_call, digits_portable::add(d, a, b, 32));
BCDMATH_DISPATCH_BENCH(add32_digits_h_fixed, digits_add<32>(d, a, b));
BCDMATH_DISPATCH_BENCH(add32_digits_h_generic, digits_add(d, a, b, 32));
BCDMATH_DISPATCH_BENCH(add33_digits_h_fixed, digits_add<33>(d, a, b));
BCDMATH_DISPATCH_BENCH(add33_chosen_table, digits_kernel().add(d, a, b, 33));
BCDMATH_DISPATCH_BENCH(add33_portable_generic_call, digits_portable::add(d, a, b, 33));
#if defined(BCDMATH_DIGITS_AVX2)
BCDMATH_DISPATCH_BENCH(add32_avx2_fixed_call, digits_avx2::add<32>(d, a, b));
BCDMATH_DISPATCH_BENCH(add32_avx2_generic_call, digits_avx2::add(d, a, b, 32));

// The AVX2 form inlined into a loop compiled for AVX2.
BCDMATH_AVX2 void avx2_loop(benchmark::State& st, bool chain) {
    Strings s;
    unsigned char* d = chain ? s.a : s.dst;
    for (auto _ : st) {
        benchmark::DoNotOptimize(digits_detail::avx2_add_n(d, s.a, s.b, 32));
        benchmark::ClobberMemory();
    }
}
void BM_add32_avx2_inlined(benchmark::State& st) {
    if (!digits_avx2_supported()) return st.SkipWithError("no AVX2");
    avx2_loop(st, st.range(0) != 0);
}
BENCHMARK(BM_add32_avx2_inlined)->Name("dispatch/add32_avx2_inlined_in_avx2_code")->ArgName("chain")->Arg(0)->Arg(1);
#endif
#undef BCDMATH_DISPATCH_BENCH

// ---------------------------------------------------------------------------------------------
// composed/: the sequences the fused forms replace, with the routines of digits.h.
// ---------------------------------------------------------------------------------------------
// The logarithm's trial: t = y + y x 10^-k over 32 bytes.
void BM_composed_log_trial(benchmark::State& st) {
    Strings s;
    unsigned char w4[64];
    const auto k = static_cast<std::size_t>(st.range(0));
    for (auto _ : st) {
        std::memcpy(w4, s.a, 32);
        digits_shift_right_by(w4, 32, k);
        benchmark::DoNotOptimize(digits_add(s.dst, s.a, w4, 32));
        benchmark::ClobberMemory();
    }
}
void BM_fused_log_trial(benchmark::State& st) {
    Strings s;
    const auto k = static_cast<std::size_t>(st.range(0));
    for (auto _ : st) {
        benchmark::DoNotOptimize(digits_add_shifted(s.dst, s.a, 32, s.a, 64, k));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_composed_log_trial)->Name("composed/log_trial/copy_shift_add")->Arg(5)->Arg(6);
BENCHMARK(BM_fused_log_trial)->Name("composed/log_trial/add_shifted")->Arg(5)->Arg(6);

// The exponential's product step: P = P + (P cut after 60 digits) x 10^-k over 33 bytes.
void BM_composed_exp_step(benchmark::State& st) {
    Strings s;
    unsigned char w3[64];
    const auto k = static_cast<std::size_t>(st.range(0));
    for (auto _ : st) {
        std::memset(w3, 0, sizeof w3);
        std::memcpy(w3, s.a, 30);
        digits_shift_right_by(w3, 33, k);
        benchmark::DoNotOptimize(digits_add(s.dst, s.a, w3, 33));
        benchmark::ClobberMemory();
    }
}
void BM_fused_exp_step(benchmark::State& st) {
    Strings s;
    const auto k = static_cast<std::size_t>(st.range(0));
    for (auto _ : st) {
        benchmark::DoNotOptimize(digits_add_shifted(s.dst, s.a, 33, s.a, 60, k));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_composed_exp_step)->Name("composed/exp_step/clear_copy_shift_add")->Arg(5)->Arg(6);
BENCHMARK(BM_fused_exp_step)->Name("composed/exp_step/add_shifted")->Arg(5)->Arg(6);

// The pseudo-rotation's X step: X = X - (32 bytes of Y's field at byte 30, moved to byte 2).
void BM_composed_rotation_step(benchmark::State& st) {
    Strings s;
    unsigned char window[64];
    for (auto _ : st) {
        std::memset(window, 0, sizeof window);
        std::memcpy(window + 2, s.b + 30, 32);
        benchmark::DoNotOptimize(digits_sub(s.dst, s.a, window, 33));
        benchmark::ClobberMemory();
    }
}
void BM_fused_rotation_step(benchmark::State& st) {
    Strings s;
    for (auto _ : st) {
        benchmark::DoNotOptimize(digits_sub_shifted(s.dst, s.a, 33, s.b + 30, 64, 4));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_composed_rotation_step)->Name("composed/rotation_step/clear_copy_sub");
BENCHMARK(BM_fused_rotation_step)->Name("composed/rotation_step/sub_shifted");

// A multiple added into the product at byte 20, the carry rippling on.
void BM_composed_product_step(benchmark::State& st) {
    Strings s;
    for (auto _ : st) {
        if (digits_add(s.dst + 20, s.dst + 20, s.b, 32) != 0) digits_add_1(s.dst, 20, 0x01);
        benchmark::ClobberMemory();
    }
}
void BM_fused_product_step(benchmark::State& st) {
    Strings s;
    for (auto _ : st) {
        benchmark::DoNotOptimize(digits_add_at(s.dst, 20, s.b, 32));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_composed_product_step)->Name("composed/product_step/add_add_1");
BENCHMARK(BM_fused_product_step)->Name("composed/product_step/add_at");

[[maybe_unused]] const bool registered = [] {
    register_path<digits_portable>("portable");
    for (std::size_t n : kLengths) {
        register_table(&digits_kernel_portable(), n);
        if (const DigitsKernel* avx2 = digits_kernel_avx2()) register_table(avx2, n);
    }
    return true;
}();

}  // namespace
