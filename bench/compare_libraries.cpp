// compare_libraries.cpp -- bcdmath_compare: this library side by side with two general
// multiple-precision libraries, MPFR at 193 bits (58 decimal digits) and
// boost::multiprecision::cpp_dec_float<58>, in one process.
//
// For every operation the three libraries work on the same values: the 16 texts of
// bench_operands.h for the operation's range, converted once into each library's numbers
// before any timing.  The timing is interleaved: each round times one batch of calls with each
// library in turn (the order rotating from round to round), a batch cycling through the 16
// operands and lasting about --batch-ms milliseconds.  The table gives, per operation, the
// median over the rounds of each library's time per call and the ratio of ours to each, with
// the targets of the speed work; the two "agree" columns give the fewest significant digits
// on which the other library's result matched ours over the 16 operands (a check that the
// same operation was timed; it is no accuracy measurement).
//
// Every timed result is used: the results go through benchmark::DoNotOptimize and a byte of
// each of ours, the sign of each comparison, is folded into a sum printed at the end.
//
// Options: --rounds N (default 21), --batch-ms M (default 2), --filter NAME (only operations
// whose name contains NAME).
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <boost/math/special_functions/asinh.hpp>
#include <boost/math/special_functions/atanh.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/multiprecision/cpp_dec_float.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_operands.h"
#include "decimal/conversion.h"
#include "engine/bcd_number.h"
#include "functions/circular/circular.h"
#include "functions/explog/explog.h"

namespace {

using bench::kOperands;
using bench::Range;
namespace ranges = bench::ranges;
using Dec = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<58>>;

constexpr mpfr_prec_t kBits = 193;

// One operand set in the three forms.
struct Values {
    std::vector<std::string> text;
    BcdNumber ours[kOperands];
    mpfr_t mp[kOperands];
    Dec dec[kOperands];

