// thread_test.cpp -- the engine's state is per thread: the same few thousand operations (basic
// operations, conversions and some functions) on 8 threads at once give, byte for byte, the
// results of one thread.  Each thread starts at a different place in the list and sets its own
// display digits, so that the threads are in different operations at any moment and a setting
// of one thread would show in another's output.  Run under ThreadSanitizer by
// scripts/thread_check.sh.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "decimal/conversion.h"
#include "engine/bcd_number.h"
#include "functions/circular/circular.h"
#include "functions/explog/explog.h"
#include "tests/support/number_text.h"

namespace {

constexpr int kThreads = 8;
constexpr int kOperations = 3000;

enum Kind {
    kAdd, kSub, kMul, kDiv, kSqrt, kCmp, kRound, kInt, kFrac, kMax,   // basic operations
    kParse, kDisplay, kFixed, kFromDouble, kToDouble,                 // conversions
    kSin, kExp, kLn, kAtan,                                           // functions
    kKinds
};

struct Operation {
    Kind kind;
    BcdNumber x;
    BcdNumber y;
    int n;             // digit count of the rounding, decimals of the fixed-point text
    std::string text;  // word of the parser
    double d;          // value of from_double
};

class Generator {
public:
    explicit Generator(std::uint64_t seed) : state_(seed) {}
    unsigned next(unsigned bound) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(state_ >> 33) % bound;
    }
    // A word of up to 58 significant digits with an exponent in -span..span.
    std::string word(int span) {
        std::string w = next(2) ? "-" : "";
        w += static_cast<char>('1' + next(9));
        w += '.';
        const unsigned digits = next(58);
        for (unsigned k = 0; k < digits; ++k) w += static_cast<char>('0' + next(10));
        w += "e" + std::to_string(static_cast<int>(next(2 * span + 1)) - span);
        return w;
    }
    BcdNumber number(int span) {
        switch (next(16)) {
            case 0: return num("0");
            case 1: return num(next(2) ? "MAX" : "-MAX");
            default: return num(word(span));
        }
    }

private:
    std::uint64_t state_;
};

std::vector<Operation> make_operations() {
    Generator g(20240611);
    std::vector<Operation> ops;
    ops.reserve(kOperations);
    for (int k = 0; k < kOperations; ++k) {
        Operation op{};
        op.kind = static_cast<Kind>(k % kKinds);
        const bool function = op.kind >= kSin;
        op.x = g.number(function ? 1 : 30);
        op.y = g.number(30);
        op.n = static_cast<int>(g.next(60));
        op.text = g.word(9999) + (g.next(4) == 0 ? "x1" : "");
        op.d = static_cast<double>(static_cast<int>(g.next(2000001)) - 1000000) / (1 + g.next(999));
        ops.push_back(op);
    }
    return ops;
}

std::string bytes_of(const BcdNumber& x) {
    return std::string(reinterpret_cast<const char*>(&x), sizeof x);
}

// One operation's result as a byte string: the record, the integer or the text it gives.
std::string run(const Operation& op) {
    BcdNumber r{};
    char text[BCD_OUTPUT_BUFFER];
    switch (op.kind) {
        case kAdd: bcd_add(&op.x, &op.y, &r); break;
        case kSub: bcd_sub(&op.x, &op.y, &r); break;
        case kMul: bcd_mul(&op.x, &op.y, &r); break;
        case kDiv: bcd_div(&op.x, &op.y, &r); break;
        case kSqrt: bcd_abs(&op.x, &r); bcd_sqrt(&r, &r); break;
        case kCmp: return std::to_string(bcd_cmp(&op.x, &op.y));
        case kRound: bcd_round(&op.x, &r, 1 + op.n); break;
        case kInt: bcd_int(&op.x, &r); break;
        case kFrac: bcd_frac(&op.x, &r); break;
        case kMax: bcd_max(&op.x, &op.y, &r); break;
        case kParse: parse_number(op.text.c_str(), &r); break;
        case kDisplay: format_display(&op.x, text); return text;
        case kFixed: format_fixed(&op.x, op.n, text); return text;
        case kFromDouble: from_double(op.d, &r); break;
        case kToDouble: std::snprintf(text, sizeof text, "%.17g", to_double(&op.y)); return text;
        case kSin: bcd_sin(&op.x, &r); break;
        case kExp: bcd_exp(&op.x, &r); break;
        case kLn: bcd_ln(&op.x, &r); break;
        case kAtan: bcd_atan(&op.x, &r); break;
        case kKinds: break;
    }
    return bytes_of(r);
}

int display_digits_of(int thread) { return 2 + (thread * 7) % 57; }

// Runs every operation once, starting at `first` and wrapping around; results by index.
std::vector<std::string> run_all(const std::vector<Operation>& ops, std::size_t first, int digits) {
    set_display_digits(digits);
    std::vector<std::string> results(ops.size());
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const std::size_t i = (first + k) % ops.size();
        results[i] = run(ops[i]);
    }
    return results;
}

TEST(Threads, EightThreadsGiveTheResultsOfOne) {
#if defined(BCDMATH_STATIC_STATE)
    // One process-wide state: the threads would share the working registers and buffers.
    // Not merely wrong results: a thread that subtracts a table row from a remainder buffer
    // another thread has just brought below it wraps the remainder to about 10^68, and the
    // loop of exp's table product (or of the circular pseudo-rotation) that subtracts rows
    // while the remainder is not below them then runs practically for ever.
    GTEST_SKIP() << "a build with one process-wide engine state runs no two operations at once";
#endif
    const std::vector<Operation> ops = make_operations();

    // Expected: one thread, each display-digits setting that a worker will use.
    std::vector<std::vector<std::string>> expected(kThreads);
    for (int t = 0; t < kThreads; ++t) expected[t] = run_all(ops, 0, display_digits_of(t));
    set_display_digits(58);

    std::vector<std::vector<std::string>> got(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            const std::size_t first = static_cast<std::size_t>(t) * ops.size() / kThreads;
            got[t] = run_all(ops, first, display_digits_of(t));
        });
    }
    for (std::thread& w : workers) w.join();

    for (int t = 0; t < kThreads; ++t) {
        int mismatches = 0;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            if (got[t][i] == expected[t][i]) continue;
            if (++mismatches <= 3)
                ADD_FAILURE() << "thread " << t << ", operation " << i << " (kind " << ops[i].kind
                              << "): differs from the single-threaded result";
        }
        EXPECT_EQ(mismatches, 0) << "thread " << t;
    }
}

// A new thread starts with 58 display digits, whatever another thread has set.
TEST(Threads, DisplayDigitsAreASettingOfEachThread) {
    const BcdNumber third = num("3.(3*57)e-1");
    set_display_digits(5);
    char here[BCD_OUTPUT_BUFFER];
    format_display(&third, here);
    std::string there;
    std::thread([&] {
        char text[BCD_OUTPUT_BUFFER];
        format_display(&third, text);
        there = text;
    }).join();
    set_display_digits(58);
    EXPECT_STREQ(here, "+3.3333E-0001");
    EXPECT_EQ(there, "+3.333333333333333333333333333333333333333333333333333333333E-0001");
}

}  // namespace
