// differential.h -- the library held to the reference engine: the table of operations, one
// call compared on both engines, and a source of valid records of the shapes that matter.
//
// Every operation runs on the library and on the reference (tests/engine/reference/); for a
// valid record both must give the same 32 bytes, and a comparison the same integer.  The
// reference always writes into a separate record; the library also writes over an operand,
// so each comparison covers aliasing as well.
#ifndef BCDMATH_TESTS_ENGINE_DIFFERENTIAL_H
#define BCDMATH_TESTS_ENGINE_DIFFERENTIAL_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/bcd_number.h"

namespace differential {

// ---------------------------------------------------------------------------------------------
// Operations.
// ---------------------------------------------------------------------------------------------
enum class Shape {
    kUnary,    // f(x, out)
    kBinary,   // f(x, y, out)
    kCompare,  // f(x, y) -> -1, 0, +1
    kRound,    // f(x, out, n)
    kNone,     // f(out)
};

// One entry point on either engine: writes its result to out (a comparison returns it).
using Apply = int (*)(const BcdNumber* x, const BcdNumber* y, int n, BcdNumber* out);

struct Operation {
    const char* name;
    Shape shape;
    Apply library;
    Apply reference;
};

// Every entry point of the basic operations, in the order of engine/bcd_number.h.
std::span<const Operation> operations();
const Operation& operation_named(const std::string& name);

// Where the library's result goes.  The reference writes into a separate record always.
enum class Placement {
    kSeparate,  // a record of its own
    kOverX,     // over the first operand
    kOverY,     // over the second operand
    kOverBoth,  // x, y and the result one record (x is used for y)
};
const char* placement_name(Placement p);
// The placements that make sense for an operation of this shape.
std::span<const Placement> placements(Shape shape);

// Runs op on both engines; returns "" when they agree, else a report of the operands (hex and
// text), both results and the placement.
std::string disagreement(const Operation& op, const BcdNumber& x, const BcdNumber& y, int n,
                         Placement where);

// ---------------------------------------------------------------------------------------------
// Records.
// ---------------------------------------------------------------------------------------------
using Digits = std::array<unsigned char, BCD_DIGITS>;  // d1..d58, one digit each

// A record of sign, signed exponent (-9999..9999) and digits (d1 != 0, or all zero for a
// zero), with further flag bits (overflow marker, error flag) ORed in.
BcdNumber record(bool negative, int exponent, const Digits& d, unsigned char more_flags = 0);
// Digits from text: "15" gives 1, 5, then zeros.
Digits digits_of(const std::string& text);
// A record's signed exponent as a count.
int exponent_of(const BcdNumber& x);

// SplitMix64: a small counter-friendly generator, so that pair k of seed s can be made on its
// own (by any thread, in any order).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    int between(int lo, int hi);  // uniform in lo..hi
    bool one_in(int n) { return between(1, n) == 1; }

private:
    std::uint64_t state_;
};

// Valid records of the shapes that matter to the carries, the alignment, the rounding and the
// special cases, and pairs of related records.
class RecordSource {
public:
    // The source of pair `index` of the run with this seed.
    RecordSource(std::uint64_t seed, std::uint64_t index);

    BcdNumber number();                     // one record of a random shape
    void pair(BcdNumber& x, BcdNumber& y);  // two records of a random relation
    int count();                            // a digit count for bcd_round, mostly 1..60
    Random& random() { return random_; }

private:
    Digits digits();
    int exponent();
    BcdNumber special();
    BcdNumber zero_with_stray_bits();
    void near_pair(BcdNumber& x, BcdNumber& y);
    void carry_pair(BcdNumber& x, BcdNumber& y);

    Random random_;
};

// The seed of a run: BCDMATH_TEST_SEED when set, else a fixed default.
std::uint64_t run_seed();

}  // namespace differential

#endif  // BCDMATH_TESTS_ENGINE_DIFFERENTIAL_H
