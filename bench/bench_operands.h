// bench_operands.h -- the operands of the function benchmarks and of the library comparison,
// as decimal texts of 58 significant digits.
//
// Each set holds 16 texts: the two typical values 1.234567890123456789012345678901234567890
// 123456789012345678 and 0.9876543210987654321098765432109876543210987654321098765432 where
// they lie in the set's range, then digits drawn from a fixed seed.  A drawn text is
// d1.d2...d58 x 10^e with e taken evenly from [exp_min, exp_max], d1 from [first_min, 9] and
// a minus sign on about half of them when the range is signed.  So a set spans a function's
// main range with mixed signs, exponents and digits, and no branch is taken the same way on
// every call.  Both programs read the same texts and convert them once, before any timing.
#ifndef BCDMATH_BENCH_BENCH_OPERANDS_H
#define BCDMATH_BENCH_BENCH_OPERANDS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

constexpr std::size_t kOperands = 16;

inline const char* typical_a() { return "1.234567890123456789012345678901234567890123456789012345678"; }
inline const char* typical_b() { return "0.9876543210987654321098765432109876543210987654321098765432"; }

struct Range {
    int exp_min;
    int exp_max;
    int first_min;          // smallest first digit (1..9)
    bool signed_values;     // about half of the drawn texts negative
    bool with_typical_a;    // start with 1.2345...
    bool with_typical_b;    // start with 0.98765... (after 1.2345... when both)
};

// A small generator of its own (64-bit linear congruential, high bits), so that the texts are
// the same with every standard library.
class Digits {
public:
    explicit Digits(std::uint64_t seed) : state_(seed) {}
    unsigned below(unsigned n) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((state_ >> 33) % n);
    }

private:
    std::uint64_t state_;
};

inline std::string draw_text(Digits& g, const Range& r) {
    std::string t;
    if (r.signed_values && g.below(2) != 0) t += '-';
    t += static_cast<char>('0' + r.first_min + static_cast<int>(g.below(static_cast<unsigned>(10 - r.first_min))));
    t += '.';
    for (int k = 1; k < 58; ++k) t += static_cast<char>('0' + g.below(10));
    const int e = r.exp_min + static_cast<int>(g.below(static_cast<unsigned>(r.exp_max - r.exp_min + 1)));
    t += 'e';
    t += std::to_string(e);
    return t;
}

// The 16 texts of a range; seed tells sets of the same range apart.
inline std::vector<std::string> operand_texts(const Range& r, std::uint64_t seed) {
    std::vector<std::string> texts;
    if (r.with_typical_a) texts.emplace_back(typical_a());
    if (r.with_typical_b) texts.emplace_back(typical_b());
    Digits g(seed * 0x9E3779B97F4A7C15ull + 58);
    while (texts.size() < kOperands) texts.push_back(draw_text(g, r));
    return texts;
}

// The ranges used, by function.  "Main range" is where a function takes its general path:
// the pseudo-rotation for the circular functions (reduced arguments between 1E-3 and
// pi/2 - 1E-3), the vectoring loop for the arctangent (1E-2 <= |a| < 10), the table path of
// the logarithm (mantissas 1.1..9.9; a drawn mantissa below 1.1 takes the series now and then),
// Stirling's series for log-gamma (x >= 30), and so on.
namespace ranges {
// Both operands of the basic operations: exponents -2..2, mixed signs.
inline constexpr Range basic{-2, 2, 1, true, true, true};
// tan, sin, cos and their reciprocals: 0.01 <= |x| < 10.
inline constexpr Range circular{-2, 0, 1, true, true, true};
// atan, acot: 0.01 <= |a| < 10.
inline constexpr Range arctangent{-2, 0, 1, true, true, true};
// asin, acos, atanh: 0.01 <= |x| < 1.
inline constexpr Range unit_interior{-2, -1, 1, true, false, true};
// acsc, asec, acoth: 1 <= |x| < 100.
inline constexpr Range unit_exterior{0, 1, 1, true, true, false};
// ln, log10, the base of pow: 1E-3 <= x < 1E4.
inline constexpr Range positive{-3, 3, 1, false, true, true};
// exp, pow10, the hyperbolic functions: 0.01 <= |x| < 100.
inline constexpr Range exponential{-2, 1, 1, true, true, true};
// the exponent of pow: 0.1 <= |y| < 100.
inline constexpr Range power_exponent{-1, 1, 1, true, true, true};
// asinh, acsch: 0.01 <= |x| < 1000.
inline constexpr Range inverse_hyperbolic{-2, 2, 1, true, true, true};
// acosh: 1 <= x < 1000.
inline constexpr Range at_least_one{0, 2, 1, false, true, false};
// asech: 0.01 <= x < 1.
inline constexpr Range unit_positive{-2, -1, 1, false, false, true};
// lgamma: 30 <= x < 100 and 300 <= x < 1000.
inline constexpr Range gamma{1, 2, 3, false, false, false};
}  // namespace ranges

}  // namespace bench

#endif  // BCDMATH_BENCH_BENCH_OPERANDS_H
