// differential.cpp -- the operation table, the comparison of one call on both engines and the
// source of valid records (see differential.h).
#include "tests/engine/differential.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "tests/engine/reference/reference_engine.h"
#include "tests/support/number_text.h"
#include "tests/support/record_hex.h"

namespace differential {
namespace {

// Each entry point, library or reference, as an Apply.
template <auto f>
int apply_unary(const BcdNumber* x, const BcdNumber*, int, BcdNumber* out) {
    // The call's own result goes to `out`. The 0 returned below only fills the common signature,
    // and `disagreement` looks at the int for comparisons alone.
    f(x, out);
    return 0;
}
template <auto f>
int apply_binary(const BcdNumber* x, const BcdNumber* y, int, BcdNumber* out) {
    f(x, y, out);
    return 0;
}
// The comparison's answer is the returned int and `out` is left untouched, so `disagreement` must
// judge kCompare by the ints and not by the records.
template <auto f>
int apply_compare(const BcdNumber* x, const BcdNumber* y, int, BcdNumber*) {
    return f(x, y);
}
// The count comes last in the entry point but before `out` in the common signature, hence the
// changed order in the call.
template <auto f>
int apply_round(const BcdNumber* x, const BcdNumber*, int n, BcdNumber* out) {
    f(x, out, n);
    return 0;
}
template <auto f>
int apply_none(const BcdNumber*, const BcdNumber*, int, BcdNumber* out) {
    f(out);
    return 0;
}

// One name yields both columns of a row, the global function and its namesake in reference_engine,
// so a row cannot pair two different operations.
#define BOTH(apply, name) apply<::name>, apply<reference_engine::name>

// The shape in each row must match the adaptor beside it: it decides which placements are offered,
// how the results are compared and whether y or n appears in a report.
const Operation kOperations[] = {
    {"bcd_add", Shape::kBinary, BOTH(apply_binary, bcd_add)},
    {"bcd_sub", Shape::kBinary, BOTH(apply_binary, bcd_sub)},
    {"bcd_mul", Shape::kBinary, BOTH(apply_binary, bcd_mul)},
    {"bcd_div", Shape::kBinary, BOTH(apply_binary, bcd_div)},
    {"bcd_sqrt", Shape::kUnary, BOTH(apply_unary, bcd_sqrt)},
    {"bcd_cmp", Shape::kCompare, BOTH(apply_compare, bcd_cmp)},
    {"bcd_max", Shape::kBinary, BOTH(apply_binary, bcd_max)},
    {"bcd_min", Shape::kBinary, BOTH(apply_binary, bcd_min)},
    {"bcd_round", Shape::kRound, BOTH(apply_round, bcd_round)},
    {"bcd_int", Shape::kUnary, BOTH(apply_unary, bcd_int)},
    {"bcd_frac", Shape::kUnary, BOTH(apply_unary, bcd_frac)},
    {"bcd_abs", Shape::kUnary, BOTH(apply_unary, bcd_abs)},
    {"bcd_nabs", Shape::kUnary, BOTH(apply_unary, bcd_nabs)},
    {"bcd_neg", Shape::kUnary, BOTH(apply_unary, bcd_neg)},
    {"bcd_copy", Shape::kUnary, BOTH(apply_unary, bcd_copy)},
    {"bcd_zero", Shape::kNone, BOTH(apply_none, bcd_zero)},
};

#undef BOTH

// These arrays list only overlaps that the shape's arguments allow. kOverY and kOverBoth need a
// second operand that the operation reads.
constexpr Placement kBinaryPlacements[] = {Placement::kSeparate, Placement::kOverX,
                                           Placement::kOverY, Placement::kOverBoth};
constexpr Placement kUnaryPlacements[] = {Placement::kSeparate, Placement::kOverX};
constexpr Placement kOnePlacement[] = {Placement::kSeparate};

// The library's result of op with its result placed as `where` says.
int run_library(const Operation& op, const BcdNumber& x, const BcdNumber& y, int n, Placement where,
                BcdNumber& out) {
    // The overlapping placements write onto an operand, so the call works on copies and the
    // caller's x and y stay intact for the reference run and the report.
    BcdNumber a = x;
    BcdNumber b = y;
    switch (where) {
    case Placement::kSeparate: return op.library(&a, &b, n, &out);
    case Placement::kOverX: {
        const int value = op.library(&a, &b, n, &a);
        out = a;
        return value;
    }
    case Placement::kOverY: {
        const int value = op.library(&a, &b, n, &b);
        out = b;
        return value;
    }
    case Placement::kOverBoth: {
        // One record serves as both operands and as the result, so y plays no part here.
        // `disagreement` passes x as the second operand to keep the reference call equivalent.
        const int value = op.library(&a, &a, n, &a);
        out = a;
        return value;
    }
    }
    return 0;
}

}  // namespace

// The span views the static table, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const Operation> operations() { return kOperations; }

const Operation& operation_named(const std::string& name) {
    for (const Operation& op : kOperations)
        if (name == op.name) return op;
    // An unknown name throws instead of returning a null or default entry, so a misspelt name
    // cannot pass as a test that ran.
    throw std::invalid_argument("no operation " + name);
}

const char* placement_name(Placement p) {
    switch (p) {
    case Placement::kSeparate: return "into a separate record";
    case Placement::kOverX: return "over x";
    case Placement::kOverY: return "over y";
    case Placement::kOverBoth: return "as op(x, x) over x";
    }
    return "?";
}

// Rounding has one input record and so shares the unary list. A comparison writes no record and
// kNone reads none, which leaves nothing to overlap.
std::span<const Placement> placements(Shape shape) {
    switch (shape) {
    case Shape::kBinary: return kBinaryPlacements;
    case Shape::kUnary:
    case Shape::kRound: return kUnaryPlacements;
    case Shape::kCompare:
    case Shape::kNone: return kOnePlacement;
    }
    return kOnePlacement;
}

std::string disagreement(const Operation& op, const BcdNumber& x, const BcdNumber& y, int n,
                         Placement where) {
    // For kOverBoth the given y is ignored and x stands in for it, in both engine calls and in the
    // report.
    const BcdNumber& second = where == Placement::kOverBoth ? x : y;
    BcdNumber from_library;
    BcdNumber from_reference;
    // Both results start from the same zero bytes, so the byte comparison below never reads
    // indeterminate memory, even for a byte that neither engine writes.
    std::memset(&from_library, 0, sizeof from_library);
    std::memset(&from_reference, 0, sizeof from_reference);
    const int library_value = run_library(op, x, second, n, where, from_library);
    BcdNumber a = x;
    BcdNumber b = second;
    // The reference always writes to a separate record, whatever `where` says, so each placement
    // of the library's result is held to the same answer.
    const int reference_value = op.reference(&a, &b, n, &from_reference);
    // Records must agree in all their bytes, flags included. Two encodings of the same value, such
    // as zeros with different stray digits, therefore count as a disagreement.
    if (op.shape == Shape::kCompare
            ? library_value == reference_value
            : std::memcmp(&from_library, &from_reference, sizeof from_library) == 0)
        return "";

    std::string report = std::string(op.name) + " differs from the reference";
    if (op.shape == Shape::kRound) report += " (n = " + std::to_string(n) + ")";
    report += ", result " + std::string(placement_name(where)) + "\n";
    report += "  x         = " + record_hex(x) + "   " + show(x) + "\n";
    if (op.shape == Shape::kBinary || op.shape == Shape::kCompare)
        report += "  y         = " + record_hex(second) + "   " + show(second) + "\n";
    if (op.shape == Shape::kCompare) {
        report += "  library   = " + std::to_string(library_value) + "\n";
        report += "  reference = " + std::to_string(reference_value) + "\n";
    } else {
        report += "  library   = " + record_hex(from_library) + "   " + show(from_library) + "\n";
        report +=
            "  reference = " + record_hex(from_reference) + "   " + show(from_reference) + "\n";
    }
    return report;
}

// ---------------------------------------------------------------------------------------------
// Records.
// ---------------------------------------------------------------------------------------------
BcdNumber record(bool negative, int exponent, const Digits& d, unsigned char more_flags) {
    BcdNumber x;
    std::memset(&x, 0, sizeof x);
    // Two digits share a byte, the earlier one in the high half: digits 1 and 2 become 0x12. Each
    // entry of d must be 0..9, since nothing is masked here.
    for (std::size_t k = 0; k < BCD_MANTISSA_BYTES; ++k)
        x.mantissa[k] = static_cast<unsigned char>((d[2 * k] << 4) | d[2 * k + 1]);
    const int m = exponent < 0 ? -exponent : exponent;
    // The magnitude is stored as four decimal digits, so 1234 becomes 0x12, 0x34. The exponent
    // must lie in -9999..9999, because a larger one would spill out of the top half byte.
    x.exponent[0] = static_cast<unsigned char>(((m / 1000) << 4) | ((m / 100) % 10));
    x.exponent[1] = static_cast<unsigned char>((((m / 10) % 10) << 4) | (m % 10));
    x.flags = more_flags;
    if (negative) x.flags |= BCD_FLAG_SIGN;
    // Only a negative exponent sets its sign bit, so an exponent of 0 stays unsigned unless the
    // caller puts that bit in more_flags.
    if (exponent < 0) x.flags |= BCD_FLAG_EXPONENT_SIGN;
    return x;
}

Digits digits_of(const std::string& text) {
    // Positions past the end of the text stay 0, so "1" gives a one followed by zeros. Surplus
    // characters are ignored, and each character used must be '0'..'9'.
    Digits d{};
    for (std::size_t k = 0; k < text.size() && k < d.size(); ++k)
        d[k] = static_cast<unsigned char>(text[k] - '0');
    return d;
}

// Reverses the packing in `record`: bytes 0x12, 0x34 give 12 * 100 + 34 = 1234, negated if the
// exponent sign is set. Half bytes above 9 are not rejected.
int exponent_of(const BcdNumber& x) {
    auto two = [](unsigned b) { return static_cast<int>((b >> 4) * 10 + (b & 15)); };
    const int m = two(x.exponent[0]) * 100 + two(x.exponent[1]);
    return (x.flags & BCD_FLAG_EXPONENT_SIGN) ? -m : m;
}

// This is the splitmix64 generator. The state moves by a fixed odd step, wrapping modulo 2^64, and
// the shifts and multiplications scramble a copy of it, so the output is never fed back into the
// state.
std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::between(int lo, int hi) {
    // Both ends are included: between(0, 9) has a span of 10 and adds 0..9 to lo. It needs lo <=
    // hi, and hi - lo must fit in an int.
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(next() % span);
}

namespace {

constexpr int kMaxExponent = 9999;

int clamp_exponent(int e) { return std::clamp(e, -kMaxExponent, kMaxExponent); }

// Mixes the run's seed and a pair's index into the seed of that pair's generator.
std::uint64_t pair_seed(std::uint64_t seed, std::uint64_t index) {
    // Each pair gets a generator of its own, derived from seed and index, so a pair named in a
    // failure can be produced again without running the pairs before it.
    Random mix(seed ^ (index * 0xD1342543DE82EF95ull));
    mix.next();
    return mix.next();
}

}  // namespace

RecordSource::RecordSource(std::uint64_t seed, std::uint64_t index)
    : random_(pair_seed(seed, index)) {}

// Whatever pattern is drawn, the first digit ends up 1..9, so the result is a normalised mantissa.
// Cases 0 to 2 give uniform digits 3 times in 10, and the default takes 2 in 10.
Digits RecordSource::digits() {
    Random& r = random_;
    Digits d{};
    auto any = [&] { return static_cast<unsigned char>(r.between(0, 9)); };
    auto nonzero = [&] { return static_cast<unsigned char>(r.between(1, 9)); };
    switch (r.between(0, 9)) {
    case 0:
    case 1:
    case 2:  // uniform digits
        d[0] = nonzero();
        for (std::size_t k = 1; k < d.size(); ++k) d[k] = any();
        break;
    case 3: {  // short: a few leading digits
        const int length = r.between(1, 6);
        d[0] = nonzero();
        for (int k = 1; k < length; ++k) d[static_cast<std::size_t>(k)] = any();
        break;
    }
    case 4: {  // few nonzero digits anywhere after the first
        d[0] = nonzero();
        // The positions are drawn independently and may coincide, so there can be fewer new
        // nonzero digits than n.
        for (int n = r.between(1, 4); n > 0; --n)
            d[static_cast<std::size_t>(r.between(1, BCD_DIGITS - 1))] = nonzero();
        break;
    }
    case 5: {  // runs of 9s and 0s, now and then a random digit
        std::size_t k = 0;
        bool nines = !r.one_in(4);
        // A pattern that opens with a run of zeros needs a nonzero digit in front of it to stay
        // normalised.
        if (!nines) d[k++] = nonzero();
        while (k < d.size()) {
            const int run = r.between(1, r.one_in(2) ? 5 : 30);
            for (int i = 0; i < run && k < d.size(); ++i) d[k++] = nines ? 9 : 0;
            if (k < d.size() && r.one_in(3)) d[k++] = any();
            nines = !nines;
        }
        if (d[0] == 0) d[0] = 9;
        break;
    }
    case 6: {  // k nines, then zeros, a digit 5..9 and random digits, or random digits
        const int k = r.between(1, BCD_DIGITS);
        for (int i = 0; i < k; ++i) d[static_cast<std::size_t>(i)] = 9;
        // Tail 0 leaves zeros, 1 gives random digits, and 2 starts with a digit 5..9. With k = 3
        // and tail 2, the digits 9997... rounded to nearest at three places carry through all the
        // nines to 1000.
        const int tail = r.between(0, 2);
        for (std::size_t i = static_cast<std::size_t>(k); i < d.size(); ++i) {
            if (tail == 1) d[i] = any();
            if (tail == 2)
                d[i] = i == static_cast<std::size_t>(k)
                           ? static_cast<unsigned char>(r.between(5, 9))
                           : any();
        }
        break;
    }
    case 7: {  // a power of ten, then zeros up to a random tail
        d[0] = 1;
        const int from = r.between(1, BCD_DIGITS);
        for (std::size_t i = static_cast<std::size_t>(from); i < d.size(); ++i) d[i] = any();
        break;
    }
    default: {  // random digits up to position k, then zeros
        const int k = r.between(1, BCD_DIGITS);
        d[0] = nonzero();
        for (int i = 1; i < k; ++i) d[static_cast<std::size_t>(i)] = any();
        break;
    }
    }
    return d;
}

int RecordSource::exponent() {
    Random& r = random_;
    // The draw in case 6 uses indices 0..6, so its upper bound must change together with this
    // list.
    static constexpr int kEdges[] = {9999, 9998, 1, 0, -1, -9998, -9999};
    switch (r.between(0, 9)) {
    case 0:
    case 1:
    case 2: return r.between(-kMaxExponent, kMaxExponent);
    case 3:
    case 4:
    case 5: return r.between(-70, 70);
    case 6: return kEdges[r.between(0, 6)];
    // Magnitudes 9930..9999 of either sign lie close to the limits, so products and quotients
    // leave the range easily: 9930 + 9930 is far above 9999.
    case 7: return (r.one_in(2) ? -1 : 1) * r.between(9930, kMaxExponent);
    default: return r.between(-200, 200);
    }
}

BcdNumber RecordSource::zero_with_stray_bits() {
    Random& r = random_;
    BcdNumber z;
    std::memset(&z, 0, sizeof z);
    if (!r.one_in(3)) {
        // The loop starts at 1 because a first mantissa byte of 0 is what makes the record a zero.
        // The digits behind it are stray, yet still decimal.
        for (std::size_t k = 1; k < BCD_MANTISSA_BYTES; ++k)
            if (r.one_in(2))
                z.mantissa[k] = static_cast<unsigned char>(r.between(0, 9) << 4 | r.between(0, 9));
    }
    if (!r.one_in(3)) {
        z.exponent[0] = static_cast<unsigned char>(r.between(0, 9) << 4 | r.between(0, 9));
        z.exponent[1] = static_cast<unsigned char>(r.between(0, 9) << 4 | r.between(0, 9));
    }
    // The mask admits only the four defined flags, so the unused flag bits stay clear and the
    // record remains a valid one.
    z.flags = static_cast<unsigned char>(
        r.next() & (BCD_FLAG_SIGN | BCD_FLAG_EXPONENT_SIGN | BCD_FLAG_OVERFLOW | BCD_FLAG_ERROR));
    // A zero exponent carrying the exponent sign is not a valid record, so the random bit is
    // dropped here. The damaged records of the any-record test add it on purpose.
    if (z.exponent[0] == 0 && z.exponent[1] == 0)
        z.flags &= static_cast<unsigned char>(~BCD_FLAG_EXPONENT_SIGN);
    return z;
}

BcdNumber RecordSource::special() {
    Random& r = random_;
    const Digits nines = digits_of(std::string(BCD_DIGITS, '9'));
    const Digits one = digits_of("1");
    const bool negative = r.one_in(2);
    switch (r.between(0, 7)) {
    case 0:
    case 1: return zero_with_stray_bits();
    case 2: return negative ? bcd_constants.max_negative : bcd_constants.max_positive;
    case 3:  // the digits of MAX without the marker, or with the error flag as well
        return record(negative, kMaxExponent, nines,
                      r.one_in(2) ? 0 : BCD_FLAG_OVERFLOW | BCD_FLAG_ERROR);
    // A one at either end of the exponent range: 1e-9999 is the smallest normalised magnitude.
    case 4: return record(negative, r.one_in(2) ? kMaxExponent : -kMaxExponent, one);
    case 5: return record(negative, -kMaxExponent, r.one_in(2) ? nines : digits());
    case 6: return record(negative, exponent(), digits(), BCD_FLAG_ERROR);
    default: return record(negative, exponent(), digits(), BCD_FLAG_OVERFLOW);
    }
}

BcdNumber RecordSource::number() {
    Random& r = random_;
    // Special values turn up here too, so callers of `number` must expect zeros and flagged
    // records, not just ordinary numbers.
    if (r.one_in(8)) return special();
    unsigned char flags = 0;
    if (r.one_in(16)) flags |= BCD_FLAG_ERROR;
    if (r.one_in(32)) flags |= BCD_FLAG_OVERFLOW;
    return record(r.one_in(2), exponent(), digits(), flags);
}

// Operands that cancel in a subtraction: equal leading digits and a difference near or below
// the 58-digit window, at equal exponents or as 1.000... against 0.999...
void RecordSource::near_pair(BcdNumber& x, BcdNumber& y) {
    Random& r = random_;
    const int e = exponent();
    // The position of the first digit where the two differ, mostly near the window's end.
    const int p = r.one_in(3) ? r.between(1, BCD_DIGITS) : r.between(45, BCD_DIGITS);
    Digits dx = digits();
    Digits dy = dx;
    if (r.one_in(2)) {  // equal exponents: the digits agree before position p
        // Position p counts from 1, so p = 50 keeps indices 0..48 equal. A redrawn digit may match
        // by chance, which moves the first difference further right.
        for (std::size_t k = static_cast<std::size_t>(p - 1); k < dy.size(); ++k)
            dy[k] = static_cast<unsigned char>(r.between(0, 9));
        // With p = 1 the first digit is redrawn as well, and a 0 there would leave the number
        // unnormalised.
        if (dy[0] == 0) dy[0] = 1;
        x = record(r.one_in(2), e, dx);
        y = record(r.one_in(2), e, dy);
    } else {  // 1.000...0 tail against 9.999...9 tail one exponent lower
        dx = Digits{};
        dx[0] = 1;
        dy[0] = 9;
        for (int k = 1; k < p - 1; ++k) dy[static_cast<std::size_t>(k)] = 9;
        // Index 0 is already fixed, so p = 1 starts at 1. For p = 4 the heads are 1.00 and 9.99
        // one exponent lower: 1.000e5 and 9.999e4 differ by only 10, so the leading digits cancel.
        for (std::size_t k = static_cast<std::size_t>(p > 1 ? p - 1 : 1); k < dy.size(); ++k) {
            dx[k] = r.one_in(2) ? 0 : static_cast<unsigned char>(r.between(0, 9));
            dy[k] = r.one_in(2) ? 9 : static_cast<unsigned char>(r.between(0, 9));
        }
        // y takes the exponent ex - 1, so the lowest exponent is raised by one: -9999 gives x
        // -9998 and y -9999.
        const int ex = e == -kMaxExponent ? e + 1 : e;
        x = record(r.one_in(2), ex, dx);
        y = record(r.one_in(2), ex - 1, dy);
    }
    if (r.one_in(2)) std::swap(x, y);
}

// A run of nines and a small operand placed so that the sum carries into the first digit.
void RecordSource::carry_pair(BcdNumber& x, BcdNumber& y) {
    Random& r = random_;
    Digits dx{};
    const int k = r.between(1, BCD_DIGITS);
    for (int i = 0; i < k; ++i) dx[static_cast<std::size_t>(i)] = 9;
    for (std::size_t i = static_cast<std::size_t>(k); i < dx.size(); ++i)
        dx[i] = r.one_in(2) ? 9 : static_cast<unsigned char>(r.between(0, 9));
    const int e = exponent();
    // The offset moves y from alignment with x to beyond its last digit. At 57 a leading 1 meets
    // the 58th digit, and 58 nines plus that 1 carry all the way to the front.
    const int offset = r.between(0, 64);
    Digits dy = r.one_in(2) ? digits_of(std::to_string(r.between(1, 9))) : digits();
    x = record(r.one_in(2), e, dx);
    // Near the bottom of the range the clamp narrows the gap: e = -9990 with offset 64 gives
    // -9999, a difference of 9.
    y = record(r.one_in(2), clamp_exponent(e - offset), dy);
    if (r.one_in(2)) std::swap(x, y);
}

void RecordSource::pair(BcdNumber& x, BcdNumber& y) {
    Random& r = random_;
    switch (r.between(0, 19)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:  // independent
        x = number();
        y = number();
        return;
    case 6:
    case 7:
    case 8:
    case 9:
    // Only the exponents are replaced. Both operands keep the digits, signs and other flags that
    // `number` gave them.
    case 10: {  // exponent difference 0..70
        x = number();
        y = number();
        int ex = exponent_of(x);
        if (r.one_in(2)) {  // near zero, so that the exponent signs mix
            ex = r.between(-80, 80);
            // The old exponent sign has to go first, because the new one is merged with an OR and
            // could not clear it.
            x.flags &= static_cast<unsigned char>(~BCD_FLAG_EXPONENT_SIGN);
            // This record of zero digits serves only to encode ex. Its exponent bytes and sign bit
            // are copied out and the rest is dropped.
            BcdNumber moved = record(false, ex, Digits{});
            x.exponent[0] = moved.exponent[0];
            x.exponent[1] = moved.exponent[1];
            x.flags |= moved.flags & BCD_FLAG_EXPONENT_SIGN;
        }
        // The distance runs to 70, past the 58 digits, so some pairs do not overlap at all. The
        // clamp keeps ey encodable when ex is near a limit.
        const int ey = clamp_exponent(ex + (r.one_in(2) ? 1 : -1) * r.between(0, 70));
        BcdNumber moved = record(false, ey, Digits{});
        y.exponent[0] = moved.exponent[0];
        y.exponent[1] = moved.exponent[1];
        y.flags = static_cast<unsigned char>((y.flags & ~BCD_FLAG_EXPONENT_SIGN) |
                                             (moved.flags & BCD_FLAG_EXPONENT_SIGN));
        return;
    }
    case 11:
    case 12:
    case 13:
    case 14: near_pair(x, y); return;
    case 15:
    case 16: carry_pair(x, y); return;
    default:  // at least one special operand
        x = special();
        y = r.one_in(2) ? special() : number();
        // Without the exchange the special value would only ever be guaranteed as the first
        // operand.
        if (r.one_in(2)) std::swap(x, y);
        return;
    }
}

int RecordSource::count() {
    Random& r = random_;
    // Usual counts run to 60, a little past the 58 digits held. The rest come from the list below,
    // whose INT_MIN is a count that cannot be negated within an int.
    if (!r.one_in(16)) return r.between(1, 60);
    static constexpr int kOutside[] = {std::numeric_limits<int>::min(), -3, -1, 0, 61, 62, 64,
                                       std::numeric_limits<int>::max()};
    return kOutside[r.between(0, 7)];
}

std::uint64_t run_seed() {
    constexpr std::uint64_t kDefaultSeed = 20250617;
    const char* text = std::getenv("BCDMATH_TEST_SEED");
    // An empty variable counts as unset. Base 0 below accepts decimal, 0x hexadecimal and octal
    // with a leading 0, so 017 means 15, and text that is no number gives seed 0.
    if (text == nullptr || *text == '\0') return kDefaultSeed;
    return std::strtoull(text, nullptr, 0);
}

}  // namespace differential
