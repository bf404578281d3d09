// operations_fuzz.cpp -- fuzz target: two valid numbers through every entry point of the
// engine and of the elementary functions.
//
// The input is decoded into two valid numbers x and y (any digits, any exponent, any of the
// four meaningful flag bits), a digit count for bcd_round, a polynomial degree -3..3, a
// function selector and four polynomial coefficients.  Every engine entry point runs on each
// input; of the elementary functions (and bcd_poly) the selector picks one per input, and the
// corpus replay (built with BCDMATH_FUZZ_REPLAY) runs all of them on every input.  One-argument
// entry points run on x and on y, two-argument ones on (x, y) and (y, x), each once into a
// separate result and once with the result written over an argument: both results must be the
// same 32 bytes, and valid.  The identities that hold exactly by the design are checked too:
//   x - x is zero (32 zero bytes for a nonzero x), 0 + x = x, x + 0 = x for a nonzero x,
//   -(-x) = x, abs(neg(x)) has x's digits, exponent and flags except the sign, copy(x) = x,
//   cmp(x, y) = -cmp(y, x) in {-1, 0, 1}, cmp(x, x) = 0, max and min return x or y.
//
// Any bytes after the coefficients are taken 64 at a time as two raw records x', y' (the last
// ones padded with zeros), valid or not, and every engine entry point runs on them under the
// checks of tests/support/any_record_checks.h: nothing read or written outside the arguments,
// the same result wherever it is written, the results fixed whatever the digits.
//
// Number encoding (missing bytes read as zero): one byte b gives the flags b & 0xE2 and the
// count of mantissa bytes that follow (bits 0x1D: 0 to 15 bytes, 15 meaning all 29), then two
// exponent bytes, then the mantissa bytes; a half byte v becomes the digit v % 10.  A nonzero
// first mantissa byte with d1 = 0 gets d1 = 1; a zero exponent loses its sign.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/bcd_number.h"
#include "functions/circular/circular.h"
#include "functions/explog/explog.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/any_record_checks.h"

namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    unsigned char byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    bool at_end() const { return pos_ >= size_; }

    // The next 32 bytes as they are, zeros past the end of the input.
    BcdNumber raw_record() {
        BcdNumber x;
        unsigned char* b = reinterpret_cast<unsigned char*>(&x);
        for (std::size_t i = 0; i < sizeof x; ++i) b[i] = byte();
        return x;
    }

    BcdNumber number() {
        BcdNumber x;
        std::memset(&x, 0, sizeof x);
        const unsigned char b = byte();
        x.flags = b & (BCD_FLAG_SIGN | BCD_FLAG_EXPONENT_SIGN | BCD_FLAG_OVERFLOW | BCD_FLAG_ERROR);
        unsigned count = ((b >> 1) & 0x0E) | (b & 0x01);  // bits 0x10, 0x08, 0x04, 0x01
        if (count == 15) count = BCD_MANTISSA_BYTES;
        x.exponent[0] = digits(byte());
        x.exponent[1] = digits(byte());
        for (unsigned k = 0; k < count; ++k) x.mantissa[k] = digits(byte());
        if (x.mantissa[0] != 0 && (x.mantissa[0] >> 4) == 0) x.mantissa[0] |= 0x10;
        if (x.exponent[0] == 0 && x.exponent[1] == 0)
            x.flags &= static_cast<unsigned char>(~BCD_FLAG_EXPONENT_SIGN);
        return x;
    }

