// core_contract_test.cpp -- the core_ routines that the elementary functions call, run on the
// registers: the library's register R (or integer) must be the reference's, and each routine
// must leave what its contract promises to keep.
//
// Contracts, per routine:
//   core_add    R = A + B; A and B hold the two operands, possibly exchanged: a zero operand
//               exchanges nothing, different exponents leave the operand with the larger
//               exponent in A, and a non-zero difference of equal exponents leaves the operand
//               of larger magnitude in A (R has its sign);
//   core_cmp    the sign of A - B; B's sign bit inverted, A and B possibly exchanged;
//   core_mul, core_div    A and B unchanged;
//   core_sqrt, core_round, core_int, core_frac    A unchanged, B not used;
// and every one leaves registers T, U and V, the work buffers W3 and W4 and the functions'
// scratch bytes as they were (the functions keep values there across these calls).
//
// The exponent moves by the shift count are compared with the reference's as well.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_internal.h"
#include "tests/engine/differential.h"
#include "tests/engine/reference/reference_engine.h"
#include "tests/support/number_text.h"
#include "tests/support/record_hex.h"

namespace {

enum class Keeps {
    kBoth,               // A and B unchanged
    kOperandPair,        // A and B the two operands, possibly exchanged (core_add)
    kNegatedOperandPair  // A and the negated B, possibly exchanged (core_cmp)
};

struct CoreRoutine {
    const char* name;
    int (*library)(int n);
    int (*reference)(int n);
    bool gives_integer;
    Keeps keeps;
};

// Each routine, library or reference, as a call with the digit count (used by core_round).
template <void (*f)()>
int run(int) {
    f();
    return 0;
}
template <void (*f)(int)>
int run_with_count(int n) {
    f(n);
    return 0;
}
template <int (*f)()>
int run_for_integer(int) {
    return f();
}

#define BOTH(runner, name) runner<::name>, runner<reference_engine::name>

const CoreRoutine kRoutines[] = {
    {"core_add", BOTH(run, core_add), false, Keeps::kOperandPair},
    {"core_cmp", BOTH(run_for_integer, core_cmp), true, Keeps::kNegatedOperandPair},
    {"core_mul", BOTH(run, core_mul), false, Keeps::kBoth},
    {"core_div", BOTH(run, core_div), false, Keeps::kBoth},
    {"core_sqrt", BOTH(run, core_sqrt), false, Keeps::kBoth},
    {"core_round", BOTH(run_with_count, core_round), false, Keeps::kBoth},
    {"core_int", BOTH(run, core_int), false, Keeps::kBoth},
    {"core_frac", BOTH(run, core_frac), false, Keeps::kBoth},
};

#undef BOTH

bool same(const BcdNumber& a, const BcdNumber& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

BcdNumber with_sign_inverted(BcdNumber x) {
    x.flags ^= BCD_FLAG_SIGN;
    return x;
}

// The state outside registers A, B and R that the functions rely on across a core_ call.
struct KeptState {
    BcdNumber t, u, v;
    unsigned char w3[kWorkBytes], w4[kWorkBytes];
    unsigned char reduction_sign, atan_flags, exp_sign;
    const BcdNumber* coefficient_pointer;

    static KeptState now() {
        KeptState s;
        s.t = reg_t();
        s.u = reg_u();
        s.v = reg_v();
        std::memcpy(s.w3, work_w3(), kWorkBytes);
        std::memcpy(s.w4, work_w4(), kWorkBytes);
        s.reduction_sign = engine_state.functions.reduction_sign;
        s.atan_flags = engine_state.functions.atan_flags;
        s.exp_sign = engine_state.functions.exp_sign;
        s.coefficient_pointer = engine_state.functions.coefficient_pointer;
        return s;
    }
    // Names the first part that differs from `before`, or "".
    std::string changed_from(const KeptState& before) const {
        if (!same(t, before.t)) return "register T";
        if (!same(u, before.u)) return "register U";
        if (!same(v, before.v)) return "register V";
        if (std::memcmp(w3, before.w3, kWorkBytes) != 0) return "W3";
        if (std::memcmp(w4, before.w4, kWorkBytes) != 0) return "W4";
        if (reduction_sign != before.reduction_sign || atan_flags != before.atan_flags ||
            exp_sign != before.exp_sign || coefficient_pointer != before.coefficient_pointer)
            return "the functions' scratch bytes";
        return "";
    }
};

// Gives T, U, V, W3, W4 and the functions' scratch bytes contents that a routine would not
// write by chance.
void fill_kept_state(int k) {
    reg_t() = num("3.25e-17");
    reg_u() = num("-7.5e300");
    reg_v() = num("MAX");
    reg_t().mantissa[28] = static_cast<unsigned char>(k % 100);
    for (std::size_t i = 0; i < kWorkBytes; ++i) {
        work_w3()[i] = static_cast<unsigned char>(0x5A ^ i ^ k);
        work_w4()[i] = static_cast<unsigned char>(0xA5 ^ (3 * i) ^ k);
    }
    engine_state.functions.reduction_sign = 0x80;
    engine_state.functions.atan_flags = 0x81;
    engine_state.functions.exp_sign = 0x80;
    engine_state.functions.coefficient_pointer = &bcd_constants.pi;
}

// Which of the two operands core_add must leave in A, when its contract says.
// Returns nullptr when either order is allowed.
const BcdNumber* operand_for_a(const BcdNumber& x, const BcdNumber& y, const BcdNumber& r) {
    if (x.mantissa[0] == 0 || y.mantissa[0] == 0) return &x;  // no exchange
    const int ex = differential::exponent_of(x);
    const int ey = differential::exponent_of(y);
    if (ex != ey) return ex > ey ? &x : &y;
    const bool subtraction = (x.flags & BCD_FLAG_SIGN) != (y.flags & BCD_FLAG_SIGN);
    if (subtraction && r.mantissa[0] != 0)
        return (r.flags & BCD_FLAG_SIGN) == (x.flags & BCD_FLAG_SIGN) ? &x : &y;
    return nullptr;
}

// Runs one routine on both engines with A = x, B = y; returns "" or what went wrong.
std::string check_routine(const CoreRoutine& c, const BcdNumber& x, const BcdNumber& y, int n,
                          int k) {
    fill_kept_state(k);
    const KeptState before = KeptState::now();
    reg_a() = x;
    reg_b() = y;
    reg_r() = num("-4.4e44");
    const int library_value = c.library(n);
    const BcdNumber a = reg_a(), b = reg_b(), r = reg_r();
    const std::string changed = KeptState::now().changed_from(before);

    reference_engine::register_a() = x;
    reference_engine::register_b() = y;
    const int reference_value = c.reference(n);
    const BcdNumber& ref_r = reference_engine::register_r();

    std::string what;
    if (c.gives_integer ? library_value != reference_value : !same(r, ref_r)) {
        what = "R differs from the reference";
    } else if (!changed.empty()) {
        what = changed + " changed";
    } else {
        switch (c.keeps) {
        case Keeps::kBoth:
            if (!same(a, x) || !same(b, y)) what = "A or B changed";
            break;
        case Keeps::kOperandPair:
        case Keeps::kNegatedOperandPair: {
            const BcdNumber second = c.keeps == Keeps::kOperandPair ? y : with_sign_inverted(y);
            const bool kept = same(a, x) && same(b, second);
            const bool exchanged = same(a, second) && same(b, x);
            if (!kept && !exchanged) {
                what = "A and B are not the operands";
            } else if (c.keeps == Keeps::kOperandPair) {
                const BcdNumber* in_a = operand_for_a(x, y, ref_r);
                if (in_a != nullptr && !same(a, *in_a)) what = "the wrong operand is in A";
            }
            break;
        }
        }
    }
    if (what.empty()) return "";
    std::string report = std::string(c.name) + ": " + what;
    if (std::string(c.name) == "core_round") report += " (n = " + std::to_string(n) + ")";
    report += "\n  A before  = " + record_hex(x) + "   " + show(x);
    report += "\n  B before  = " + record_hex(y) + "   " + show(y);
    report += "\n  A after   = " + record_hex(a) + "\n  B after   = " + record_hex(b);
    if (c.gives_integer)
        report += "\n  library " + std::to_string(library_value) + ", reference " +
                  std::to_string(reference_value);
    else
        report += "\n  R         = " + record_hex(r) + "\n  reference = " + record_hex(ref_r);
    return report + "\n";
}

TEST(CoreContracts, RegistersAreTheReferencesAndKeptAsPromised) {
    const std::uint64_t seed = differential::run_seed();
    constexpr int kPairs = 3000;
    int failures = 0;
    for (int k = 0; k < kPairs; ++k) {
        differential::RecordSource source(seed, static_cast<std::uint64_t>(k));
        BcdNumber x, y;
        source.pair(x, y);
        const int n = source.count();
        for (const CoreRoutine& c : kRoutines) {
            const std::string report = check_routine(c, x, y, n, k);
            if (!report.empty() && ++failures <= 10)
                ADD_FAILURE() << "pair " << k << " of seed " << seed << ": " << report;
        }
    }
    EXPECT_EQ(failures, 0) << "contract failures in " << kPairs << " pairs, seed " << seed;
}

// The cases the contract names: zero operands, equal exponents of either sign, subtractions
// where the second operand is the larger, operands the window leaves out.
TEST(CoreContracts, ExchangesOfTheAdditionAsPromised) {
    const char* texts[] = {"0",        "-0",   "1.5",    "-1.5", "2.25", "-2.25",   "1.5e-3",
                           "-2.25e-3", "1e60", "-1e-60", "MAX",  "-MAX", "1e-9999", "9.(9*57)e-1"};
    for (const char* xt : texts) {
        for (const char* yt : texts) {
            for (const CoreRoutine& c : kRoutines) {
                const std::string report = check_routine(c, num(xt), num(yt), 30, 1);
                EXPECT_TRUE(report.empty()) << xt << ", " << yt << ": " << report;
            }
        }
    }
}

}  // namespace
