// circular_loops_test.cpp -- the circular loops in registers (engine/kernel/circular_loops.h),
// each path, against the byte loops they replace (circular_loops_reference.h): from the same
// buffers, the same 3 x 64 bytes afterwards and the same number of steps.
//
// Case k of a run is made from the seed and k alone.  The rotation's cases: the states the
// tangent and the sine load (X = 1, Y = 0, an angle of 58 digits in [10^-3, pi/2 - 10^-3]);
// angles that are exact multiples of one to three table rows, give or take a unit in a late
// place, so that the angle meets a row exactly at some row (every row boundary: the count's
// d or d + 1); and general vectors with digits in runs of nines and zeros, turned at late rows
// only, whose sums carry through whole words of nines and whose windows borrow through
// words of zeros.  The vectoring's: the states the arctangent loads (X = 1, Y = a in
// [10^-2, 10)), with uniform digits and with runs of nines and zeros, and general vectors
// with 1 <= X < 5, Y < 5 and a starting angle.  A general state the byte loop takes outside
// the loops' domain (X below 0 or Y at 2 or more in the rotation, X at 100 or more in the
// vectoring) is not counted; the test requires that most are counted.
//
// Environment:
//   BCDMATH_LOOP_CASES    cases per loop and path (the build's default: a reduced count for
//                         CI; 10000000 for the run by hand)
//   BCDMATH_LOOP_THREADS  threads sharing the cases (default 1)
//   BCDMATH_LOOP_FIRST    index of the first case (default 0), to repeat a reported case
//   BCDMATH_TEST_SEED     the seed (default fixed)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/kernel/digits.h"
#include "engine/kernel/circular_loops.h"
#include "functions/circular/circular_internal.h"
#include "functions/circular/circular_tables.h"
#include "tests/engine/kernel/circular_loops_reference.h"
#include "tests/engine/kernel/digits_model.h"
#include "tests/engine/kernel/kernel_paths.h"
#include "tests/support/split_mix.h"

#ifndef BCDMATH_LOOP_DEFAULT_CASES
#define BCDMATH_LOOP_DEFAULT_CASES 20000
#endif

