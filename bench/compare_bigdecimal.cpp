// compare_bigdecimal.cpp -- bigdecimal_compare: BigDecimal side by side with MPFR at the same
// number of bits (P * log2 10, rounded up), for bench/bigdecimal_vs_libmpdec.py, which times
// Python's decimal in the same sitting and interleaves the two.
//
// It reads commands on standard input, one per line, and answers each with one line:
//   operands P X A B C    the operands (texts) for precision P: X of 2P digits, the others of
//                         P digits; answers "ok"
//   time OP MS [LIMBS]    one batch of OP lasting about MS milliseconds with each library, and
//                         one of an allocation and copy of a result's coefficient (P digits,
//                         or LIMBS limbs when given: the short results of cmp and integral; what an
//                         operation returning a new number costs at least, added back to the
//                         Python figures once the interpreter's share is taken off), in an
//                         order that rotates from command to command; answers
//                         "OURS_NS MPFR_NS ALLOC_COPY_NS", nanoseconds per call
//   memory OP             OP on the operands ten times; answers the peak resident set in
//                         kilobytes so far (run one precision per process for it)
// OP: add (A + B), sub, mul, div, sqrt (of A), fma (A * B + C), cmp (A with B), round (X to P
// digits), integral (A to an integer).  Every result is used (a checksum of signs is printed at exit).
#include <benchmark/benchmark.h>
#include <mpfr.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "bigdecimal/bigdecimal.h"