private:
    static unsigned char digits(unsigned char v) {
        return static_cast<unsigned char>((((v >> 4) % 10) << 4) | ((v & 0x0F) % 10));
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

using Unary = void (*)(const BcdNumber*, BcdNumber*);
using Binary = void (*)(const BcdNumber*, const BcdNumber*, BcdNumber*);

struct NamedUnary {
    const char* name;
    Unary f;
};
struct NamedBinary {
    const char* name;
    Binary f;
};

// The engine's entry points: each input runs all of them.
const NamedUnary kEngineUnary[] = {
    {"bcd_sqrt", bcd_sqrt}, {"bcd_int", bcd_int},   {"bcd_frac", bcd_frac}, {"bcd_abs", bcd_abs},
    {"bcd_nabs", bcd_nabs}, {"bcd_neg", bcd_neg},   {"bcd_copy", bcd_copy},
};
const NamedBinary kEngineBinary[] = {
    {"bcd_add", bcd_add}, {"bcd_sub", bcd_sub}, {"bcd_mul", bcd_mul},
    {"bcd_div", bcd_div}, {"bcd_max", bcd_max}, {"bcd_min", bcd_min},
};

// The elementary functions: each input runs the one its selector byte picks (they take up to
// a millisecond each), the corpus replay runs every one of them on every input.
const NamedUnary kFunctionUnary[] = {
    {"bcd_tan", bcd_tan},       {"bcd_cot", bcd_cot},       {"bcd_sin", bcd_sin},
    {"bcd_cos", bcd_cos},       {"bcd_csc", bcd_csc},       {"bcd_sec", bcd_sec},
    {"bcd_abs_sin", bcd_abs_sin}, {"bcd_atan", bcd_atan},   {"bcd_acot", bcd_acot},
    {"bcd_asin", bcd_asin},     {"bcd_acos", bcd_acos},     {"bcd_acsc", bcd_acsc},
    {"bcd_asec", bcd_asec},     {"bcd_ln", bcd_ln},         {"bcd_exponent", bcd_exponent},
    {"bcd_log10", bcd_log10},   {"bcd_exp", bcd_exp},       {"bcd_pow10", bcd_pow10},
    {"bcd_sinh", bcd_sinh},     {"bcd_cosh", bcd_cosh},     {"bcd_tanh", bcd_tanh},
    {"bcd_coth", bcd_coth},     {"bcd_csch", bcd_csch},     {"bcd_sech", bcd_sech},
    {"bcd_asinh", bcd_asinh},   {"bcd_acosh", bcd_acosh},   {"bcd_atanh", bcd_atanh},
    {"bcd_acoth", bcd_acoth},   {"bcd_asech", bcd_asech},   {"bcd_acsch", bcd_acsch},
    {"bcd_lgamma", bcd_lgamma},
};
const NamedBinary kFunctionBinary[] = {
    {"bcd_atan2", bcd_atan2}, {"bcd_hypot", bcd_hypot}, {"bcd_pow", bcd_pow},
};
constexpr unsigned kFunctionUnaryCount = sizeof kFunctionUnary / sizeof kFunctionUnary[0];
constexpr unsigned kFunctionBinaryCount = sizeof kFunctionBinary / sizeof kFunctionBinary[0];
constexpr unsigned kPolyChoice = kFunctionUnaryCount + kFunctionBinaryCount;
constexpr unsigned kChoices = kPolyChoice + 1;

#if defined(BCDMATH_FUZZ_REPLAY)
constexpr bool kEveryFunction = true;
#else
constexpr bool kEveryFunction = false;
#endif

void report(const char* name, const BcdNumber& x, const BcdNumber* y) {
    std::fprintf(stderr, "operation %s\n", name);
    fuzz::print_record("x", x);
    if (y) fuzz::print_record("y", *y);
}

// Runs f(x) into a separate record and in place; returns the result.
BcdNumber run_unary(const NamedUnary& op, const BcdNumber& x) {
    BcdNumber out;
    op.f(&x, &out);
    BcdNumber in_place = x;
    op.f(&in_place, &in_place);
    if (!bcd_is_valid(&out)) report(op.name, x, nullptr);
    fuzz::require_valid(out, op.name);
    if (!fuzz::same_bytes(out, in_place)) {
        report(op.name, x, nullptr);
        fuzz::print_record("separate result", out);
        fuzz::print_record("result over x", in_place);
        fuzz::fail("the result written over the argument differs", op.name);
    }
    return out;
}

BcdNumber run_binary(const NamedBinary& op, const BcdNumber& x, const BcdNumber& y) {
    BcdNumber out;
    op.f(&x, &y, &out);
    BcdNumber first = x;
    op.f(&first, &y, &first);
    BcdNumber second = y;
    op.f(&x, &second, &second);
    if (!bcd_is_valid(&out)) report(op.name, x, &y);
    fuzz::require_valid(out, op.name);
    if (!fuzz::same_bytes(out, first) || !fuzz::same_bytes(out, second)) {
        report(op.name, x, &y);
        fuzz::print_record("separate result", out);
        fuzz::print_record("result over x", first);
        fuzz::print_record("result over y", second);
        fuzz::fail("the result written over an argument differs", op.name);
    }
    return out;
}

void check_identities(const BcdNumber& x, const BcdNumber& y) {
    const bool x_zero = x.mantissa[0] == 0;
    BcdNumber zero;
    bcd_zero(&zero);
    BcdNumber r;

    bcd_sub(&x, &x, &r);
    FUZZ_REQUIRE(r.mantissa[0] == 0, "x - x is zero");
    if (!x_zero) FUZZ_REQUIRE(fuzz::same_bytes(r, zero), "x - x is 32 zero bytes for a nonzero x");

    // Adding a zero returns the other operand whole; a zero first operand returns the second.
    bcd_add(&zero, &x, &r);
    FUZZ_REQUIRE(fuzz::same_bytes(r, x), "0 + x = x");
    bcd_add(&x, &zero, &r);
    FUZZ_REQUIRE(fuzz::same_bytes(r, x_zero ? zero : x), "x + 0 = x (0 for a zero x)");

    BcdNumber n;
    bcd_neg(&x, &n);
    bcd_neg(&n, &r);
    FUZZ_REQUIRE(fuzz::same_bytes(r, x), "-(-x) = x");
    bcd_abs(&n, &r);
    FUZZ_REQUIRE(std::memcmp(r.exponent, x.exponent, sizeof x.exponent) == 0 &&
                     std::memcmp(r.mantissa, x.mantissa, sizeof x.mantissa) == 0,
                 "abs(neg(x)) has x's exponent and digits");
    FUZZ_REQUIRE(r.flags == (x.flags & ~BCD_FLAG_SIGN), "abs(neg(x)) has x's flags but the sign");

    bcd_copy(&x, &r);
    FUZZ_REQUIRE(fuzz::same_bytes(r, x), "copy(x) = x");

    const int xy = bcd_cmp(&x, &y);
    const int yx = bcd_cmp(&y, &x);
    FUZZ_REQUIRE(xy >= -1 && xy <= 1, "cmp gives -1, 0 or +1");
    if (xy != -yx) {
        report("bcd_cmp", x, &y);
        std::fprintf(stderr, "  cmp(x, y) = %d, cmp(y, x) = %d\n", xy, yx);
        fuzz::fail("cmp(x, y) = -cmp(y, x)", "bcd_cmp");
    }
    FUZZ_REQUIRE(bcd_cmp(&x, &x) == 0, "cmp(x, x) = 0");

    bcd_max(&x, &y, &r);
    FUZZ_REQUIRE(fuzz::same_bytes(r, xy < 0 ? y : x), "max(x, y) is y when x < y, else x");
    bcd_min(&x, &y, &r);
    FUZZ_REQUIRE(fuzz::same_bytes(r, xy < 0 ? x : y), "min(x, y) is x when x < y, else y");
}

// The polynomial: degree -3..3 over a table of four coefficients, at x.
void check_poly(const BcdNumber* table, const BcdNumber& x, int degree) {
    BcdNumber r;
    bcd_poly(table, &x, &r, degree);
    fuzz::require_valid(r, "bcd_poly");
    BcdNumber in_place = x;
    bcd_poly(table, &in_place, &in_place, degree);
    FUZZ_REQUIRE(fuzz::same_bytes(r, in_place), "bcd_poly over its argument");
}

void run_function(unsigned choice, const BcdNumber& x, const BcdNumber& y, const BcdNumber* table,
                  int degree) {
    if (choice < kFunctionUnaryCount) {
        run_unary(kFunctionUnary[choice], x);
        run_unary(kFunctionUnary[choice], y);
    } else if (choice < kPolyChoice) {
        run_binary(kFunctionBinary[choice - kFunctionUnaryCount], x, y);
        run_binary(kFunctionBinary[choice - kFunctionUnaryCount], y, x);
    } else {
        check_poly(table, x, degree);
        check_poly(table, y, degree);
    }
}

}  // namespace

