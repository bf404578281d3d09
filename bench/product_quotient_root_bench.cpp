// product_quotient_root_bench.cpp -- the kernel's exact product (whole and its first 60
// digits), quotient and root of 58-digit strings (engine/kernel/product.h, quotient_root.h)
// through each dispatch table.
//
// Names: limbs/<path>/<routine>/<operands>/<throughput|latency>, path portable or avx2 (avx2
// registered only when the processor has AVX2).  Operands: random, 16 strings of 58 random
// digits (the first nonzero) from a fixed seed, taken in pairs that change every call; exact,
// the cases whose remainder the last step must compute exactly (x / 2 and x / x for the
// quotient, the squares 4 and 2.25 for the root).  Throughput: the calls independent, so that
// they overlap; latency (random operands): each call's operand is the result of the one before
// (its first digit kept nonzero), so that the calls wait for one another.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/kernel/dispatch.h"
#include "engine/kernel/product.h"
#include "engine/kernel/quotient_root.h"

namespace {

constexpr int kOperands = 16;

struct Operands {
    alignas(32) unsigned char s[kOperands][32];
    alignas(32) unsigned char two[32] = {0x20};
    alignas(32) unsigned char four[32] = {0x40};
    alignas(32) unsigned char square[32] = {0x22, 0x50};  // 2.25
    Operands() {
        std::mt19937_64 gen(20270104);
        for (auto& x : s) {
            std::memset(x, 0, sizeof x);
            for (int i = 0; i < 29; ++i) {
                const unsigned high = static_cast<unsigned>(gen() % 10);
                const unsigned low = static_cast<unsigned>(gen() % 10);
                x[i] = static_cast<unsigned char>((i == 0 && high == 0 ? 1 : high) << 4 | low);
            }
        }
    }
};

enum class Routine { product, product_high, quotient, root };

// One call of the routine on operand k (and k + 5 for two operands).
void call(const DigitsKernel& t, Routine r, const Operands& o, bool exact, int k,
          const unsigned char* x, unsigned char* out) {
    const unsigned char* y = o.s[(k + 5) % kOperands];
    switch (r) {
        case Routine::product: t.product(out, x, y); break;
        case Routine::product_high: t.product_high(out, x, y); break;
        case Routine::quotient: benchmark::DoNotOptimize(t.quotient(out, x, exact ? (k % 2 ? o.two : x) : y)); break;
        case Routine::root: t.root(out, exact ? (k % 2 ? o.four : o.square) : x, k % 2 != 0); break;
    }
}

void run(benchmark::State& st, const DigitsKernel* t, Routine r, bool exact, bool latency) {
    Operands o;
    alignas(32) unsigned char out[64] = {};
    alignas(32) unsigned char chained[32];
    std::memcpy(chained, o.s[0], sizeof chained);
    int k = 0;
    for (auto _ : st) {
        k = (k + 1) % kOperands;
        if (latency) {
            call(*t, r, o, exact, k, chained, out);
            std::memcpy(chained, out, 29);
            chained[0] = static_cast<unsigned char>(chained[0] | 0x10);
        } else {
            call(*t, r, o, exact, k, o.s[k], out);
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}

void register_path(const DigitsKernel* t) {
    if (t == nullptr) return;
    const struct {
        const char* name;
        Routine routine;
        bool has_exact;
    } routines[] = {{"product", Routine::product, false},
                    {"product_high", Routine::product_high, false},
                    {"quotient", Routine::quotient, true},
                    {"root", Routine::root, true}};
    for (const auto& r : routines)
        for (bool exact : {false, true}) {
            if (exact && !r.has_exact) continue;
            for (bool latency : {false, true}) {
                if (exact && latency) continue;  // the exact operands do not chain
                const std::string name = std::string("limbs/") + t->path + "/" + r.name + "/" +
                                         (exact ? "exact" : "random") + "/" +
                                         (latency ? "latency" : "throughput");
                benchmark::RegisterBenchmark(name.c_str(), [t, r, exact, latency](benchmark::State& st) {
                    run(st, t, r.routine, exact, latency);
                });
            }
        }
}

[[maybe_unused]] const bool registered = [] {
    register_path(&digits_kernel_portable());
    register_path(digits_kernel_avx2());
    return true;
}();

}  // namespace
