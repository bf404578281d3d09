// any_record_checks.h -- what every basic operation of the engine must do with records of any
// bytes, valid or not: non-decimal half bytes, unused flag bits, an unnormalised mantissa, a
// signed zero exponent.
//
// For such records the digits of a result are arbitrary, so nothing is compared with the
// reference.  What is checked, for every entry point:
//   - nothing outside the arguments is written: the records sit between guard bytes, and the
//     operands are left as they were;
//   - each argument is also passed as a heap record of exactly 32 bytes, so that under
//     AddressSanitizer a read or write outside it is reported; the result is the same;
//   - the result written over an operand is the result written into a separate record;
//   - the results the design gives whatever the digits: a zero operand of addition and
//     subtraction returns the other operand, a zero factor gives 32 zero bytes, a zero divisor
//     +MAX with the error flag, a negative radicand the error zero, a rounding of a number with
//     the overflow marker returns it, the integer part of a negative exponent is zero and its
//     fraction part the number itself; products, quotients and roots have a fresh flags byte;
//     copy, abs, neg and nabs change at most the sign bit; max and min return one operand;
//     bcd_cmp gives -1, 0 or +1;
//   - the unused flag bits (0x01, 0x04, 0x08, 0x10) are tested by no operation: a record that
//     is valid but for them gives the result of the record without them, with at most those
//     bits added to the result's flags byte.
//
// Header only and without GoogleTest, so that the engine tests and the fuzz targets share it.
#ifndef BCDMATH_TESTS_SUPPORT_ANY_RECORD_CHECKS_H
#define BCDMATH_TESTS_SUPPORT_ANY_RECORD_CHECKS_H

#include <cstring>
#include <memory>
#include <string>

#include "engine/bcd_number.h"
#include "tests/support/record_hex.h"

