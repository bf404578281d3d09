// decimal_bench.cpp -- the Decimal value type's operators and the text conversions.
//
// Operands: the 16 texts of the basic range of bench_operands.h (58 significant digits,
// exponents -2..2, mixed signs, the two typical values first), converted once.  Each iteration
// takes the next operand or pair.  The operators are timed as the root finder uses them, by
// value; the conversions on the same numbers and on their texts.
#include <benchmark/benchmark.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_operands.h"
#include "decimal/conversion.h"
#include "decimal/decimal.h"

namespace {

using bench::kOperands;

// Both sets are built on the first call and then kept until the program ends, so the returned
// reference, and any c_str() taken from it, stays valid. A set of 1 gives the first list; any
// other value gives the second.
const std::vector<std::string>& texts(int set) {
    static const std::vector<std::string> first = bench::operand_texts(bench::ranges::basic, 1);
    static const std::vector<std::string> second = bench::operand_texts(bench::ranges::basic, 2);
    return set == 1 ? first : second;
}

// Parses straight into each Decimal's own record through bcd(). The callers do this before their
// timing loop, so the cost of parsing stays out of the figures for the operators.
std::array<Decimal, kOperands> decimals(int set) {
    std::array<Decimal, kOperands> x;
    for (std::size_t k = 0; k < kOperands; ++k) parse_number(texts(set)[k].c_str(), &x[k].bcd());
    return x;
}

// Doubles for the mixed forms: what the root finder uses (tolerances, factors, zero).
constexpr std::array<double, 4> kDoubles = {0.5, -2.0, 1e-16, 0.271828};

// Times op on x[k] and y[k], where k wraps with the operand count: iteration 16 meets pair 0
// again. Op is a template parameter, so each lambda gets its own loop and can be inlined into it.
// The lambdas take their operands by value, which puts two copies into every measured call.
template <class Op>
void pairs(benchmark::State& state, Op op) {
    const auto x = decimals(1);
    const auto y = decimals(2);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % kOperands;
        Decimal r = op(x[k], y[k]);
        benchmark::DoNotOptimize(r);
    }
}

// The one-operand counterpart of pairs. Whether a copy of the operand is timed depends on the
// lambda: those taking Decimal copy it, those taking const Decimal& do not.
template <class Op>
void singles(benchmark::State& state, Op op) {
    const auto x = decimals(1);
    std::size_t i = 0;
    for (auto _ : state) {
        auto r = op(x[i++ % kOperands]);
        benchmark::DoNotOptimize(r);
    }
}

// Here auto holds either a Decimal or the bool of a comparison.
template <class Op>
void with_double(benchmark::State& state, Op op) {
    const auto x = decimals(1);
    std::size_t i = 0;
    for (auto _ : state) {
        // The counter is kept unwrapped because it is reduced twice, by 16 operands and by 4
        // doubles. Since 4 divides 16, an operand meets the same double each time round: k = 5 and
        // k = 21 both pair x[5] with kDoubles[1], which is -2.0. The set is therefore 16
        // combinations, not 64.
        const std::size_t k = i++;
        auto r = op(x[k % kOperands], kDoubles[k % kDoubles.size()]);
        benchmark::DoNotOptimize(r);
    }
}

void add(benchmark::State& s) { pairs(s, [](Decimal a, Decimal b) { return a + b; }); }
void sub(benchmark::State& s) { pairs(s, [](Decimal a, Decimal b) { return a - b; }); }
void mul(benchmark::State& s) { pairs(s, [](Decimal a, Decimal b) { return a * b; }); }
void div(benchmark::State& s) { pairs(s, [](Decimal a, Decimal b) { return a / b; }); }
// The compound forms change a, which is the lambda's own copy, so the operand array keeps its
// values and no result feeds the next iteration. The copy and the return are part of the time.
void add_assign(benchmark::State& s) { pairs(s, [](Decimal a, Decimal b) { a += b; return a; }); }
void div_assign(benchmark::State& s) { pairs(s, [](Decimal a, Decimal b) { a /= b; return a; }); }
BENCHMARK(add)->Name("Decimal/operator+");
BENCHMARK(sub)->Name("Decimal/operator-");
BENCHMARK(mul)->Name("Decimal/operator*");
BENCHMARK(div)->Name("Decimal/operator/");
BENCHMARK(add_assign)->Name("Decimal/operator+=");
BENCHMARK(div_assign)->Name("Decimal/operator/=");

