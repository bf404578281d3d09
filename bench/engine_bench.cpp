// engine_bench.cpp -- the engine's basic operations on full-precision operands.
//
// Sixteen operand pairs of 58 significant digits: the two typical values below, their
// negatives, and random digits, signs and exponents (-2..2) from a fixed seed, so that the
// operations meet equal and opposite signs, aligned and shifted operands, sums that carry
// and differences that cancel.  Each iteration takes the next pair; the time is per call.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bcd_number.h"

namespace {

// Reads [-]digits[.digits][e[-]digits] into a normalised record (58 digits at most).
BcdNumber number(std::string_view text) {
    BcdNumber x;
    // The clearing is needed twice: the digits are later ORed into the mantissa, and a zero
    // operand is returned as this cleared record.
    std::memset(&x, 0, sizeof x);
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::string digits;
    // Counts the digits in front of the decimal point; -1 means that no point has been seen.
    int point = -1;
    int exponent = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') point = static_cast<int>(digits.size());
        else digits += text[i];
    }
    // stoi reads the minus sign itself, and throws if nothing usable follows the e.
    if (i < text.size()) exponent = std::stoi(std::string(text.substr(i + 1)));
    if (point < 0) point = static_cast<int>(digits.size());
    const std::size_t first = digits.find_first_not_of('0');
    // No nonzero digit, which includes empty text: the result is zero without a sign, even for
    // "-0".
    if (first == std::string::npos) return x;
    // Moves the point behind the first nonzero digit. For 0.9876 the digits are 09876, point is 1
    // and first is 1, so the exponent becomes -1, as in 9.876e-1.
    exponent += point - 1 - static_cast<int>(first);
    digits = digits.substr(first);
    // Pads short operands with zeros; digits beyond BCD_DIGITS are cut off without rounding.
    digits.resize(BCD_DIGITS, '0');
    for (int k = 0; k < BCD_DIGITS; ++k) {
        const unsigned d = static_cast<unsigned>(digits[static_cast<std::size_t>(k)] - '0');
        // Two digits per byte, the even position in the high half: 1 then 2 gives 0x12.
        x.mantissa[k / 2] = static_cast<unsigned char>(x.mantissa[k / 2] | (k % 2 ? d : d << 4));
    }
    const int e = exponent < 0 ? -exponent : exponent;
    // The magnitude is stored as four decimal digits, so 9999 is the largest that fits, and its
    // sign goes into the flags. An exponent of -2 gives the bytes 0x00 0x02 with
    // BCD_FLAG_EXPONENT_SIGN set.
    x.exponent[0] = static_cast<unsigned char>((e / 1000) << 4 | (e / 100) % 10);
    x.exponent[1] = static_cast<unsigned char>(((e / 10) % 10) << 4 | e % 10);
    x.flags = static_cast<unsigned char>((negative ? BCD_FLAG_SIGN : 0) |
                                         (exponent < 0 ? BCD_FLAG_EXPONENT_SIGN : 0));
    return x;
}

struct Pair {
    BcdNumber x, y;
};

// The timing loops index modulo this count, so pairs() must return at least as many entries.
constexpr std::size_t kPairs = 16;

// Built on the first call and kept. The benchmarks fetch the reference before their loop, so
// building is not timed.
const std::vector<Pair>& pairs() {
    static const std::vector<Pair> all = [] {
        const char* a = "1.234567890123456789012345678901234567890123456789012345678";
        const char* b = "0.9876543210987654321098765432109876543210987654321098765432";
        // The second pair swaps the operands so that the smaller comes first. The last two have
        // opposite signs, which makes an addition subtract magnitudes and a subtraction add them.
        std::vector<Pair> p = {{number(a), number(b)},
                               {number(b), number(a)},
                               {number(a), number(std::string("-") + b)},
                               {number(std::string("-") + b), number(a)}};
        std::mt19937 gen(58);
        auto random_number = [&gen] {
            std::string t = gen() % 2 ? "-" : "";
            // A leading digit of 1 to 9 keeps all the digits significant, with no leading zeros to
            // strip.
            t += static_cast<char>('1' + gen() % 9);
            t += '.';
            for (int k = 1; k < BCD_DIGITS; ++k) t += static_cast<char>('0' + gen() % 10);
            t += 'e';
            // The cast to int comes before the subtraction; in unsigned arithmetic 0 - 2 would
            // wrap to a huge exponent.
            t += std::to_string(static_cast<int>(gen() % 5) - 2);
            return number(t);
        };
        while (p.size() < kPairs) p.push_back({random_number(), random_number()});
        return p;
    }();
    return all;
}

using Binary = void (*)(const BcdNumber*, const BcdNumber*, BcdNumber*);

// Calls through a function pointer and writes to a separate record, so the operands stay unchanged
// from one round to the next.
void run_binary(benchmark::State& state, Binary op) {
    const std::vector<Pair>& p = pairs();
    BcdNumber out;
    std::size_t i = 0;
    for (auto _ : state) {
        const Pair& q = p[i++ % kPairs];
        op(&q.x, &q.y, &out);
        benchmark::DoNotOptimize(out);
    }
}

void BM_bcd_add(benchmark::State& state) { run_binary(state, bcd_add); }
void BM_bcd_sub(benchmark::State& state) { run_binary(state, bcd_sub); }
void BM_bcd_mul(benchmark::State& state) { run_binary(state, bcd_mul); }
void BM_bcd_div(benchmark::State& state) { run_binary(state, bcd_div); }
BENCHMARK(BM_bcd_add);
BENCHMARK(BM_bcd_sub);
BENCHMARK(BM_bcd_mul);
BENCHMARK(BM_bcd_div);

void BM_bcd_sqrt(benchmark::State& state) {
    const std::vector<Pair>& p = pairs();
    BcdNumber x[kPairs], out;
    // Some x are negative, so their absolute values are prepared here, outside the timed loop.
    for (std::size_t k = 0; k < kPairs; ++k) bcd_abs(&p[k].x, &x[k]);
    std::size_t i = 0;
    for (auto _ : state) {
        bcd_sqrt(&x[i++ % kPairs], &out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_bcd_sqrt);

void BM_bcd_cmp(benchmark::State& state) {
    const std::vector<Pair>& p = pairs();
    std::size_t i = 0;
    for (auto _ : state) {
        const Pair& q = p[i++ % kPairs];
        benchmark::DoNotOptimize(bcd_cmp(&q.x, &q.y));
    }
}
BENCHMARK(BM_bcd_cmp);

using Unary = void (*)(const BcdNumber*, BcdNumber*);

// Uses only the x of each pair, signs included.
void run_unary(benchmark::State& state, Unary op) {
    const std::vector<Pair>& p = pairs();
    BcdNumber out;
    std::size_t i = 0;
    for (auto _ : state) {
        op(&p[i++ % kPairs].x, &out);
        benchmark::DoNotOptimize(out);
    }
}

void BM_bcd_int(benchmark::State& state) { run_unary(state, bcd_int); }
void BM_bcd_frac(benchmark::State& state) { run_unary(state, bcd_frac); }
BENCHMARK(BM_bcd_int);
BENCHMARK(BM_bcd_frac);

// Rounding to 56 digits, as the display does.
void BM_bcd_round(benchmark::State& state) {
    const std::vector<Pair>& p = pairs();
    BcdNumber out;
    std::size_t i = 0;
    for (auto _ : state) {
        bcd_round(&p[i++ % kPairs].x, &out, 56);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_bcd_round);

}  // namespace
