// tls_bench.cpp -- what the per-thread engine state costs: a few basic operations and one
// function, to be compared between the default build (thread-local state) and a build with
// BCDMATH_STATIC_STATE (one plain process-wide state).
//
// Each benchmark cycles through 64 operand pairs of 58 significant digits made from a fixed
// seed, so that the timings do not rest on one lucky operand.  The label names the storage the
// library was built with; run the same binary from both builds and compare the times.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "decimal/conversion.h"
#include "engine/bcd_number.h"
#include "functions/explog/explog.h"

namespace {

constexpr std::size_t kOperands = 64;

struct Operands {
    std::array<BcdNumber, kOperands> x;
    std::array<BcdNumber, kOperands> y;
};

// Numbers d1.d2...d58 x 10^e with digits from a linear congruential generator, e in -20..20.
const Operands& operands() {
    static const Operands table = [] {
        Operands t{};
        std::uint64_t state = 0x2545F4914F6CDD1DULL;
        auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<unsigned>(state >> 33);
        };
        auto make = [&next](BcdNumber& out, int exponent_span) {
            std::string text = next() % 2 ? "-" : "+";
            text += static_cast<char>('1' + next() % 9);
            text += '.';
            for (int k = 1; k < BCD_DIGITS; ++k) text += static_cast<char>('0' + next() % 10);
            const int e = static_cast<int>(next() % (2 * exponent_span + 1)) - exponent_span;
            text += "e" + std::to_string(e);
            parse_number(text.c_str(), &out);
        };
        for (std::size_t k = 0; k < kOperands; ++k) {
            make(t.x[k], 20);
            make(t.y[k], 20);
        }
        return t;
    }();
    return table;
}

const char* storage_label() {
#if defined(BCDMATH_STATIC_STATE)
    return "static state";
#else
    return "thread-local state";
#endif
}

template <void (*Op)(const BcdNumber*, const BcdNumber*, BcdNumber*)>
void binary_operation(benchmark::State& state) {
    const Operands& t = operands();
    BcdNumber out;
    std::size_t k = 0;
    for (auto _ : state) {
        Op(&t.x[k], &t.y[k], &out);
        benchmark::DoNotOptimize(out);
        k = (k + 1) % kOperands;
    }
    state.SetLabel(storage_label());
}

// exp of arguments reduced into -50..50, so that no result saturates.
void exponential(benchmark::State& state) {
    const Operands& t = operands();
    std::array<BcdNumber, kOperands> args;
    for (std::size_t k = 0; k < kOperands; ++k) {
        char text[BCD_TEXT_LENGTH + 1];
        unpack_number_text(&t.x[k], text);
        text[60] = '\0';  // drop the exponent: a value in -9.99..9.99
        parse_number(text, &args[k]);
        const BcdNumber five = [] { BcdNumber f; parse_number("5", &f); return f; }();
        bcd_mul(&args[k], &five, &args[k]);
    }
    BcdNumber out;
    std::size_t k = 0;
    for (auto _ : state) {
        bcd_exp(&args[k], &out);
        benchmark::DoNotOptimize(out);
        k = (k + 1) % kOperands;
    }
    state.SetLabel(storage_label());
}

BENCHMARK(binary_operation<bcd_add>)->Name("tls/bcd_add");
BENCHMARK(binary_operation<bcd_mul>)->Name("tls/bcd_mul");
BENCHMARK(binary_operation<bcd_div>)->Name("tls/bcd_div");
BENCHMARK(exponential)->Name("tls/bcd_exp");

}  // namespace
