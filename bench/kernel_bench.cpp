// kernel_bench.cpp -- the digit-string kernel at the range lengths the engine and the functions
// use, on each path and in each form.
//
// Names: kernel/<path>/<form>/<routine>/<bytes>, with path
//   portable    digits_portable, called directly (its fixed-size forms inline into the loop);
//   avx2        digits_avx2, called directly (registered only when the processor has AVX2);
//   digits.h    the routines of digits.h, on the path chosen for the process (BCDMATH_KERNEL=
//               portable in the environment forces the portable one);
// and form `fixed` (the length a template argument) or `generic` (the length a variable).
// Lengths: 2 (an exponent), 29..35 (the mantissa windows), 64 (a whole work buffer).  The
// shifted forms move a string of 2n digits by 5 digits (odd) and 6 digits (even); the offset
// forms add 32 or n bytes at byte 3 of a longer accumulator.
//
// The strings hold random digits from a fixed seed; a call's result is not fed into the next,
// so these are times per call with the calls overlapping (throughput).  dispatch/ compares the
// ways of reaching one routine (inline, direct call, the pointer of digits.h, inlined into code
// compiled for AVX2) and times a chain of calls each waiting for the one before (latency:
// a = a + b in place, which also shows a store that the next call's loads cannot forward).
// composed/ times the sequences of copies, shifts and additions that the fused forms replace.
// Routines that work in place run on the same bytes again and again (shifts and halving drift
// to zeros, which does not change their running time).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <string>

#include "engine/digits.h"