namespace {

struct State {
    std::int64_t precision = 0;
    BigDecimal x, a, b, c;
    mpfr_t mx, ma, mb, mc, mr;
    bool have_mpfr = false;
    int rotation = 0;
    long checksum = 0;
    std::unique_ptr<std::uint64_t[]> source;  // a P-digit coefficient's worth of limbs
    std::size_t source_limbs = 0;
};

void set_operands(State& s, std::int64_t p, const std::string& x, const std::string& a, const std::string& b,
                  const std::string& c) {
    s.precision = p;
    s.source_limbs = static_cast<std::size_t>((p + 18) / 19);
    s.source.reset(new std::uint64_t[s.source_limbs]);
    for (std::size_t i = 0; i < s.source_limbs; ++i) s.source[i] = 1234567890123456789ull + i;
    s.x = BigDecimal(x);
    s.a = BigDecimal(a);
    s.b = BigDecimal(b);
    s.c = BigDecimal(c);
    const mpfr_prec_t bits = static_cast<mpfr_prec_t>(std::ceil(static_cast<double>(p) * std::log2(10.0)));
    if (s.have_mpfr) {
        mpfr_clears(s.mx, s.ma, s.mb, s.mc, s.mr, static_cast<mpfr_ptr>(nullptr));
    }
    // X is read at twice the bits, as it has twice the digits for "round".
    mpfr_init2(s.mx, 2 * bits + 64);
    mpfr_inits2(bits, s.ma, s.mb, s.mc, s.mr, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_str(s.mx, x.c_str(), 10, MPFR_RNDN);
    mpfr_set_str(s.ma, a.c_str(), 10, MPFR_RNDN);
    mpfr_set_str(s.mb, b.c_str(), 10, MPFR_RNDN);
    mpfr_set_str(s.mc, c.c_str(), 10, MPFR_RNDN);
    s.have_mpfr = true;
}

// The time per call of body over a batch of about ms milliseconds.
template <class Body>
double batch(double ms, Body body) {
    using clock = std::chrono::steady_clock;
    long calls = 1;
    for (;;) {
        const auto start = clock::now();
        for (long i = 0; i < calls; ++i) body();
        const double seconds = std::chrono::duration<double>(clock::now() - start).count();
        if (seconds * 1000 >= ms || calls > (1L << 40)) return seconds / static_cast<double>(calls) * 1e9;
        calls = seconds <= 0 ? calls * 16 : std::max(calls * 2, static_cast<long>(calls * ms / 1000 / seconds));
    }
}

// One call of OP with this library.
bool ours(State& s, const std::string& op) {
    BigContext ctx(s.precision);
    BigDecimal r;
    if (op == "add") r = add(s.a, s.b, ctx);
    else if (op == "sub") r = subtract(s.a, s.b, ctx);
    else if (op == "mul") r = multiply(s.a, s.b, ctx);
    else if (op == "div") r = divide(s.a, s.b, ctx);
    else if (op == "sqrt") r = sqrt(s.a, ctx);
    else if (op == "fma") r = fma(s.a, s.b, s.c, ctx);
    else if (op == "cmp") s.checksum += compare(s.a, s.b);
    else if (op == "round") r = plus(s.x, ctx);
    else if (op == "integral") r = round_to_integer(s.a, ctx);
    else return false;
    benchmark::DoNotOptimize(r);
    s.checksum += r.is_negative();
    return true;
}

void with_mpfr(State& s, const std::string& op) {
    if (op == "add") mpfr_add(s.mr, s.ma, s.mb, MPFR_RNDN);
    else if (op == "sub") mpfr_sub(s.mr, s.ma, s.mb, MPFR_RNDN);
    else if (op == "mul") mpfr_mul(s.mr, s.ma, s.mb, MPFR_RNDN);
    else if (op == "div") mpfr_div(s.mr, s.ma, s.mb, MPFR_RNDN);
    else if (op == "sqrt") mpfr_sqrt(s.mr, s.ma, MPFR_RNDN);
    else if (op == "fma") mpfr_fma(s.mr, s.ma, s.mb, s.mc, MPFR_RNDN);
    else if (op == "cmp") s.checksum += mpfr_cmp(s.ma, s.mb);
    else if (op == "round") mpfr_set(s.mr, s.mx, MPFR_RNDN);
    else if (op == "integral") mpfr_rint(s.mr, s.ma, MPFR_RNDN);
    benchmark::DoNotOptimize(s.mr);
    s.checksum += mpfr_signbit(s.mr) != 0;
}

void allocation_and_copy(State& s, std::size_t limbs) {
    std::unique_ptr<std::uint64_t[]> copy(new std::uint64_t[limbs]);
    std::memcpy(copy.get(), s.source.get(), limbs * sizeof(std::uint64_t));
    benchmark::DoNotOptimize(copy.get());
    benchmark::ClobberMemory();
}

}  // namespace

int main() {
    State s;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "operands") {
            std::int64_t p;
            std::string x, a, b, c;
            in >> p >> x >> a >> b >> c;
            set_operands(s, p, x, a, b, c);
            std::cout << "ok" << std::endl;
        } else if (command == "time") {
            std::string op;
            double ms = 10;
            std::size_t limbs = 0;
            in >> op >> ms >> limbs;
            if (limbs == 0 || limbs > s.source_limbs) limbs = s.source_limbs;
            if (!ours(s, op)) {
                std::cout << "error" << std::endl;
                continue;
            }
            double times[3] = {0, 0, 0};
            for (int k = 0; k < 3; ++k) {
                const int which = (k + s.rotation) % 3;
                if (which == 0) times[0] = batch(ms, [&] { ours(s, op); });
                if (which == 1) times[1] = batch(ms, [&] { with_mpfr(s, op); });
                if (which == 2) times[2] = batch(ms, [&] { allocation_and_copy(s, limbs); });
            }
            ++s.rotation;
            std::printf("%.1f %.1f %.1f\n", times[0], times[1], times[2]);
            std::fflush(stdout);
        } else if (command == "memory") {
            std::string op;
            in >> op;
            for (int k = 0; k < 10; ++k) ours(s, op);
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::cout << usage.ru_maxrss << std::endl;
        }
    }
    std::fprintf(stderr, "checksum %ld\n", s.checksum);
    return 0;
}
