// ln_table_steps_test.cpp -- digits_exp_product and digits_ln_sum, both forms, against the loops
// they replace (ln_table_steps_reference.cpp), byte for byte.
//
// Random inputs over the whole domain, and inputs built to reach what random ones do not: runs
// of 9s that a step's carry crosses (out of the words a step adds, into the units digit),
// remainders equal to a sum of table rows or to d x row k and one unit either side (a row that
// fits exactly, a count at d or d + 1 by one unit), logarithms y whose steps land on 10 exactly
// (m = 5, 2.5, 1.25) and arguments made from a logarithm or exponential with runs in its digits,
// so that the loops' later rows see those runs.
//
// Environment:
//   BCDMATH_LN_STEPS_CASES    random and built inputs per loop (the build's default, a reduced
//                             count for CI; 10000000 for the run by hand)
//   BCDMATH_LN_STEPS_THREADS  threads sharing them (default 1)
//   BCDMATH_TEST_SEED         the seed (default fixed)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/kernel/ln_table_steps.h"
#include "functions/explog/explog.h"
#include "functions/explog/explog_tables.h"
#include "functions/functions_internal.h"
#include "tests/engine/kernel/ln_table_steps_reference.h"
#include "tests/support/record_hex.h"

#ifndef BCDMATH_LN_STEPS_DEFAULT_CASES
#define BCDMATH_LN_STEPS_DEFAULT_CASES 20000
#endif

