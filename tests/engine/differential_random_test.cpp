// differential_random_test.cpp -- every basic operation of the library against the reference
// engine on random valid operand pairs: the same 32 bytes (the same integer for bcd_cmp).
//
// Pair k of a run is made from the seed and k alone (differential.h), so a run splits over
// threads in any way and one pair can be repeated by itself.  The pairs mix independent
// operands of every shape with related ones: exponent differences 0..70 of either sign,
// operands that cancel near or below the 58-digit window, runs of nines meeting a small
// operand, zeros with stray bits, +-MAX with and without the marker, 1E+-9999 and operands
// carrying the error flag.  The library writes its result into a separate record or over an
// operand, by turns.
//
// Environment:
//   BCDMATH_DIFF_PAIRS    pairs per operation (the build's default: a reduced count for CI;
//                         10000000 for the run by hand)
//   BCDMATH_DIFF_THREADS  threads sharing the pairs (default 1); both engines keep their
//                         state per thread
//   BCDMATH_DIFF_FIRST    index of the first pair (default 0), to repeat a reported pair
//   BCDMATH_TEST_SEED     the seed (default fixed)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/differential.h"
#include "tests/support/number_text.h"
#include "tests/support/record_hex.h"

#ifndef BCDMATH_DIFF_DEFAULT_PAIRS
#define BCDMATH_DIFF_DEFAULT_PAIRS 20000
#endif

namespace {

using differential::Operation;
using differential::Placement;
using differential::RecordSource;

std::uint64_t setting(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtoull(text, nullptr, 0);
}

// What one thread found over its share of the pairs.
struct Findings {
    std::uint64_t disagreements = 0;
    std::uint64_t invalid_operands = 0;
    std::vector<std::string> reports;  // the first few, each with the pair that shows it
};

constexpr std::size_t kReportsKept = 5;

void run_pairs(const Operation& op, std::uint64_t seed, std::uint64_t first, std::uint64_t end,
               Findings& found) {
    const auto where = differential::placements(op.shape);
    for (std::uint64_t k = first; k < end; ++k) {
        RecordSource source(seed, k);
        BcdNumber x, y;
        source.pair(x, y);
        const int n = source.count();
        const char* pair_text = nullptr;
        if (!bcd_is_valid(&x) || !bcd_is_valid(&y)) {
            ++found.invalid_operands;
            pair_text = "the generator made an invalid operand";
        }
        const Placement placement = where[k % where.size()];
        std::string report = pair_text ? std::string(pair_text) + "\n  x = " + record_hex(x) +
                                             "\n  y = " + record_hex(y) + "\n"
                                       : differential::disagreement(op, x, y, n, placement);
        if (report.empty()) continue;
        if (!pair_text) ++found.disagreements;
        if (found.reports.size() < kReportsKept)
            found.reports.push_back("pair " + std::to_string(k) + ": " + report);
    }
}

class RandomPairs : public testing::TestWithParam<const char*> {};

TEST_P(RandomPairs, GiveTheReferenceBytes) {
    const Operation& op = differential::operation_named(GetParam());
    const std::uint64_t seed = differential::run_seed();
    const std::uint64_t pairs = setting("BCDMATH_DIFF_PAIRS", BCDMATH_DIFF_DEFAULT_PAIRS);
    const std::uint64_t first = setting("BCDMATH_DIFF_FIRST", 0);
    const std::uint64_t threads =
        std::clamp<std::uint64_t>(setting("BCDMATH_DIFF_THREADS", 1), 1, 256);

    std::vector<Findings> found(threads);
    std::vector<std::thread> workers;
    const std::uint64_t share = (pairs + threads - 1) / threads;
    for (std::uint64_t t = 0; t < threads; ++t) {
        const std::uint64_t begin = first + std::min(pairs, t * share);
        const std::uint64_t end = first + std::min(pairs, (t + 1) * share);
        workers.emplace_back(run_pairs, std::cref(op), seed, begin, end, std::ref(found[t]));
    }
    for (std::thread& w : workers) w.join();

    std::uint64_t disagreements = 0;
    std::uint64_t invalid = 0;
    for (const Findings& f : found) {
        disagreements += f.disagreements;
        invalid += f.invalid_operands;
        for (const std::string& report : f.reports) ADD_FAILURE() << report;
    }
    EXPECT_EQ(invalid, 0u) << "invalid operands from the generator";
    EXPECT_EQ(disagreements, 0u) << op.name << " disagrees with the reference on " << disagreements
                                 << " of " << pairs << " pairs from " << first << ", seed " << seed
                                 << " (repeat one pair with BCDMATH_TEST_SEED=" << seed
                                 << " BCDMATH_DIFF_FIRST=<pair> BCDMATH_DIFF_PAIRS=1)";
    if (std::getenv("BCDMATH_DIFF_PAIRS") != nullptr)
        std::printf("%s: %llu pairs from %llu, seed %llu, %llu threads\n", op.name,
                    static_cast<unsigned long long>(pairs), static_cast<unsigned long long>(first),
                    static_cast<unsigned long long>(seed),
                    static_cast<unsigned long long>(threads));
}

INSTANTIATE_TEST_SUITE_P(Differential, RandomPairs,
                         testing::Values("bcd_add", "bcd_sub", "bcd_mul", "bcd_div", "bcd_sqrt",
                                         "bcd_cmp", "bcd_max", "bcd_min", "bcd_round", "bcd_int",
                                         "bcd_frac", "bcd_abs", "bcd_nabs", "bcd_neg", "bcd_copy"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