    explicit Values(std::vector<std::string> texts) : text(std::move(texts)) {
        for (std::size_t k = 0; k < kOperands; ++k) {
            parse_number(text[k].c_str(), &ours[k]);
            mpfr_init2(mp[k], kBits);
            mpfr_set_str(mp[k], text[k].c_str(), 10, MPFR_RNDN);
            dec[k] = Dec(text[k]);
        }
    }
    Values(const Values&) = delete;
    Values& operator=(const Values&) = delete;
    ~Values() {
        for (auto& m : mp) mpfr_clear(m);
    }
};

std::vector<std::string> texts(const Range& r, std::uint64_t seed, bool magnitudes = false) {
    std::vector<std::string> t = bench::operand_texts(r, seed);
    if (magnitudes)
        for (std::string& s : t)
            if (!s.empty() && s[0] == '-') s.erase(0, 1);
    return t;
}

// The results of one library, kept outside the timed loops.
struct Results {
    BcdNumber ours;
    mpfr_t mp;
    Dec dec;
    unsigned sink = 0;
    Results() { mpfr_init2(mp, kBits); }
    ~Results() { mpfr_clear(mp); }
};

Results& results() {
    static Results r;
    return r;
}

enum class Kind { basic_fast, basic_slow, function };

struct Operation {
    const char* name;
    Kind kind;
    bool boost_exempt;  // no target against cpp_dec_float (mul)
    // One call of each library on operand k (0..15).
    std::function<void(std::size_t)> ours;
    std::function<void(std::size_t)> mpfr;
    std::function<void(std::size_t)> dec;
    // The result of operand k in each library, for the agreement check (ours, MPFR, Boost).
    std::function<void(std::size_t, std::string&, std::string&, std::string&)> texts;
};

using Clock = std::chrono::steady_clock;

double ns_per_call(const std::function<void(std::size_t)>& f, std::size_t calls) {
    const auto start = Clock::now();
    for (std::size_t i = 0; i < calls; ++i) f(i % kOperands);
    const auto stop = Clock::now();
    return std::chrono::duration<double, std::nano>(stop - start).count() / static_cast<double>(calls);
}

// Calls per batch so that a batch lasts about batch_ns (at least one pass over the operands).
std::size_t calibrate(const std::function<void(std::size_t)>& f, double batch_ns) {
    std::size_t calls = kOperands;
    for (;;) {
        const double t = ns_per_call(f, calls) * static_cast<double>(calls);
        if (t >= batch_ns / 4 || calls > (std::size_t{1} << 30)) {
            const double per_call = t / static_cast<double>(calls);
            const auto n = static_cast<std::size_t>(batch_ns / per_call);
            return std::max<std::size_t>(kOperands, n - n % kOperands);
        }
        calls *= 2;
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Fewest leading significant digits on which two texts' values agree: -log10 of the relative
// difference, computed with MPFR at twice the precision.  99 means equal.
double agreeing_digits(const std::string& a, const std::string& b) {
    mpfr_t x, y;
    mpfr_init2(x, 2 * kBits);
    mpfr_init2(y, 2 * kBits);
    mpfr_set_str(x, a.c_str(), 10, MPFR_RNDN);
    mpfr_set_str(y, b.c_str(), 10, MPFR_RNDN);
    double digits = 99;
    if (!mpfr_equal_p(x, y)) {
        mpfr_sub(y, x, y, MPFR_RNDN);
        if (mpfr_zero_p(x)) {
            digits = 0;
        } else {
            mpfr_div(y, y, x, MPFR_RNDN);
            mpfr_abs(y, y, MPFR_RNDN);
            digits = -std::log10(mpfr_get_d(y, MPFR_RNDN));
        }
    }
    mpfr_clear(x);
    mpfr_clear(y);
    return digits;
}

std::string our_text(const BcdNumber& x) {
    char t[BCD_OUTPUT_BUFFER];
    unpack_number_text(&x, t);
    return t;
}

std::string mpfr_text(const mpfr_t x) {
    char t[128];
    mpfr_snprintf(t, sizeof t, "%.60Re", x);
    return t;
}

std::string dec_text(const Dec& x) { return x.str(62, std::ios_base::scientific); }

// Builders of the three calls for the usual shapes of operation.
using OurUnary = void (*)(const BcdNumber*, BcdNumber*);
using OurBinary = void (*)(const BcdNumber*, const BcdNumber*, BcdNumber*);
using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using MpfrBinary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

template <class DecOp>
Operation unary(const char* name, Kind kind, bool exempt, const Values& x, OurUnary ours,
                MpfrUnary mp, DecOp dec) {
    Results& r = results();
    Operation op{name, kind, exempt, {}, {}, {}, {}};
    op.ours = [&x, &r, ours](std::size_t k) {
        ours(&x.ours[k], &r.ours);
        benchmark::DoNotOptimize(r.ours);
        r.sink += r.ours.mantissa[28];
    };
    op.mpfr = [&x, &r, mp](std::size_t k) {
        mp(r.mp, x.mp[k], MPFR_RNDN);
        benchmark::DoNotOptimize(r.mp[0]);
    };
    op.dec = [&x, &r, dec](std::size_t k) {
        r.dec = dec(x.dec[k]);
        benchmark::DoNotOptimize(r.dec);
    };
    op.texts = [&x, &r, ours, mp, dec](std::size_t k, std::string& a, std::string& b, std::string& c) {
        ours(&x.ours[k], &r.ours);
        a = our_text(r.ours);
        mp(r.mp, x.mp[k], MPFR_RNDN);
        b = mpfr_text(r.mp);
        r.dec = dec(x.dec[k]);
        c = dec_text(r.dec);
    };
    return op;
}

template <class DecOp>
Operation binary(const char* name, Kind kind, bool exempt, const Values& x, const Values& y,
                 OurBinary ours, MpfrBinary mp, DecOp dec) {
    Results& r = results();
    Operation op{name, kind, exempt, {}, {}, {}, {}};
    op.ours = [&x, &y, &r, ours](std::size_t k) {
        ours(&x.ours[k], &y.ours[k], &r.ours);
        benchmark::DoNotOptimize(r.ours);
        r.sink += r.ours.mantissa[28];
    };
    op.mpfr = [&x, &y, &r, mp](std::size_t k) {
        mp(r.mp, x.mp[k], y.mp[k], MPFR_RNDN);
        benchmark::DoNotOptimize(r.mp[0]);
    };
    op.dec = [&x, &y, &r, dec](std::size_t k) {
        r.dec = dec(x.dec[k], y.dec[k]);
        benchmark::DoNotOptimize(r.dec);
    };
    op.texts = [&x, &y, &r, ours, mp, dec](std::size_t k, std::string& a, std::string& b,
                                           std::string& c) {
        ours(&x.ours[k], &y.ours[k], &r.ours);
        a = our_text(r.ours);
        mp(r.mp, x.mp[k], y.mp[k], MPFR_RNDN);
        b = mpfr_text(r.mp);
        r.dec = dec(x.dec[k], y.dec[k]);
        c = dec_text(r.dec);
    };
    return op;
}

int mpfr_lgamma_value(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) {
    int sign = 0;
    return mpfr_lgamma(r, &sign, x, rnd);
}

struct Options {
    int rounds = 21;
    double batch_ms = 2;
    std::string filter;
};

Options parse_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--rounds" && has_value) o.rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--batch-ms" && has_value) o.batch_ms = std::max(0.01, std::atof(argv[++i]));
        else if (a == "--filter" && has_value) o.filter = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--batch-ms M] [--filter NAME]\n", argv[0]);
            std::exit(2);
        }
    }
    return o;
}