namespace {

constexpr std::size_t kRemainderBytes = 34;
constexpr std::size_t kYBytes = 32;
constexpr std::size_t kResultBytes = 33;

std::uint64_t setting(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtoull(text, nullptr, 0);
}

std::uint64_t seed() { return setting("BCDMATH_TEST_SEED", 20270127); }

struct Form {
    const char* name;
    digits_exp_product_fn exp_product;
    digits_ln_sum_fn ln_sum;
};

// Both paths' forms, through the kernel's tables.
std::vector<Form> forms() {
    std::vector<Form> all;
    for (const DigitsKernel* kernel : {&digits_kernel_portable(), digits_kernel_avx2()})
        if (kernel != nullptr) all.push_back({kernel->path, kernel->exp_product, kernel->ln_sum});
    return all;
}

void set_digit(unsigned char* s, std::size_t pos, unsigned d) {
    unsigned char& b = s[pos / 2];
    b = (pos & 1) ? static_cast<unsigned char>((b & 0xF0) | d)
                  : static_cast<unsigned char>((b & 0x0F) | (d << 4));
}

unsigned get_digit(const unsigned char* s, std::size_t pos) {
    return (pos & 1) ? (s[pos / 2] & 0x0F) : (s[pos / 2] >> 4);
}

// Digits with runs: each run random digits, 9s or 0s, of 1..24 digits, so that a step's carry
// meets long runs of 9s now and then.
void fill_with_runs(unsigned char* s, std::size_t first, std::size_t end, std::mt19937_64& rng) {
    std::size_t pos = first;
    while (pos < end) {
        const unsigned kind = static_cast<unsigned>(rng() % 3);
        std::size_t run = 1 + static_cast<std::size_t>(rng() % 24);
        for (; run > 0 && pos < end; --run, ++pos)
            set_digit(s, pos, kind == 0 ? static_cast<unsigned>(rng() % 10) : kind == 1 ? 9u : 0u);
    }
}

// A positive number of 58 digits m with exponent 0 (1 <= m < 10), its digits with runs.
BcdNumber mantissa_with_runs(std::mt19937_64& rng, unsigned lowest_first_digit) {
    BcdNumber m;
    std::memset(&m, 0, sizeof m);
    fill_with_runs(m.mantissa, 1, 58, rng);
    set_digit(m.mantissa, 0, lowest_first_digit + static_cast<unsigned>(rng() % (10 - lowest_first_digit)));
    return m;
}

BcdNumber integer_exponent(BcdNumber x, int e) {  // x with the exponent e (|e| < 100)
    x.flags = static_cast<unsigned char>(x.flags & ~BCD_FLAG_EXPONENT_SIGN);
    if (e < 0) x.flags |= BCD_FLAG_EXPONENT_SIGN;
    const int a = e < 0 ? -e : e;
    x.exponent[0] = 0;
    x.exponent[1] = static_cast<unsigned char>(((a / 10) << 4) | (a % 10));
    return x;
}

// ---------------------------------------------------------------------------------------------
// The exponential's remainders
// ---------------------------------------------------------------------------------------------

// The remainder as exp_table_product places r: r's digits from digit 1 + j for r = m x 10^-j.
void place_remainder(unsigned char* rem, const BcdNumber& r) {
    std::memset(rem, 0, kRemainderBytes);
    if (r.mantissa[0] == 0) return;
    const std::size_t j = exponent_negative(r) ? static_cast<std::size_t>(exponent_magnitude(r)) : 0;
    if (j <= 66) place_mantissa(rem, kRemainderBytes, r, 1 + j);
}

// ln 10 as a remainder (its 66 fraction digits after the units digit).
const unsigned char* ln10_remainder() {
    static unsigned char rem[kRemainderBytes];
    static const bool once = [] {
        place_remainder(rem, bcd_constants.ln10);
        return true;
    }();
    (void)once;
    return rem;
}

bool below_ln10(const unsigned char* rem) { return digits_cmp<kRemainderBytes>(rem, ln10_remainder()) < 0; }

// Remainders of every kind, chosen by the case index.
void exp_case(unsigned char* rem, std::uint64_t index, std::mt19937_64& rng) {
    std::memset(rem, 0, kRemainderBytes);
    switch (index % 4) {
        case 0: {  // random digits, any exponent the split leaves (0 .. -66), digits past the mantissa too
            const std::size_t j = rng() % 2 ? static_cast<std::size_t>(rng() % 3) : static_cast<std::size_t>(rng() % 67);
            const std::size_t last = rng() % 4 == 0 ? 68 : std::min<std::size_t>(68, 1 + j + 58);
            for (std::size_t pos = 1 + j; pos < last; ++pos) set_digit(rem, pos, static_cast<unsigned>(rng() % 10));
            set_digit(rem, 1 + j, 1 + static_cast<unsigned>(rng() % 9));
            if (!below_ln10(rem)) set_digit(rem, 1, 1);
            return;
        }
        case 1: {  // r = ln q for q with runs of 9s and 0s: the product passes through those digits
            const BcdNumber q = mantissa_with_runs(rng, 1);
            BcdNumber r;
            bcd_ln(&q, &r);
            place_remainder(rem, r);
            return;
        }
        case 2: {  // a sum of table rows, exactly or one unit either side at fraction digit 64
            for (int k = 0; k < kLnStepRows; ++k) {
                if (rng() % 3 == 0) continue;
                unsigned char row[kRemainderBytes] = {};
                std::memcpy(row + 1, ln_step_table[k], 32);
                const int most = k == 0 ? 3 : k == 1 ? 7 : 9;
                for (int c = static_cast<int>(rng() % (most + 1)); c > 0; --c) {
                    unsigned char trial[kRemainderBytes];
                    digits_add<kRemainderBytes>(trial, rem, row);
                    if (below_ln10(trial)) std::memcpy(rem, trial, kRemainderBytes);
                }
            }
            const unsigned nudge = static_cast<unsigned>(rng() % 3);
            if (nudge == 1 && !digits_is_zero(rem, 33)) digits_sub_1(rem, 33, 0x01);
            if (nudge == 2) {
                unsigned char trial[kRemainderBytes];
                std::memcpy(trial, rem, kRemainderBytes);
                digits_add_1(trial, 33, 0x01);
                if (below_ln10(trial)) std::memcpy(rem, trial, kRemainderBytes);
            }
            return;
        }
        default: {  // d x row k, and that and the row, exactly or one unit below
            const int k = static_cast<int>(rng() % kLnStepMultipleRows);
            const int d = static_cast<int>(rng() % (k == 0 ? 4 : 10));
            std::memcpy(rem, ln_step_multiples[k][d], 33);
            if (rng() % 2) {
                unsigned char row[kRemainderBytes] = {};
                std::memcpy(row + 1, ln_step_table[k], 32);
                digits_add<kRemainderBytes>(rem, rem, row);
            }
            if (rng() % 2 && !digits_is_zero(rem, 33)) digits_sub_1(rem, 33, 0x01);
            if (!below_ln10(rem)) std::memcpy(rem, ln_step_multiples[k][d > 0 ? d - 1 : 0], 33);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The logarithm's complements
// ---------------------------------------------------------------------------------------------

// y = 10 - m as ln_table_sum places it: units digit at digit 4, fraction digits 1..59 after it.
// m holds its digits at digits 4..63 of a 32-byte string (units at 4).
void complement(unsigned char* y, const unsigned char* m_digits) {
    unsigned char ten[kYBytes] = {};
    ten[1] = 0x01;  // the tens digit
    digits_sub<kYBytes>(y, ten, m_digits);
}

void mantissa_digits(unsigned char* m_digits, const BcdNumber& m) {
    std::memset(m_digits, 0, kYBytes);
    place_mantissa(m_digits, kYBytes, m, 4);
}

bool in_table_range(const unsigned char* m_digits) {  // 1.1 <= m < 9.9
    const unsigned lead = get_digit(m_digits, 4) * 10 + get_digit(m_digits, 5);
    return lead >= 11 && lead < 99;
}

// Complements of every kind, chosen by the case index.  false: no input made this time.
bool ln_case(unsigned char* y, std::uint64_t index, std::mt19937_64& rng) {
    unsigned char m[kYBytes] = {};
    switch (index % 4) {
        case 0: {  // random m, its 57 fraction digits (as a number gives them) or all 59
            const std::size_t end = rng() % 4 == 0 ? 64 : 62;
            for (std::size_t pos = 4; pos < end; ++pos) set_digit(m, pos, static_cast<unsigned>(rng() % 10));
            set_digit(m, 4, 1 + static_cast<unsigned>(rng() % 9));
            break;
        }
        case 1: {  // m with runs of 9s and 0s
            mantissa_digits(m, mantissa_with_runs(rng, 1));
            if (rng() % 4 == 0) fill_with_runs(m, 62, 64, rng);
            break;
        }
        case 2: {  // m = 10 e^-L for L with runs: y at row k follows L's digits after place k
            BcdNumber minus_l = mantissa_with_runs(rng, 1);
            minus_l = integer_exponent(minus_l, -static_cast<int>(rng() % 3));
            minus_l.flags |= BCD_FLAG_SIGN;
            BcdNumber e;
            bcd_exp(&minus_l, &e);
            if (e.mantissa[0] == 0) return false;
            mantissa_digits(m, e);  // 10 e^-L with exponent 0: its mantissa
            break;
        }
        default: {  // m = 5, 2.5, 1.25 (a trial lands on 10 exactly) and their neighbours; the edges
            static const char* const kEdges[] = {"5", "25", "125", "11", "98999999999999999999999999999999999999999999999999999999"};
            const char* text = kEdges[rng() % 5];
            for (std::size_t i = 0; text[i] != '\0'; ++i) set_digit(m, 4 + i, static_cast<unsigned>(text[i] - '0'));
            const unsigned nudge = static_cast<unsigned>(rng() % 3);
            const std::size_t last_byte = 30 + rng() % 2;  // one unit at fraction digit 57 or 59
            if (nudge == 1) digits_add_1(m, last_byte + 1, 0x01);
            if (nudge == 2) digits_sub_1(m, last_byte + 1, 0x01);
            break;
        }
    }
    if (!in_table_range(m)) return false;
    complement(y, m);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The runs
// ---------------------------------------------------------------------------------------------

struct Findings {
    std::uint64_t cases = 0;
    std::uint64_t disagreements = 0;
    std::vector<std::string> reports;
};

template <class Case, class Run>
Findings run_cases(std::uint64_t count, Case make, Run check) {
    const std::uint64_t threads = setting("BCDMATH_LN_STEPS_THREADS", 1);
    std::vector<Findings> found(threads);
    std::vector<std::thread> workers;
    for (std::uint64_t t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (std::uint64_t i = t; i < count; i += threads) {
                std::mt19937_64 rng(seed() ^ (i * 0x9E3779B97F4A7C15ull));
                if (!make(i, rng)) continue;
                ++found[t].cases;
                std::string report;
                if (!check(report)) {
                    ++found[t].disagreements;
                    if (found[t].reports.size() < 5) found[t].reports.push_back("case " + std::to_string(i) + ": " + report);
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    Findings all;
    for (const auto& f : found) {
        all.cases += f.cases;
        all.disagreements += f.disagreements;
        all.reports.insert(all.reports.end(), f.reports.begin(), f.reports.end());
    }
    return all;
}

void expect_no_disagreements(const Findings& found) {
    EXPECT_EQ(found.disagreements, 0u) << "of " << found.cases << " cases";
    for (const auto& r : found.reports) ADD_FAILURE() << r;
    std::printf("%llu cases\n", static_cast<unsigned long long>(found.cases));
}

const std::uint64_t kCases = setting("BCDMATH_LN_STEPS_CASES", BCDMATH_LN_STEPS_DEFAULT_CASES);

TEST(LnTableSteps, ExpProductAgreesWithTheStepByStepLoop) {
    const auto all = forms();
    thread_local unsigned char rem[kRemainderBytes];
    const Findings found = run_cases(
        kCases, [](std::uint64_t i, std::mt19937_64& rng) { exp_case(rem, i, rng); return true; },
        [&all](std::string& report) {
            unsigned char expected[kResultBytes];
            reference_exp_product(expected, rem);
            for (const Form& form : all) {
                unsigned char got[kResultBytes + 1];
                got[kResultBytes] = 0xEE;  // nothing past the product is written
                form.exp_product(got, rem, ln_step_tables);
                if (std::memcmp(got, expected, kResultBytes) != 0 || got[kResultBytes] != 0xEE) {
                    report = std::string(form.name) + " remainder " + bytes_hex(rem, kRemainderBytes) +
                             " gives " + bytes_hex(got, kResultBytes) + ", expected " + bytes_hex(expected, kResultBytes);
                    return false;
                }
            }
            return true;
        });
    expect_no_disagreements(found);
}

TEST(LnTableSteps, LnSumAgreesWithTheStepByStepLoop) {
    const auto all = forms();
    thread_local unsigned char y[kYBytes];
    const Findings found = run_cases(
        kCases, [](std::uint64_t i, std::mt19937_64& rng) { return ln_case(y, i, rng); },
        [&all](std::string& report) {
            unsigned char expected[kResultBytes];
            reference_ln_sum(expected, y);
            for (const Form& form : all) {
                unsigned char got[kResultBytes + 1];
                got[kResultBytes] = 0xEE;
                form.ln_sum(got, y, ln_step_tables);
                if (std::memcmp(got, expected, kResultBytes) != 0 || got[kResultBytes] != 0xEE) {
                    report = std::string(form.name) + " y " + bytes_hex(y, kYBytes) + " gives " +
                             bytes_hex(got, kResultBytes) + ", expected " + bytes_hex(expected, kResultBytes);
                    return false;
                }
            }
            return true;
        });
    expect_no_disagreements(found);
}

// Every remainder that is a multiple d x row k, exactly, one unit below it, and that plus the row
// (one unit below): each row's count at its two boundaries.
TEST(LnTableSteps, ExpProductAtEveryRowsCountBoundaries) {
    const auto all = forms();
    for (int k = 0; k < kLnStepMultipleRows; ++k) {
        for (int d = 0; d <= (k == 0 ? 3 : 9); ++d) {
            for (int variant = 0; variant < 4; ++variant) {
                unsigned char rem[kRemainderBytes] = {};
                std::memcpy(rem, ln_step_multiples[k][d], 33);
                if (variant >= 2) {
                    unsigned char row[kRemainderBytes] = {};
                    std::memcpy(row + 1, ln_step_table[k], 32);
                    digits_add<kRemainderBytes>(rem, rem, row);
                }
                if (variant % 2 == 1) {
                    if (digits_is_zero(rem, 33)) continue;
                    digits_sub_1(rem, 33, 0x01);
                }
                if (!below_ln10(rem)) continue;
                unsigned char expected[kResultBytes];
                reference_exp_product(expected, rem);
                for (const Form& form : all) {
                    unsigned char got[kResultBytes];
                    form.exp_product(got, rem, ln_step_tables);
                    EXPECT_EQ(bytes_hex(got, kResultBytes), bytes_hex(expected, kResultBytes))
                        << form.name << ": row " << k << ", " << d << " x row, variant " << variant;
                }
            }
        }
    }
}

}  // namespace