namespace any_record {

constexpr unsigned char kUnusedFlags = 0x01 | 0x04 | 0x08 | 0x10;
constexpr unsigned char kGuard = 0xC3;

enum class Shape { kUnary, kBinary, kCompare, kRound, kNone };

struct EntryPoint {
    const char* name;
    Shape shape;
    void (*unary)(const BcdNumber*, BcdNumber*);
    void (*binary)(const BcdNumber*, const BcdNumber*, BcdNumber*);
    int (*compare)(const BcdNumber*, const BcdNumber*);
    void (*round)(const BcdNumber*, BcdNumber*, int);
    void (*none)(BcdNumber*);
};

inline const EntryPoint* entry_points(std::size_t& count) {
    static const EntryPoint kAll[] = {
        {"bcd_add", Shape::kBinary, nullptr, bcd_add, nullptr, nullptr, nullptr},
        {"bcd_sub", Shape::kBinary, nullptr, bcd_sub, nullptr, nullptr, nullptr},
        {"bcd_mul", Shape::kBinary, nullptr, bcd_mul, nullptr, nullptr, nullptr},
        {"bcd_div", Shape::kBinary, nullptr, bcd_div, nullptr, nullptr, nullptr},
        {"bcd_sqrt", Shape::kUnary, bcd_sqrt, nullptr, nullptr, nullptr, nullptr},
        {"bcd_cmp", Shape::kCompare, nullptr, nullptr, bcd_cmp, nullptr, nullptr},
        {"bcd_max", Shape::kBinary, nullptr, bcd_max, nullptr, nullptr, nullptr},
        {"bcd_min", Shape::kBinary, nullptr, bcd_min, nullptr, nullptr, nullptr},
        {"bcd_round", Shape::kRound, nullptr, nullptr, nullptr, bcd_round, nullptr},
        {"bcd_int", Shape::kUnary, bcd_int, nullptr, nullptr, nullptr, nullptr},
        {"bcd_frac", Shape::kUnary, bcd_frac, nullptr, nullptr, nullptr, nullptr},
        {"bcd_abs", Shape::kUnary, bcd_abs, nullptr, nullptr, nullptr, nullptr},
        {"bcd_nabs", Shape::kUnary, bcd_nabs, nullptr, nullptr, nullptr, nullptr},
        {"bcd_neg", Shape::kUnary, bcd_neg, nullptr, nullptr, nullptr, nullptr},
        {"bcd_copy", Shape::kUnary, bcd_copy, nullptr, nullptr, nullptr, nullptr},
        {"bcd_zero", Shape::kNone, nullptr, nullptr, nullptr, nullptr, bcd_zero},
    };
    count = sizeof kAll / sizeof kAll[0];
    return kAll;
}

inline bool same(const BcdNumber& a, const BcdNumber& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
inline bool zero(const BcdNumber& x) { return x.mantissa[0] == 0; }

// What one call gives: the result record (or the comparison's integer).
struct Outcome {
    BcdNumber out;
    int value;
};

// Calls e with the arguments at the given addresses (y and out unused where e takes fewer).
inline int call(const EntryPoint& e, const BcdNumber* x, const BcdNumber* y, int n,
                BcdNumber* out) {
    switch (e.shape) {
    case Shape::kUnary: e.unary(x, out); return 0;
    case Shape::kBinary: e.binary(x, y, out); return 0;
    case Shape::kCompare: return e.compare(x, y);
    case Shape::kRound: e.round(x, out, n); return 0;
    case Shape::kNone: e.none(out); return 0;
    }
    return 0;
}

// Runs e on x, y (and n) in every way listed above that concerns memory and placement; on
// success returns "" and sets `result`.
inline std::string run_guarded(const EntryPoint& e, const BcdNumber& x, const BcdNumber& y, int n,
                               Outcome& result) {
    // guard | x | guard | y | guard | out | guard
    unsigned char block[7 * 32];
    std::memset(block, kGuard, sizeof block);
    BcdNumber* gx = reinterpret_cast<BcdNumber*>(block + 32);
    BcdNumber* gy = reinterpret_cast<BcdNumber*>(block + 96);
    BcdNumber* gout = reinterpret_cast<BcdNumber*>(block + 160);
    std::memcpy(gx, &x, 32);
    std::memcpy(gy, &y, 32);
    result.value = call(e, gx, gy, n, gout);
    std::memcpy(&result.out, gout, 32);
    for (int g : {0, 2, 4, 6})
        for (int i = 0; i < 32; ++i)
            if (block[32 * g + i] != kGuard) return "wrote outside its arguments";
    if (!same(*gx, x) || !same(*gy, y)) return "changed an operand";
    if (e.shape == Shape::kCompare)
        return result.value >= -1 && result.value <= 1 ? ""
                                                       : "gave a comparison other than -1, 0, +1";

    // Exact heap records: AddressSanitizer sees any access past their 32 bytes.
    auto hx = std::make_unique<BcdNumber>(x);
    auto hy = std::make_unique<BcdNumber>(y);
    auto hout = std::make_unique<BcdNumber>();
    call(e, hx.get(), hy.get(), n, hout.get());
    if (!same(*hout, result.out)) return "gave another result from heap records";
    if (e.shape == Shape::kNone) return "";

    // Over x, over y, and op(x, x) over x against op(x, x) into a separate record.
    BcdNumber over = x;
    call(e, &over, hy.get(), n, &over);
    if (!same(over, result.out)) return "gave another result written over x";
    if (e.shape == Shape::kBinary) {
        over = y;
        call(e, hx.get(), &over, n, &over);
        if (!same(over, result.out)) return "gave another result written over y";
        BcdNumber separate;
        call(e, hx.get(), hx.get(), n, &separate);
        over = x;
        call(e, &over, &over, n, &over);
        if (!same(over, separate)) return "gave another result of op(x, x) written over x";
    }
    return "";
}

inline BcdNumber with_flags(BcdNumber x, unsigned char flags) {
    x.flags = flags;
    return x;
}

// The results the design fixes whatever the digits; "" when r is what it must be.
inline std::string documented_result(const EntryPoint& e, const BcdNumber& x, const BcdNumber& y,
                                     const Outcome& r) {
    const std::string name = e.name;
    const BcdNumber& out = r.out;
    const unsigned char sign = BCD_FLAG_SIGN;
    BcdNumber zeros;
    std::memset(&zeros, 0, sizeof zeros);
    if (name == "bcd_copy" && !same(out, x)) return "is not x";
    if (name == "bcd_abs" && !same(out, with_flags(x, x.flags & ~sign))) return "is not x unsigned";
    if (name == "bcd_neg" && !same(out, zero(x) ? x : with_flags(x, x.flags ^ sign)))
        return "is not x with the sign inverted (a zero unchanged)";
    if (name == "bcd_nabs" && !same(out, zero(x) ? x : with_flags(x, x.flags | sign)))
        return "is not x with the sign set (a zero unchanged)";
    if (name == "bcd_zero" && !same(out, zeros)) return "is not 32 zero bytes";
    if (name == "bcd_max" || name == "bcd_min") {
        const bool less = bcd_cmp(&x, &y) < 0;
        const BcdNumber& chosen = (name == "bcd_max") == less ? y : x;
        if (!same(out, chosen)) return "is not the operand that bcd_cmp chooses";
    }
    if (name == "bcd_add") {
        if (zero(x) && !same(out, y)) return "of a zero x is not y";
        if (!zero(x) && zero(y) && !same(out, x)) return "of a zero y is not x";
    }
    if (name == "bcd_sub") {
        if (zero(x) && !same(out, zero(y) ? y : with_flags(y, y.flags ^ sign)))
            return "of a zero x is not -y";
        if (!zero(x) && zero(y) && !same(out, x)) return "of a zero y is not x";
    }
    if (name == "bcd_mul") {
        if ((zero(x) || zero(y)) && !same(out, zeros))
            return "of a zero factor is not 32 zero bytes";
        if (out.flags & ~(BCD_FLAG_SIGN | BCD_FLAG_EXPONENT_SIGN | BCD_FLAG_OVERFLOW))
            return "has a flags byte that is not fresh";
    }
    if (name == "bcd_div") {
        if (zero(y)) {
            if (!same(out,
                      with_flags(bcd_constants.max_positive, BCD_FLAG_OVERFLOW | BCD_FLAG_ERROR)))
                return "by zero is not +MAX with the error flag";
        } else if (zero(x) && !same(out, zeros)) {
            return "of a zero dividend is not 32 zero bytes";
        }
        if (out.flags & kUnusedFlags) return "has a flags byte that is not fresh";
    }
    if (name == "bcd_sqrt") {
        BcdNumber error_zero = zeros;
        error_zero.flags = BCD_FLAG_ERROR;
        if (zero(x) && !same(out, zeros)) return "of zero is not 32 zero bytes";
        if (!zero(x) && (x.flags & sign) && !same(out, error_zero))
            return "of a negative is not the error zero";
        if (!zero(x) && !(x.flags & sign) && (out.flags & ~BCD_FLAG_EXPONENT_SIGN))
            return "has a flags byte that is not fresh";
    }
    if (name == "bcd_round" && (x.flags & BCD_FLAG_OVERFLOW) && !same(out, x))
        return "of a number with the overflow marker is not the number";
    if (name == "bcd_int" && (x.flags & BCD_FLAG_EXPONENT_SIGN) && !same(out, zeros))
        return "of a negative exponent is not 32 zero bytes";
    if (name == "bcd_frac") {
        if ((x.flags & BCD_FLAG_EXPONENT_SIGN) && !same(out, x))
            return "of a negative exponent is not x";
        if (!(x.flags & BCD_FLAG_EXPONENT_SIGN) &&
            (out.flags & ~(BCD_FLAG_SIGN | BCD_FLAG_EXPONENT_SIGN)))
            return "has a flags byte that is not fresh";
    }
    return "";
}

// The unused flag bits are inert: r (of x, y) against clean (of x, y without them).
inline std::string unused_bits_inert(const EntryPoint& e, const BcdNumber& x, const BcdNumber& y,
                                     const Outcome& r, const Outcome& clean) {
    if (e.shape == Shape::kCompare) return r.value == clean.value ? "" : "compares otherwise";
    const unsigned char allowed = (x.flags | y.flags) & kUnusedFlags;
    BcdNumber stripped = r.out;
    stripped.flags &= static_cast<unsigned char>(~kUnusedFlags);
    if (!same(stripped, clean.out) || (r.out.flags & kUnusedFlags & ~allowed))
        return "differs from the result without the unused flag bits: " + record_hex(clean.out);
    return "";
}

inline bool valid_but_for_unused_flags(const BcdNumber& x) {
    const BcdNumber clean = with_flags(x, x.flags & ~kUnusedFlags);
    return bcd_is_valid(&clean) != 0;
}

// Every check on every entry point for x, y and the digit count n; "" when all hold.
inline std::string check_every_entry_point(const BcdNumber& x, const BcdNumber& y, int n) {
    std::size_t count = 0;
    const EntryPoint* all = entry_points(count);
    const bool flags_only = valid_but_for_unused_flags(x) && valid_but_for_unused_flags(y);
    for (std::size_t i = 0; i < count; ++i) {
        const EntryPoint& e = all[i];
        Outcome r{};
        std::string what = run_guarded(e, x, y, n, r);
        if (what.empty()) {
            const std::string bad = documented_result(e, x, y, r);
            if (!bad.empty()) what = "result " + bad;
        }
        if (what.empty() && flags_only) {
            const BcdNumber cx = with_flags(x, x.flags & ~kUnusedFlags);
            const BcdNumber cy = with_flags(y, y.flags & ~kUnusedFlags);
            Outcome clean{};
            clean.value = call(e, &cx, &cy, n, &clean.out);
            what = unused_bits_inert(e, x, y, r, clean);
        }
        if (what.empty()) continue;
        std::string report = std::string(e.name) + " " + what;
        if (e.shape == Shape::kRound) report += " (n = " + std::to_string(n) + ")";
        report += "\n  x      = " + record_hex(x) + "\n  y      = " + record_hex(y);
        if (e.shape == Shape::kCompare)
            report += "\n  value  = " + std::to_string(r.value);
        else
            report += "\n  result = " + record_hex(r.out);
        return report + "\n";
    }
    return "";
}

}  // namespace any_record

#endif  // BCDMATH_TESTS_SUPPORT_ANY_RECORD_CHECKS_H