// The targets of the basic operations against MPFR: a ratio that must be met and one aimed at.
struct BasicTarget {
    const char* name;
    double must;
    double aim;
};
constexpr BasicTarget kBasicTargets[] = {{"cmp", 1.5, 1.2}, {"add", 2, 1.2}, {"sub", 2, 1.2},
                                         {"mul", 8, 4},     {"div", 8, 4},   {"sqrt", 12, 6}};

const BasicTarget* basic_target(const Operation& op) {
    for (const BasicTarget& t : kBasicTargets)
        if (std::strcmp(t.name, op.name) == 0) return &t;
    return nullptr;
}

std::string target_text(const Operation& op) {
    const BasicTarget* t = basic_target(op);
    if (t == nullptr) return "< 1";
    char text[48];
    std::snprintf(text, sizeof text, "<= %g (aim <= %g)", t->must, t->aim);
    return text;
}

// "aim" when the aim is met, "yes" when only the must, else "no".
const char* target_met(const Operation& op, double ratio) {
    const BasicTarget* t = basic_target(op);
    if (t == nullptr) return ratio < 1 ? "yes" : "no";
    return ratio <= t->aim ? "aim" : ratio <= t->must ? "yes" : "no";
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse_options(argc, argv);

    // Operand sets, as in function_bench.cpp and engine pairs of the basic range.
    const Values basic_x(texts(ranges::basic, 1));
    const Values basic_y(texts(ranges::basic, 2));
    const Values basic_abs(texts(ranges::basic, 1, true));
    const Values circular(texts(ranges::circular, 1));
    const Values arctangent(texts(ranges::arctangent, 1));
    const Values interior(texts(ranges::unit_interior, 1));
    const Values positive(texts(ranges::positive, 1));
    const Values exponential(texts(ranges::exponential, 1));
    const Values power_y(texts(ranges::power_exponent, 2));
    const Values inverse_hyperbolic(texts(ranges::inverse_hyperbolic, 1));
    const Values gamma(texts(ranges::gamma, 1));

    std::vector<Operation> ops;
    const auto F = Kind::function;
    ops.push_back(binary("add", Kind::basic_fast, false, basic_x, basic_y, bcd_add, mpfr_add,
                         [](const Dec& a, const Dec& b) { return Dec(a + b); }));
    ops.push_back(binary("sub", Kind::basic_fast, false, basic_x, basic_y, bcd_sub, mpfr_sub,
                         [](const Dec& a, const Dec& b) { return Dec(a - b); }));
    ops.push_back(binary("mul", Kind::basic_slow, true, basic_x, basic_y, bcd_mul, mpfr_mul,
                         [](const Dec& a, const Dec& b) { return Dec(a * b); }));
    ops.push_back(binary("div", Kind::basic_slow, false, basic_x, basic_y, bcd_div, mpfr_div,
                         [](const Dec& a, const Dec& b) { return Dec(a / b); }));
    ops.push_back(unary("sqrt", Kind::basic_slow, false, basic_abs, bcd_sqrt, mpfr_sqrt,
                        [](const Dec& a) { return Dec(sqrt(a)); }));
    {
        // The comparison: its sign is the result.
        Results& r = results();
        Operation cmp{"cmp", Kind::basic_fast, false, {}, {}, {}, {}};
        cmp.ours = [&](std::size_t k) {
            const int c = bcd_cmp(&basic_x.ours[k], &basic_y.ours[k]);
            benchmark::DoNotOptimize(c);
            r.sink += static_cast<unsigned>(c + 1);
        };
        cmp.mpfr = [&](std::size_t k) {
            const int c = mpfr_cmp(basic_x.mp[k], basic_y.mp[k]);
            benchmark::DoNotOptimize(c);
            r.sink += static_cast<unsigned>((c > 0) - (c < 0) + 1);
        };
        cmp.dec = [&](std::size_t k) {
            const int c = basic_x.dec[k].compare(basic_y.dec[k]);
            benchmark::DoNotOptimize(c);
            r.sink += static_cast<unsigned>((c > 0) - (c < 0) + 1);
        };
        cmp.texts = [&](std::size_t k, std::string& a, std::string& b, std::string& c) {
            auto sign = [](int v) { return std::to_string((v > 0) - (v < 0)); };
            a = sign(bcd_cmp(&basic_x.ours[k], &basic_y.ours[k]));
            b = sign(mpfr_cmp(basic_x.mp[k], basic_y.mp[k]));
            c = sign(basic_x.dec[k].compare(basic_y.dec[k]));
        };
        ops.push_back(cmp);
    }
    ops.push_back(unary("tan", F, false, circular, bcd_tan, mpfr_tan, [](const Dec& a) { return Dec(tan(a)); }));
    ops.push_back(unary("sin", F, false, circular, bcd_sin, mpfr_sin, [](const Dec& a) { return Dec(sin(a)); }));
    ops.push_back(unary("cos", F, false, circular, bcd_cos, mpfr_cos, [](const Dec& a) { return Dec(cos(a)); }));
    ops.push_back(unary("atan", F, false, arctangent, bcd_atan, mpfr_atan, [](const Dec& a) { return Dec(atan(a)); }));
    ops.push_back(unary("asin", F, false, interior, bcd_asin, mpfr_asin, [](const Dec& a) { return Dec(asin(a)); }));
    ops.push_back(unary("ln", F, false, positive, bcd_ln, mpfr_log, [](const Dec& a) { return Dec(log(a)); }));
    ops.push_back(unary("exp", F, false, exponential, bcd_exp, mpfr_exp, [](const Dec& a) { return Dec(exp(a)); }));
    ops.push_back(unary("log10", F, false, positive, bcd_log10, mpfr_log10, [](const Dec& a) { return Dec(log10(a)); }));
    ops.push_back(binary("pow", F, false, positive, power_y, bcd_pow, mpfr_pow,
                         [](const Dec& a, const Dec& b) { return Dec(pow(a, b)); }));
    ops.push_back(unary("sinh", F, false, exponential, bcd_sinh, mpfr_sinh, [](const Dec& a) { return Dec(sinh(a)); }));
    ops.push_back(unary("cosh", F, false, exponential, bcd_cosh, mpfr_cosh, [](const Dec& a) { return Dec(cosh(a)); }));
    ops.push_back(unary("tanh", F, false, exponential, bcd_tanh, mpfr_tanh, [](const Dec& a) { return Dec(tanh(a)); }));
    ops.push_back(unary("asinh", F, false, inverse_hyperbolic, bcd_asinh, mpfr_asinh,
                        [](const Dec& a) { return Dec(boost::multiprecision::asinh(a)); }));
    ops.push_back(unary("atanh", F, false, interior, bcd_atanh, mpfr_atanh,
                        [](const Dec& a) { return Dec(boost::multiprecision::atanh(a)); }));
    ops.push_back(unary("lgamma", F, false, gamma, bcd_lgamma, mpfr_lgamma_value,
                        [](const Dec& a) { return Dec(boost::multiprecision::lgamma(a)); }));

    std::printf("bcdmath_compare: %d rounds, batches of about %.3g ms, 16 operands per operation\n",
                options.rounds, options.batch_ms);
    std::printf("MPFR %s at %d bits; boost::multiprecision::cpp_dec_float<58> (Boost %d.%d)\n\n",
                mpfr_get_version(), static_cast<int>(kBits), BOOST_VERSION / 100000, BOOST_VERSION / 100 % 1000);
    std::printf("| operation | ours (ns) | MPFR (ns) | cpp_dec_float (ns) | ours / MPFR | target | met "
                "| ours / cpp_dec_float | target | met | agree MPFR | agree cpp_dec_float |\n");
    std::printf("|---|---:|---:|---:|---:|---|---|---:|---|---|---:|---:|\n");

    const double batch_ns = options.batch_ms * 1e6;
    for (const Operation& op : ops) {
        if (!options.filter.empty() && std::string(op.name).find(options.filter) == std::string::npos)
            continue;
        // The agreement check, before the timing.
        double agree_mpfr = 99, agree_dec = 99;
        for (std::size_t k = 0; k < kOperands; ++k) {
            std::string a, b, c;
            op.texts(k, a, b, c);
            agree_mpfr = std::min(agree_mpfr, agreeing_digits(a, b));
            agree_dec = std::min(agree_dec, agreeing_digits(a, c));
        }

        const std::function<void(std::size_t)>* lib[3] = {&op.ours, &op.mpfr, &op.dec};
        std::size_t calls[3];
        for (int l = 0; l < 3; ++l) calls[l] = calibrate(*lib[l], batch_ns);
        std::vector<double> times[3];
        for (int round = 0; round < options.rounds; ++round)
            for (int j = 0; j < 3; ++j) {
                const int l = (round + j) % 3;  // the order rotates from round to round
                times[l].push_back(ns_per_call(*lib[l], calls[l]));
            }
        const double t_ours = median(times[0]);
        const double t_mpfr = median(times[1]);
        const double t_dec = median(times[2]);
        const double r_mpfr = t_ours / t_mpfr;
        const double r_dec = t_ours / t_dec;
        auto agree = [](double d) {
            char t[16];
            if (d >= 99) std::snprintf(t, sizeof t, "all");
            else std::snprintf(t, sizeof t, "%.1f", d);
            return std::string(t);
        };
        std::printf("| %s | %.1f | %.1f | %.1f | %.2f | %s | %s | %.2f | %s | %s | %s | %s |\n", op.name,
                    t_ours, t_mpfr, t_dec, r_mpfr, target_text(op).c_str(),
                    target_met(op, r_mpfr), r_dec,
                    op.boost_exempt ? "none" : "< 1",
                    op.boost_exempt ? "-" : (r_dec < 1 ? "yes" : "no"), agree(agree_mpfr).c_str(),
                    agree(agree_dec).c_str());
        std::fflush(stdout);
    }
    std::printf("\n(checksum of the results: %u)\n", results().sink);
    mpfr_free_cache();
    return 0;
}