namespace {

constexpr std::size_t kMax = 160;

struct Strings {
    alignas(64) unsigned char a[kMax];
    alignas(64) unsigned char b[kMax];
    alignas(64) unsigned char dst[kMax];
    Strings() {
        std::mt19937 gen(20240611);
        for (std::size_t i = 0; i < kMax; ++i) {
            a[i] = static_cast<unsigned char>((gen() % 10) * 16 + gen() % 10);
            b[i] = static_cast<unsigned char>((gen() % 10) * 16 + gen() % 10);
            dst[i] = 0;
        }
    }
};

// One benchmark body per routine, registered by name below; Fixed selects the form.
template <class K, std::size_t N, bool Fixed>
struct Bodies {
    static void add(benchmark::State& st) {
        Strings s;
        for (auto _ : st) {
            if constexpr (Fixed) benchmark::DoNotOptimize(K::template add<N>(s.dst, s.a, s.b));
            else benchmark::DoNotOptimize(K::add(s.dst, s.a, s.b, N));
            benchmark::ClobberMemory();
        }
    }
    static void sub(benchmark::State& st) {
        Strings s;
        for (auto _ : st) {
            if constexpr (Fixed) benchmark::DoNotOptimize(K::template sub<N>(s.dst, s.a, s.b));
            else benchmark::DoNotOptimize(K::sub(s.dst, s.a, s.b, N));
            benchmark::ClobberMemory();
        }
    }
    static void add_shifted(benchmark::State& st) {
        Strings s;
        const auto k = static_cast<std::size_t>(st.range(0));
        for (auto _ : st) {
            if constexpr (Fixed) benchmark::DoNotOptimize(K::template add_shifted<N, 2 * N>(s.dst, s.a, s.b, k));
            else benchmark::DoNotOptimize(K::add_shifted(s.dst, s.a, N, s.b, 2 * N, k));
            benchmark::ClobberMemory();
        }
    }
    static void sub_shifted(benchmark::State& st) {
        Strings s;
        const auto k = static_cast<std::size_t>(st.range(0));
        for (auto _ : st) {
            if constexpr (Fixed) benchmark::DoNotOptimize(K::template sub_shifted<N, 2 * N>(s.dst, s.a, s.b, k));
            else benchmark::DoNotOptimize(K::sub_shifted(s.dst, s.a, N, s.b, 2 * N, k));
            benchmark::ClobberMemory();
        }
    }
    // n bytes into an accumulator at byte 3 (the digits make a carry ripple now and then)
    static void add_at(benchmark::State& st) {
        Strings s;
        for (auto _ : st) {
            if constexpr (Fixed) benchmark::DoNotOptimize(K::template add_at<N>(s.dst, 3, s.b));
            else benchmark::DoNotOptimize(K::add_at(s.dst, 3, s.b, N));
            benchmark::ClobberMemory();
        }
    }
    static void sub_at(benchmark::State& st) {
        Strings s;
        for (auto _ : st) {
            if constexpr (Fixed) benchmark::DoNotOptimize(K::template sub_at<N>(s.dst, 3, s.b));
            else benchmark::DoNotOptimize(K::sub_at(s.dst, 3, s.b, N));
            benchmark::ClobberMemory();
        }
    }
    // Adds 1 at the last byte over and over: mostly absorbed at once, now and then a ripple.
    static void add_1(benchmark::State& st) {
        Strings s;
        for (auto _ : st) {
            if constexpr (Fixed) benchmark::DoNotOptimize(K::template add_1<N>(s.a, 0x01));
            else benchmark::DoNotOptimize(K::add_1(s.a, N, 0x01));
            benchmark::ClobberMemory();
        }
    }
    static void sub_1(benchmark::State& st) {
        Strings s;
        for (auto _ : st) {
            if constexpr (Fixed) benchmark::DoNotOptimize(K::template sub_1<N>(s.a, 0x01));
            else benchmark::DoNotOptimize(K::sub_1(s.a, N, 0x01));
            benchmark::ClobberMemory();
        }
    }
    static void shift_left(benchmark::State& st) {
        Strings s;
        for (auto _ : st) {
            if constexpr (Fixed) K::template shift_left<N>(s.a);
            else K::shift_left(s.a, N);
            benchmark::ClobberMemory();
        }
    }
    static void shift_right(benchmark::State& st) {
        Strings s;
        for (auto _ : st) {
            if constexpr (Fixed) K::template shift_right<N>(s.a);
            else K::shift_right(s.a, N);
            benchmark::ClobberMemory();
        }
    }
    static void shift_right_by(benchmark::State& st) {
        Strings s;
        for (auto _ : st) {
            if constexpr (Fixed) K::template shift_right_by<N>(s.a, 7);
            else K::shift_right_by(s.a, N, 7);
            benchmark::ClobberMemory();
        }
    }
    static void halve(benchmark::State& st) {
        Strings s;
        for (auto _ : st) {
            if constexpr (Fixed) benchmark::DoNotOptimize(K::template halve<N>(s.a, 1));
            else benchmark::DoNotOptimize(K::halve(s.a, N, 1));
            benchmark::ClobberMemory();
        }
    }
    // Equal strings: the comparison reads every byte.
    static void cmp(benchmark::State& st) {
        Strings s;
        std::memcpy(s.b, s.a, kMax);
        for (auto _ : st) {
            if constexpr (Fixed) benchmark::DoNotOptimize(K::template cmp<N>(s.a, s.b));
            else benchmark::DoNotOptimize(K::cmp(s.a, s.b, N));
            benchmark::ClobberMemory();
        }
    }
    // All zeros: the test reads every byte.
    static void is_zero(benchmark::State& st) {
        Strings s;
        std::memset(s.a, 0, kMax);
        for (auto _ : st) {
            if constexpr (Fixed) benchmark::DoNotOptimize(K::template is_zero<N>(s.a));
            else benchmark::DoNotOptimize(K::is_zero(s.a, N));
            benchmark::ClobberMemory();
        }
    }
};

template <class K, std::size_t N, bool Fixed>
void register_length(const std::string& prefix) {
    using B = Bodies<K, N, Fixed>;
    const std::string tail = "/" + std::to_string(N);
    benchmark::RegisterBenchmark((prefix + "add" + tail).c_str(), B::add);
    benchmark::RegisterBenchmark((prefix + "sub" + tail).c_str(), B::sub);
    benchmark::RegisterBenchmark((prefix + "add_shifted" + tail).c_str(), B::add_shifted)->Arg(5)->Arg(6);
    benchmark::RegisterBenchmark((prefix + "sub_shifted" + tail).c_str(), B::sub_shifted)->Arg(5)->Arg(6);
    benchmark::RegisterBenchmark((prefix + "add_at" + tail).c_str(), B::add_at);
    benchmark::RegisterBenchmark((prefix + "sub_at" + tail).c_str(), B::sub_at);
    benchmark::RegisterBenchmark((prefix + "add_1" + tail).c_str(), B::add_1);
    benchmark::RegisterBenchmark((prefix + "sub_1" + tail).c_str(), B::sub_1);
    benchmark::RegisterBenchmark((prefix + "shift_left" + tail).c_str(), B::shift_left);
    benchmark::RegisterBenchmark((prefix + "shift_right" + tail).c_str(), B::shift_right);
    benchmark::RegisterBenchmark((prefix + "shift_right_by" + tail).c_str(), B::shift_right_by);
    benchmark::RegisterBenchmark((prefix + "halve" + tail).c_str(), B::halve);
    benchmark::RegisterBenchmark((prefix + "cmp" + tail).c_str(), B::cmp);
    benchmark::RegisterBenchmark((prefix + "is_zero" + tail).c_str(), B::is_zero);
}

template <class K>
void register_path(const std::string& path) {
    [&]<std::size_t... N>(std::index_sequence<N...>) {
        (register_length<K, N, true>("kernel/" + path + "/fixed/"), ...);
        (register_length<K, N, false>("kernel/" + path + "/generic/"), ...);
    }(std::index_sequence<2, 29, 30, 31, 32, 33, 34, 35, 64>{});
}

// ---------------------------------------------------------------------------------------------
// dispatch/: the cost of reaching a routine.  The add on 32 bytes: inlined portable code, a
// direct call of each path, the pointer of digits.h (fixed-size and generic), and the AVX2
// form inlined into a loop compiled for AVX2 (what an operation compiled for AVX2 as a whole
// would get).  The add on 2 bytes: inlined (digits_add<2>) and through the generic routine.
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
        benchmark::DoNotOptimize(digits_add_shifted<32, 64>(s.dst, s.a, s.a, k));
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
        benchmark::DoNotOptimize(digits_add_shifted<33, 60>(s.dst, s.a, s.a, k));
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
        benchmark::DoNotOptimize(digits_sub_shifted<33, 64>(s.dst, s.a, s.b + 30, 4));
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
        benchmark::DoNotOptimize(digits_add_at<32>(s.dst, 20, s.b));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_composed_product_step)->Name("composed/product_step/add_add_1");
BENCHMARK(BM_fused_product_step)->Name("composed/product_step/add_at");

[[maybe_unused]] const bool registered = [] {
    register_path<digits_portable>("portable");
#if defined(BCDMATH_DIGITS_AVX2)
    if (digits_avx2_supported()) register_path<digits_avx2>("avx2");
#endif
    register_path<digits_dispatched>("digits.h");
    return true;
}();

}  // namespace
