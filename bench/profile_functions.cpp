// profile_functions.cpp -- bcdmath_profile: one elementary function of the side-by-side table
// (compare_libraries.cpp) over the same 16 operands, for callgrind; or one basic operation
// (add, sub, cmp, round to 56 digits, int, frac) or one Decimal operator over the basic range's
// 16 operand pairs.  A Decimal operator's figure includes making two Decimals of the records
// and copying the result out.
//
//   bcdmath_profile FN [ROUNDS]      FN over its 16 operands ROUNDS times (default 10)
//   bcdmath_profile none [ROUNDS]    the same set-up without any call, to subtract
//
// bench/profile_functions.py runs it under valgrind --tool=callgrind and prints the kernel
// calls and instructions per call of each function.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_operands.h"
#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "engine/bcd_number.h"
#include "functions/circular/circular.h"
#include "functions/explog/explog.h"

namespace {

using bench::kOperands;
namespace ranges = bench::ranges;

std::vector<BcdNumber> numbers(const bench::Range& r, std::uint64_t seed) {
    std::vector<BcdNumber> x(kOperands);
    const std::vector<std::string> texts = bench::operand_texts(r, seed);
    for (std::size_t k = 0; k < kOperands; ++k) parse_number(texts[k].c_str(), &x[k]);
    return x;
}

// The basic operations and the Decimal operators in the shapes of the table below.
void cmp_into(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    out->mantissa[BCD_MANTISSA_BYTES - 1] = static_cast<unsigned char>(bcd_cmp(x, y) + 1);
}
void round_56(const BcdNumber* x, BcdNumber* out) { bcd_round(x, out, 56); }
void sqrt_of_abs(const BcdNumber* x, BcdNumber* out) {  // the root of |x|, as the comparison's
    BcdNumber a;
    bcd_abs(x, &a);
    bcd_sqrt(&a, out);
}
template <Decimal (*op)(Decimal, Decimal)>
void decimal_binary(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    *out = op(Decimal(*x), Decimal(*y)).bcd();
}
Decimal plus(Decimal a, Decimal b) { return a + b; }
Decimal minus(Decimal a, Decimal b) { return a - b; }
Decimal plus_assign(Decimal a, Decimal b) { return a += b; }
Decimal greater(Decimal a, Decimal b) { return a > b ? a : b; }
void decimal_negate(const BcdNumber* x, BcdNumber* out) { *out = (-Decimal(*x)).bcd(); }
void decimal_abs(const BcdNumber* x, BcdNumber* out) { *out = abs(Decimal(*x)).bcd(); }

struct Function {
    const char* name;
    void (*unary)(const BcdNumber*, BcdNumber*);
    void (*binary)(const BcdNumber*, const BcdNumber*, BcdNumber*);
    const bench::Range* x;
    const bench::Range* y;
};

const Function functions[] = {
    {"sin", bcd_sin, nullptr, &ranges::circular, nullptr},
    {"cos", bcd_cos, nullptr, &ranges::circular, nullptr},
    {"tan", bcd_tan, nullptr, &ranges::circular, nullptr},
    {"sec", bcd_sec, nullptr, &ranges::circular, nullptr},
    {"csc", bcd_csc, nullptr, &ranges::circular, nullptr},
    {"atan", bcd_atan, nullptr, &ranges::arctangent, nullptr},
    {"asin", bcd_asin, nullptr, &ranges::unit_interior, nullptr},
    {"ln", bcd_ln, nullptr, &ranges::positive, nullptr},
    {"exp", bcd_exp, nullptr, &ranges::exponential, nullptr},
    {"pow", nullptr, bcd_pow, &ranges::positive, &ranges::power_exponent},
    {"log10", bcd_log10, nullptr, &ranges::positive, nullptr},
    {"sinh", bcd_sinh, nullptr, &ranges::exponential, nullptr},
    {"cosh", bcd_cosh, nullptr, &ranges::exponential, nullptr},
    {"tanh", bcd_tanh, nullptr, &ranges::exponential, nullptr},
    {"asinh", bcd_asinh, nullptr, &ranges::inverse_hyperbolic, nullptr},
    {"atanh", bcd_atanh, nullptr, &ranges::unit_interior, nullptr},
    {"lgamma", bcd_lgamma, nullptr, &ranges::gamma, nullptr},
    {"add", nullptr, bcd_add, &ranges::basic, &ranges::basic},
    {"sub", nullptr, bcd_sub, &ranges::basic, &ranges::basic},
    {"cmp", nullptr, cmp_into, &ranges::basic, &ranges::basic},
    {"mul", nullptr, bcd_mul, &ranges::basic, &ranges::basic},
    {"div", nullptr, bcd_div, &ranges::basic, &ranges::basic},
    {"sqrt", sqrt_of_abs, nullptr, &ranges::basic, nullptr},
    {"round", round_56, nullptr, &ranges::basic, nullptr},
    {"int", bcd_int, nullptr, &ranges::basic, nullptr},
    {"frac", bcd_frac, nullptr, &ranges::basic, nullptr},
    {"Decimal+", nullptr, decimal_binary<plus>, &ranges::basic, &ranges::basic},
    {"Decimal-", nullptr, decimal_binary<minus>, &ranges::basic, &ranges::basic},
    {"Decimal+=", nullptr, decimal_binary<plus_assign>, &ranges::basic, &ranges::basic},
    {"Decimal>", nullptr, decimal_binary<greater>, &ranges::basic, &ranges::basic},
    {"unary-", decimal_negate, nullptr, &ranges::basic, nullptr},
    {"abs", decimal_abs, nullptr, &ranges::basic, nullptr},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bcdmath_profile FN|none [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 10;
    const bool none = std::strcmp(argv[1], "none") == 0;
    const Function* f = nullptr;
    for (const Function& g : functions)
        if (std::strcmp(argv[1], g.name) == 0) f = &g;
    if (f == nullptr && !none) {
        std::fprintf(stderr, "unknown function %s\n", argv[1]);
        return 2;
    }
    // Both sets are converted in every run, so that "none" subtracts all of the set-up.
    const std::vector<BcdNumber> x = numbers(f ? *f->x : ranges::circular, 1);
    const std::vector<BcdNumber> y = numbers(f && f->y ? *f->y : ranges::power_exponent, 2);
    unsigned sink = 0;
    BcdNumber out{};
    for (int r = 0; r < rounds && !none; ++r)
        for (std::size_t k = 0; k < kOperands; ++k) {
            if (f->binary)
                f->binary(&x[k], &y[k], &out);
            else
                f->unary(&x[k], &out);
            sink += out.mantissa[BCD_MANTISSA_BYTES - 1];
        }
    std::printf("%u\n", sink);
    return 0;
}