// Input: x, y, a digit count byte, a degree byte, a function selector byte, four coefficients.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    const BcdNumber x = in.number();
    const BcdNumber y = in.number();
    const int digits = static_cast<int8_t>(in.byte());  // any count, negative ones included
    const int degree = static_cast<int>(in.byte() % 7) - 3;
    const unsigned choice = in.byte() % kChoices;
    BcdNumber table[4];
    for (BcdNumber& c : table) c = in.number();
    fuzz::require_valid(x, "decoded x");
    fuzz::require_valid(y, "decoded y");

    for (const NamedUnary& op : kEngineUnary) {
        run_unary(op, x);
        run_unary(op, y);
    }
    for (const NamedBinary& op : kEngineBinary) {
        run_binary(op, x, y);
        run_binary(op, y, x);
    }
    BcdNumber r;
    for (int n : {digits, 1 + (digits & 63)}) {
        bcd_round(&x, &r, n);
        fuzz::require_valid(r, "bcd_round");
        BcdNumber in_place = x;
        bcd_round(&in_place, &in_place, n);
        FUZZ_REQUIRE(fuzz::same_bytes(r, in_place), "bcd_round over its argument");
    }
    bcd_zero(&r);
    fuzz::require_valid(r, "bcd_zero");
    check_identities(x, y);
    check_identities(y, x);

    if (kEveryFunction) {
        for (unsigned c = 0; c < kChoices; ++c) run_function(c, x, y, table, degree);
    } else {
        run_function(choice, x, y, table, degree);
    }

    while (!in.at_end()) {
        const BcdNumber raw_x = in.raw_record();
        const BcdNumber raw_y = in.raw_record();
        const std::string report = any_record::check_every_entry_point(raw_x, raw_y, digits);
        if (!report.empty()) {
            std::fprintf(stderr, "%s", report.c_str());
            fuzz::fail("a check on raw records failed", "raw records");
        }
    }
    return 0;
}