namespace {

std::uint64_t setting(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtoull(text, nullptr, 0);
}

using Random = SplitMix64;

struct Buffers {
    unsigned char angle[64];
    unsigned char field[64];
    unsigned char x[64];
};

bool operator==(const Buffers& a, const Buffers& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string hex(const unsigned char* s, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[s[i] >> 4];
        out += digits[s[i] & 15];
    }
    return out;
}

std::string show(const Buffers& b) {
    return "angle " + hex(b.angle, 64) + "\n  field " + hex(b.field, 64) + "\n  x     " +
           hex(b.x, 64);
}

// Digits first..first+count-1 of s: uniform, or (runs) in runs of 1..40 nines, zeros or
// uniform digits.
void fill_digits(unsigned char* s, std::size_t first, std::size_t count, Random& r, bool runs) {
    std::size_t p = first;
    const std::size_t end = first + count;
    while (p < end) {
        const unsigned kind = runs ? r.below(3) : 2;
        std::size_t length = runs ? 1 + r.below(40) : end - p;
        if (length > end - p) length = end - p;
        for (std::size_t i = 0; i < length; ++i, ++p)
            digits_model::set_digit(s, p, kind == 0 ? 9 : kind == 1 ? 0 : r.below(10));
    }
}

const unsigned char* row(unsigned k) { return atan_table_row(k); }

// ---------------------------------------------------------------------------------------------
// The rotation's cases.
// ---------------------------------------------------------------------------------------------

// Twice row 0 (the domain's bound), and pi/2 - 10^-3 (the largest angle the functions load).
struct RotationBounds {
    unsigned char twice_row0[33] = {};
    unsigned char largest_loaded[33] = {};
    RotationBounds() {
        digits_add<33>(twice_row0, row(0), row(0));
        std::memcpy(largest_loaded, twice_row0, 33);
        unsigned char milli[33] = {};
        digits_model::set_digit(milli, 3, 1);
        digits_sub<33>(largest_loaded, largest_loaded, milli);
    }
};
const RotationBounds& rotation_bounds() {
    static const RotationBounds bounds;
    return bounds;
}

// The state of an angle loaded by the tangent or the sine: X = 1 (digit 3), Y = 0.
void load_unit_vector(Buffers& b) {
    std::memset(b.field, 0, 64);
    std::memset(b.x, 0, 33);
    digits_model::set_digit(b.x, 3, 1);
}

// kind 0: a 58-digit angle m x 10^-e (e = 0..3) in [10^-3, pi/2 - 10^-3].
void loaded_angle(Buffers& b, Random& r) {
    do {
        std::memset(b.angle, 0, 33);
        const unsigned e = r.below(4);
        fill_digits(b.angle, e, 58, r, r.below(2) == 0);
        if (e == 0) digits_model::set_digit(b.angle, 0, 1);
        if (digits_get(b.angle, e) == 0) digits_model::set_digit(b.angle, e, 1 + r.below(9));
    } while (digits_cmp<33>(b.angle, rotation_bounds().largest_loaded) > 0);
    load_unit_vector(b);
}

// kind 1: one to three row multiples m x row k (m = 1..9), a unit taken off or added at a late
// place by turns, below twice row 0.
void row_multiples(Buffers& b, Random& r) {
    for (;;) {
        std::memset(b.angle, 0, 33);
        const unsigned rows = 1 + r.below(3);
        for (unsigned i = 0; i < rows; ++i) {
            const unsigned k = r.below(59);
            for (unsigned m = 1 + r.below(9); m > 0; --m) digits_add<33>(b.angle, b.angle, row(k));
        }
        const unsigned change = r.below(3);  // 0: none, 1: less a unit, 2: plus a unit
        if (change != 0) {
            unsigned char unit[33] = {};
            const unsigned places[] = {63, 62, 59, 58, 57, 40};
            digits_model::set_digit(unit, places[r.below(6)], 1);
            if (change == 1 && digits_sub<33>(b.angle, b.angle, unit) != 0) continue;
            if (change == 2) digits_add<33>(b.angle, b.angle, unit);
        }
        if (digits_cmp<33>(b.angle, rotation_bounds().twice_row0) < 0) break;
    }
    load_unit_vector(b);
}

// kinds 2 and 3: a general vector, X in [0.5, 1), Y < 0.5 (kind 2: angles below 0.4; kind 3:
// digits in runs, Y often 0.99.. or X with long runs, turned only from a late row on).
void general_rotation(Buffers& b, Random& r, bool late) {
    std::memset(b.x, 0, 33);
    digits_model::set_digit(b.x, 4, 5 + r.below(5));
    fill_digits(b.x, 5, 61, r, late);
    std::memset(b.field, 0, 64);
    if (late && r.below(2) == 0) {
        for (std::size_t p = 64; p < 126; ++p) digits_model::set_digit(b.field, p, 9);  // Y = 1 - 10^-62
        if (r.below(2) == 0) {  // a few other digits among the nines
            const unsigned at = 64 + r.below(55);
            fill_digits(b.field, at, 1 + r.below(8), r, true);
        }
    } else {
        digits_model::set_digit(b.field, 64, r.below(5));
        fill_digits(b.field, 65, 61, r, late);
    }
    std::memset(b.angle, 0, 33);
    if (late) {
        const unsigned k = 20 + r.below(39);  // rotations from row k on
        fill_digits(b.angle, k, 64 - k, r, true);
    } else {
        digits_model::set_digit(b.angle, 1, r.below(4));
        fill_digits(b.angle, 2, 62, r, false);
    }
}

void rotation_case(std::uint64_t seed, std::uint64_t index, Buffers& b) {
    Random r(seed ^ (index * 0xD1B54A32D192ED03ull));
    std::memset(&b, 0x99, sizeof b);  // the bytes past the ranges the loops may touch
    switch (index % 4) {
        case 0: loaded_angle(b, r); break;
        case 1: row_multiples(b, r); break;
        default: general_rotation(b, r, index % 4 == 3); break;
    }
}

// After the byte loop: X stayed in [0, 1] (its integer places are zeros) and Y below 2 (Y's
// units digit, now at field digit 4, is at most 1 and nothing stands above it).
bool rotation_in_domain(const Buffers& after) {
    for (std::size_t p = 0; p < 3; ++p)
        if (digits_get(after.x, p) != 0) return false;
    for (std::size_t p = 0; p < 4; ++p)
        if (digits_get(after.field, p) != 0) return false;
    return digits_get(after.field, 4) <= 1;
}

// ---------------------------------------------------------------------------------------------
// The vectoring's cases.
// ---------------------------------------------------------------------------------------------

// kinds 0 and 1: the state the arctangent loads for a = m x 10^-e (e = 0..2): Y = a with its
// units digit at field digit 4, X = 1 at digit 4, the angle 0 (kind 1: digits in runs).
void loaded_operand(Buffers& b, Random& r, bool runs) {
    std::memset(b.angle, 0, 34);
    std::memset(b.field, 0, 34);
    std::memset(b.x, 0, 35);
    const unsigned e = r.below(3);
    fill_digits(b.field, 4 + e, 58, r, runs);
    if (digits_get(b.field, 4 + e) == 0) digits_model::set_digit(b.field, 4 + e, 1 + r.below(9));
    digits_model::set_digit(b.x, 4, 1);
}

// kinds 2 and 3: a general vector, 1 <= X < 5, Y < 5, a starting angle below 10.
void general_vector(Buffers& b, Random& r, bool runs) {
    std::memset(b.x, 0, 35);
    digits_model::set_digit(b.x, 4, 1 + r.below(4));
    fill_digits(b.x, 5, 65, r, runs);
    std::memset(b.field, 0, 34);
    digits_model::set_digit(b.field, 4, r.below(5));
    fill_digits(b.field, 5, 63, r, runs);
    std::memset(b.angle, 0, 33);
    fill_digits(b.angle, 0, 66, r, runs);
}

void vectoring_case(std::uint64_t seed, std::uint64_t index, Buffers& b) {
    Random r(seed ^ (index * 0xD1B54A32D192ED03ull) ^ 0x5555);
    std::memset(&b, 0x99, sizeof b);
    switch (index % 4) {
        case 0: loaded_operand(b, r, false); break;
        case 1: loaded_operand(b, r, true); break;
        default: general_vector(b, r, index % 4 == 3); break;
    }
}

// After the byte loop: X below 100 and nothing moved out of the field's digits 2..67.
bool vectoring_in_domain(const Buffers& after) {
    return digits_get(after.x, 2) == 0 && after.field[0] == 0;
}

// ---------------------------------------------------------------------------------------------
// The runs.
// ---------------------------------------------------------------------------------------------

struct Loop {
    const char* name;
    void (*make)(std::uint64_t, std::uint64_t, Buffers&);
    unsigned (*reference)(unsigned char*, unsigned char*, unsigned char*, unsigned char*,
                          const unsigned char*);
    bool (*in_domain)(const Buffers&);
    CircularLoopFn DigitsKernel::*slot;
};

const Loop kRotation = {"rotation", rotation_case, reference_rotation, rotation_in_domain,
                        &DigitsKernel::circular_rotate};
const Loop kVectoring = {"vectoring", vectoring_case, reference_vectoring, vectoring_in_domain,
                         &DigitsKernel::circular_vector};

struct Findings {
    std::uint64_t counted = 0;
    std::uint64_t disagreements = 0;
    std::vector<std::string> reports;
};

// One loop's result from `start` through every table (kernel_paths.h) against the byte loop's.  Returns false when the
// byte loop left the domain.
bool compare_paths(const Loop& loop, const Buffers& start, Findings& found,
                   const std::string& label) {
    Buffers expected = start;
    unsigned char window[64] = {};
    const unsigned steps =
        loop.reference(expected.angle, expected.field, expected.x, window, atan_table_row(0));
    if (!loop.in_domain(expected)) return false;
    ++found.counted;
    static const std::vector<KernelPath> paths = kernel_paths();
    for (const KernelPath& path : paths) {
        Buffers got = start;
        const unsigned got_steps =
            (path.table->*loop.slot)(got.angle, got.field, got.x, circular_loop_table());
        if (got == expected && got_steps == steps) continue;
        ++found.disagreements;
        if (found.reports.size() < 5)
            found.reports.push_back(std::string(loop.name) + " on the " + path.name + " table, " +
                                    label + ":\n  start " + show(start) + "\n  byte loop " +
                                    show(expected) + ", " + std::to_string(steps) +
                                    " steps\n  got   " + show(got) + ", " +
                                    std::to_string(got_steps) + " steps");
    }
    return true;
}

void run_random(const Loop& loop) {
    const std::uint64_t cases = setting("BCDMATH_LOOP_CASES", BCDMATH_LOOP_DEFAULT_CASES);
    const std::uint64_t first = setting("BCDMATH_LOOP_FIRST", 0);
    const std::uint64_t threads = std::max<std::uint64_t>(1, setting("BCDMATH_LOOP_THREADS", 1));
    const std::uint64_t seed = setting("BCDMATH_TEST_SEED", 0x5EED27C1);
    circular_loop_table();  // prepared before the threads start
    std::vector<Findings> found(threads);
    std::vector<std::thread> workers;
    for (std::uint64_t t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const std::uint64_t begin = first + cases * t / threads;
            const std::uint64_t end = first + cases * (t + 1) / threads;
            Buffers start;
            for (std::uint64_t i = begin; i < end; ++i) {
                loop.make(seed, i, start);
                compare_paths(loop, start, found[t], "case " + std::to_string(i));
            }
        });
    }
    for (std::thread& w : workers) w.join();
    std::uint64_t counted = 0;
    std::uint64_t disagreements = 0;
    for (const Findings& f : found) {
        counted += f.counted;
        disagreements += f.disagreements;
        for (const std::string& report : f.reports) ADD_FAILURE() << report;
    }
    EXPECT_EQ(disagreements, 0u) << loop.name << ": " << disagreements << " disagreements in "
                                 << counted << " cases from " << first << ", seed " << seed
                                 << " (repeat one with BCDMATH_TEST_SEED=" << seed
                                 << " BCDMATH_LOOP_FIRST=<case> BCDMATH_LOOP_CASES=1)";
    // the general states leave the domain now and then; the loaded ones never do
    EXPECT_GE(counted * 10, cases * 7) << loop.name << ": too few cases in the loops' domain";
    if (std::getenv("BCDMATH_LOOP_CASES") != nullptr)
        std::printf("%s: %llu cases from %llu (%llu in the domain), seed %llu, %llu threads, "
                    "%zu tables\n",
                    loop.name, static_cast<unsigned long long>(cases),
                    static_cast<unsigned long long>(first),
                    static_cast<unsigned long long>(counted), static_cast<unsigned long long>(seed),
                    static_cast<unsigned long long>(threads), kernel_paths().size());
}

TEST(CircularLoops, RotationAgreesWithTheByteLoop) { run_random(kRotation); }

TEST(CircularLoops, VectoringAgreesWithTheByteLoop) { run_random(kVectoring); }

}  // namespace