// a > b alone, its bool kept.
void greater_bool(benchmark::State& state) {
    // This loop is written out because pairs stores its result in a Decimal, and a bool would not
    // pass through it as a bool. The operands are also read directly from the arrays, without a
    // lambda's by-value parameters.
    const auto x = decimals(1);
    const auto y = decimals(2);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ % kOperands;
        const bool r = x[k] > y[k];
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(greater_bool)->Name("Decimal/operator>(Decimal)");

void negate(benchmark::State& s) { singles(s, [](Decimal a) { return -a; }); }
void absolute(benchmark::State& s) { singles(s, [](Decimal a) { return abs(a); }); }
// The operands have mixed signs, so abs comes first to keep sqrt within its real domain. The time
// covers both calls; Decimal/abs shows the share of the first.
void root(benchmark::State& s) { singles(s, [](Decimal a) { return sqrt(abs(a)); }); }
// Taking the operand by reference leaves the construction of c as the copy being measured.
void copy(benchmark::State& s) { singles(s, [](const Decimal& a) { Decimal c(a); return c; }); }
// The default construction of c is timed together with the assignment.
void assign(benchmark::State& s) { singles(s, [](const Decimal& a) { Decimal c; c = a; return c; }); }
BENCHMARK(negate)->Name("Decimal/unary_minus");
BENCHMARK(absolute)->Name("Decimal/abs");
BENCHMARK(root)->Name("Decimal/sqrt(abs)");
BENCHMARK(copy)->Name("Decimal/copy");
BENCHMARK(assign)->Name("Decimal/operator=(Decimal)");

void mul_assign_double(benchmark::State& s) { with_double(s, [](Decimal a, double d) { a *= d; return a; }); }
// With the double on the left, this selects the operator whose first operand is a double, unlike
// the *= form above.
void double_times(benchmark::State& s) { with_double(s, [](Decimal a, double d) { return d * a; }); }
void greater_double(benchmark::State& s) { with_double(s, [](const Decimal& a, double d) { return a > d; }); }
void less_double(benchmark::State& s) { with_double(s, [](const Decimal& a, double d) { return a < d; }); }
void equal_double(benchmark::State& s) { with_double(s, [](const Decimal& a, double d) { return a == d; }); }
void unequal_double(benchmark::State& s) { with_double(s, [](const Decimal& a, double d) { return a != d; }); }
BENCHMARK(mul_assign_double)->Name("Decimal/operator*=(double)");
BENCHMARK(double_times)->Name("Decimal/double*Decimal");
BENCHMARK(greater_double)->Name("Decimal/operator>(double)");
BENCHMARK(less_double)->Name("Decimal/operator<(double)");
BENCHMARK(equal_double)->Name("Decimal/operator==(double)");
BENCHMARK(unequal_double)->Name("Decimal/operator!=(double)");

// The figure is an average over the four doubles, so it mixes short values such as 0.5 with 1e-16
// and 0.271828.
void from_double_value(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        Decimal r(kDoubles[i++ % kDoubles.size()]);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(from_double_value)->Name("Decimal/Decimal(double)");

// Text conversions.
void parse(benchmark::State& state) {
    // A reference to the kept list, so only the conversion and the fetching of its text are timed.
    const std::vector<std::string>& t = texts(1);
    BcdNumber out;
    std::size_t i = 0;
    for (auto _ : state) {
        parse_number(t[i++ % kOperands].c_str(), &out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(parse)->Name("conversion/parse_number");

void display(benchmark::State& state) {
    const auto x = decimals(1);
    char text[BCD_OUTPUT_BUFFER];
    std::size_t i = 0;
    for (auto _ : state) {
        format_display(&x[i++ % kOperands].bcd(), text);
        benchmark::DoNotOptimize(text);
        // Makes the compiler assume that the buffer is read here, so the characters written by
        // each call cannot be dropped as dead stores.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(display)->Name("conversion/format_display");

// The root finder's output: 56 display digits, as its roots are printed.
void display_56(benchmark::State& state) {
    const auto x = decimals(1);
    char text[BCD_OUTPUT_BUFFER];
    // The digit count is a setting that outlasts this function, so it is changed once before the
    // loop and applies to every timed call.
    set_display_digits(56);
    std::size_t i = 0;
    for (auto _ : state) {
        format_display(&x[i++ % kOperands].bcd(), text);
        benchmark::DoNotOptimize(text);
        benchmark::ClobberMemory();
    }
    // Puts back 58 digits for the benchmarks that run afterwards. The number is written out, not
    // read back from the earlier setting, so it has to agree with what the other display
    // benchmarks expect.
    set_display_digits(58);
}
BENCHMARK(display_56)->Name("conversion/format_display_56_digits");

void fixed(benchmark::State& state) {
    const auto x = decimals(1);
    char text[BCD_OUTPUT_BUFFER];
    std::size_t i = 0;
    for (auto _ : state) {
        // The 20 also appears in the registered name, so the two must change together.
        format_fixed(&x[i++ % kOperands].bcd(), 20, text);
        benchmark::DoNotOptimize(text);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fixed)->Name("conversion/format_fixed_20");

void to_double_value(benchmark::State& state) {
    const auto x = decimals(1);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(to_double(&x[i++ % kOperands].bcd()));
}
BENCHMARK(to_double_value)->Name("conversion/to_double");

// Stream insertion and extraction, as the dialogue reads and writes numbers.
void stream_out(benchmark::State& state) {
    const auto x = decimals(1);
    std::ostringstream out;
    std::size_t i = 0;
    for (auto _ : state) {
        // Without this the text would grow by one number per iteration. Emptying the stream is
        // part of the measured time.
        out.str(std::string());
        out << x[i++ % kOperands];
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(stream_out)->Name("Decimal/operator<<");

void stream_in(benchmark::State& state) {
    const std::vector<std::string>& t = texts(1);
    std::string all;
    // The space after each text separates the words, so that one extraction takes exactly one
    // number.
    for (const std::string& s : t) all += s + ' ';
    std::istringstream in;
    Decimal x;
    std::size_t i = 0;
    for (auto _ : state) {
        if (i++ % kOperands == 0) {  // back to the first word (every 16th call)
            // str() replaces the text but leaves the state flags alone, and a stream with eofbit
            // or failbit set would extract nothing more. The first iteration also comes through
            // here, since i starts at 0 and the stream starts empty. The reset is timed, spread
            // over 16 extractions.
            in.clear();
            in.str(all);
        }
        in >> x;
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(stream_in)->Name("Decimal/operator>>");

}  // namespace
