// digits_test.cpp -- the digit-string kernel against its nibble-at-a-time model.
//
// Every routine runs, in each of its forms, on many random ranges at random offsets inside
// buffers whose guard bytes must stay untouched (and whose end is, in some cases, the end of
// the allocation, so that the sanitizers see any read past the range).  The forms are those of
// the portable path (generic and fixed-size), those of each dispatch table -- the portable
// table, the AVX2 table when the processor has it -- with the AVX2 fixed-size forms that the
// column algorithms call, and the routines of digits.h, which run on the table chosen for the
// process; so both paths are checked in one run.  Generic forms run on every length from 1 to
// 64 bytes, fixed-size forms on the lengths that meet every case of the code (short words,
// whole and partial words, short and long leftovers in front of 32-byte blocks, two blocks,
// the length at which digits.h turns to the table).  The digits are random or built to make
// long carry and borrow chains: runs of 9s and 0s, operands that are the nine's complement of
// each other, equal operands.  The seed is fixed, printed with every failure, and can be
// replaced by setting BCDMATH_TEST_SEED.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernel/digits.h"
#include "engine/kernel/window.h"
#include "tests/engine/kernel/digits_forms.h"
#include "tests/engine/kernel/digits_model.h"

namespace {

using namespace digits_forms;

constexpr int kCasesPerLength = 400;

std::uint64_t test_seed() {
    static const std::uint64_t seed = [] {
        const char* text = std::getenv("BCDMATH_TEST_SEED");
        return text ? std::strtoull(text, nullptr, 0) : std::uint64_t{0x5eed2024};
    }();
    return seed;
}

std::string seed_note() {
    return "seed " + std::to_string(test_seed()) + " (set BCDMATH_TEST_SEED to repeat)";
}

std::string hex(const unsigned char* s, std::size_t n) {
    std::string out;
    char buf[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", s[i]);
        out += buf;
    }
    return out;
}

class Rng {
public:
    explicit Rng(std::uint64_t salt) : gen_(test_seed() ^ (salt * 0x9e3779b97f4a7c15ull)) {}
    unsigned below(unsigned n) { return static_cast<unsigned>(gen_() % n); }
    bool coin() { return below(2) == 1; }
    unsigned digit() { return below(10); }
    unsigned packed() { return digit() * 16 + digit(); }

private:
    std::mt19937_64 gen_;
};

// Fills n bytes with valid digits in one of several shapes.
void fill_digits(Rng& rng, unsigned char* s, std::size_t n) {
    switch (rng.below(5)) {
    case 0:  // uniform
        for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<unsigned char>(rng.packed());
        break;
    case 1:  // all nines but a random tail
    case 2:  // all zeros but a random tail
    {
        const unsigned char run = rng.coin() ? 0x99 : 0x00;
        for (std::size_t i = 0; i < n; ++i) s[i] = run;
        std::size_t tail = rng.below(3);
        for (std::size_t i = n > tail ? n - tail : 0; i < n; ++i)
            s[i] = static_cast<unsigned char>(rng.packed());
        break;
    }
    default:  // runs of 9s, 0s and random digits, digit by digit (runs cross byte halves)
    {
        unsigned kind = 0;
        std::size_t left = 0;
        for (std::size_t pos = 0; pos < 2 * n; ++pos) {
            if (left == 0) {
                kind = rng.below(3);
                left = 1 + rng.below(24);
            }
            --left;
            unsigned d = kind == 0 ? 9 : kind == 1 ? 0 : rng.digit();
            unsigned char& b = s[pos / 2];
            b = (pos & 1) ? static_cast<unsigned char>((b & 0xF0) | d)
                          : static_cast<unsigned char>((b & 0x0F) | (d << 4));
        }
        break;
    }
    }
}

// Fills b in relation to a: independent, nine's complement (a + b = 99..9 before the last
// digits), or equal (a - b borrows or not only at the end), each with a few random last digits.
void fill_partner(Rng& rng, const unsigned char* a, unsigned char* b, std::size_t n) {
    unsigned relation = rng.below(4);
    if (relation < 2) {
        fill_digits(rng, b, n);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        b[i] = relation == 2 ? static_cast<unsigned char>(0x99 - a[i]) : a[i];
    std::size_t tail_digits = rng.below(3);
    for (std::size_t k = 0; k < tail_digits; ++k) {
        std::size_t pos = 2 * n - 1 - k;
        unsigned char& byte = b[pos / 2];
        unsigned d = rng.digit();
        byte = (pos & 1) ? static_cast<unsigned char>((byte & 0xF0) | d)
                         : static_cast<unsigned char>((byte & 0x0F) | (d << 4));
    }
}

// A range of n bytes at a random offset inside its own allocation, with guard bytes before
// it and, unless the range ends the allocation, after it.
class Range {
public:
    Range(Rng& rng, std::size_t n)
        : n_(n), before_(rng.below(16)), after_(rng.coin() ? 0 : 1 + rng.below(16)),
          mem_(new unsigned char[before_ + n + after_ + 1]) {
        guard_ = static_cast<unsigned char>(rng.below(256));
        for (std::size_t i = 0; i < before_ + n + after_; ++i) mem_[i] = guard_;
    }
    unsigned char* data() { return mem_.get() + before_; }
    std::size_t size() const { return n_; }
    bool guards_intact() const {
        for (std::size_t i = 0; i < before_; ++i)
            if (mem_[i] != guard_) return false;
        for (std::size_t i = before_ + n_; i < before_ + n_ + after_; ++i)
            if (mem_[i] != guard_) return false;
        return true;
    }
    std::string where() const {
        return "n=" + std::to_string(n_) + " offset=" + std::to_string(before_) +
               (after_ ? " guarded end" : " end of allocation");
    }

private:
    std::size_t n_, before_, after_;
    unsigned char guard_;
    std::unique_ptr<unsigned char[]> mem_;  // one byte more, so that a range of 0 bytes has one
};

// ---------------------------------------------------------------------------------------------
// The checks.
// ---------------------------------------------------------------------------------------------

// The table of the process is the AVX2 table exactly when the processor has it and the
// environment does not ask for the portable one; the query and the choice agree.
TEST(DigitsKernel, PathFollowsProcessorAndEnvironment) {
    const char* forced = std::getenv("BCDMATH_KERNEL");
    const bool portable_forced = forced != nullptr && std::strcmp(forced, "portable") == 0;
    const bool avx2 = digits_avx2_supported() && !portable_forced;
    EXPECT_STREQ(digits_kernel_path(), avx2 ? "avx2" : "portable");
    EXPECT_EQ(digits_avx2_chosen(), avx2);
    EXPECT_EQ(&digits_kernel(), avx2 ? digits_kernel_avx2() : &digits_kernel_portable());
    EXPECT_EQ(digits_kernel_avx2() != nullptr, digits_avx2_supported());
    std::printf("digit-string kernel path: %s\n", digits_kernel_path());
}

// Each case below is made once, its expected result computed once by the model, and then
// every form that exists for its length runs on its own copy of the operands.

enum class Alias { none, dst_is_a, dst_is_b };
const char* alias_name(Alias m) {
    return m == Alias::none ? "dst separate" : m == Alias::dst_is_a ? "dst == a" : "dst == b";
}

using BinaryModel = unsigned (*)(unsigned char*, const unsigned char*, const unsigned char*,
                                 std::size_t);
using BinaryTable = BinaryFn (Forms::*)[kMaxBytes + 1];

// One two-operand routine of every form and its model on the same random cases.
void check_binary(const char* name, BinaryTable table, BinaryModel model, std::uint64_t salt) {
    Rng rng(salt);
    for (std::size_t n = 1; n <= kMaxBytes; ++n) {
        for (int c = 0; c < kCasesPerLength; ++c) {
            std::vector<unsigned char> a(n), b(n), expect(n);
            fill_digits(rng, a.data(), n);
            fill_partner(rng, a.data(), b.data(), n);
            if (rng.coin()) std::swap(a, b);
            const unsigned expect_carry = model(expect.data(), a.data(), b.data(), n);
            const Alias mode = static_cast<Alias>(rng.below(3));
            for (const Forms& forms : all_forms()) {
                const BinaryFn fn = (forms.*table)[n];
                if (fn == nullptr) continue;
                Range ra(rng, n), rb(rng, n), rd(rng, n);
                std::copy(a.begin(), a.end(), ra.data());
                std::copy(b.begin(), b.end(), rb.data());
                unsigned char* dst = mode == Alias::dst_is_a ? ra.data()
                                   : mode == Alias::dst_is_b ? rb.data() : rd.data();
                const unsigned carry = fn(dst, ra.data(), rb.data(), n);
                const bool same = std::equal(expect.begin(), expect.end(), dst);
                const bool guards = ra.guards_intact() && rb.guards_intact() && rd.guards_intact();
                ASSERT_TRUE(same && carry == expect_carry && guards)
                    << name << ", " << forms.name << ", " << seed_note() << ", case " << c << ", "
                    << rd.where() << ", " << alias_name(mode) << "\n  a      = " << hex(a.data(), n)
                    << "\n  b      = " << hex(b.data(), n) << "\n  expect = "
                    << hex(expect.data(), n) << " carry " << expect_carry << "\n  got    = "
                    << hex(dst, n) << " carry " << carry
                    << (guards ? "" : "\n  guard bytes overwritten");
            }
        }
    }
}

TEST(DigitsKernel, AddMatchesReference) {
    check_binary("add", &Forms::add, digits_model::add, 1);
}

TEST(DigitsKernel, SubMatchesReference) {
    check_binary("sub", &Forms::sub, digits_model::sub, 2);
}

// The shifted forms for every shift from 0 to past the range, with sources shorter than,
// as long as and longer than the range, odd and even source lengths, and the overlaps the
// contract allows: dst == a, s == a, s == dst, all three the same.  The cases are made for
// every length with random source lengths (the generic forms), and for every (length, source
// length) pair of a fixed-size form where one is listed.
TEST(DigitsKernel, ShiftedFormsMatchReference) {
    enum Overlap { separate, dst_is_a, s_is_a, s_is_dst, all_same, kOverlaps };
    const char* overlap_names[] = {"separate", "dst == a", "s == a", "s == dst", "dst == a == s"};
    std::vector<std::pair<std::size_t, std::size_t>> lengths;  // (n, s_digits or kAnyDigits)
    for (std::size_t n = 1; n <= kMaxBytes; ++n) lengths.emplace_back(n, kAnyDigits);
    for (const Forms& forms : all_forms())
        for (const Forms::Shifted& form : forms.shifted)
            if (form.s_digits != kAnyDigits &&
                std::find(lengths.begin(), lengths.end(), std::pair(form.n, form.s_digits)) == lengths.end())
                lengths.emplace_back(form.n, form.s_digits);
    Rng rng(9);
    for (const auto& [n, given_digits] : lengths) {
        for (std::size_t k = 0; k <= 2 * n + 2; ++k) {
            for (int c = 0; c < 6; ++c) {
                const bool subtract = c % 2 == 1;
                const Overlap overlap = static_cast<Overlap>(rng.below(kOverlaps));
                // s shares a's or dst's bytes: it has n bytes and at most 2n digits
                const bool s_in_range = overlap != separate && overlap != dst_is_a;
                std::size_t s_digits = given_digits;
                if (s_digits == kAnyDigits) {
                    const unsigned choice = rng.below(4);
                    s_digits = choice == 0 ? 2 * n
                             : choice == 1 ? 2 * n + 1 + rng.below(8)
                                           : rng.below(static_cast<unsigned>(2 * n + 1));
                    if (s_in_range && s_digits > 2 * n) s_digits = 2 * n;
                } else if (s_in_range && s_digits > 2 * n) {
                    continue;
                }
                const std::size_t s_bytes = (s_digits + 1) / 2;

                std::vector<unsigned char> a(n), s(s_bytes), expect(n);
                fill_digits(rng, a.data(), n);
                fill_digits(rng, s.data(), s_bytes);
                if (s_in_range)  // s is a (or dst, holding a): its digits are a's
                    std::copy(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(s_bytes), s.begin());
                else if (rng.coin() && s_bytes <= n)  // the nine's complement of a's front
                    for (std::size_t i = 0; i < s_bytes; ++i) s[i] = static_cast<unsigned char>(0x99 - a[i]);
                const auto model = subtract ? digits_model::sub_shifted : digits_model::add_shifted;
                const unsigned expect_carry = model(expect.data(), a.data(), n, s.data(), s_digits, k);

                for (const Forms& forms : all_forms()) {
                    for (const Forms::Shifted& form : forms.shifted) {
                        if (form.n != n || form.s_digits != given_digits) continue;
                        Range ra(rng, n), rd(rng, n), rs(rng, s_bytes);
                        std::copy(a.begin(), a.end(), ra.data());
                        std::copy(s.begin(), s.end(), rs.data());
                        unsigned char* dst = rd.data();
                        const unsigned char* src = rs.data();
                        switch (overlap) {
                        case dst_is_a: dst = ra.data(); break;
                        case s_is_a: src = ra.data(); break;
                        case s_is_dst:
                            std::copy(a.begin(), a.end(), rd.data());
                            src = rd.data();
                            break;
                        case all_same: dst = ra.data(); src = ra.data(); break;
                        default: break;
                        }
                        const unsigned carry = (subtract ? form.sub : form.add)(dst, ra.data(), n, src, s_digits, k);
                        const bool same = std::equal(expect.begin(), expect.end(), dst);
                        const bool guards = ra.guards_intact() && rd.guards_intact() && rs.guards_intact();
                        ASSERT_TRUE(same && carry == expect_carry && guards)
                            << (subtract ? "sub_shifted" : "add_shifted") << ", " << forms.name << ", "
                            << seed_note() << ", n " << n << ", s_digits " << s_digits << ", k " << k
                            << ", " << overlap_names[overlap] << ", " << ra.where()
                            << "\n  a      = " << hex(a.data(), n) << "\n  s      = " << hex(s.data(), s_bytes)
                            << "\n  expect = " << hex(expect.data(), n) << " carry " << expect_carry
                            << "\n  got    = " << hex(dst, n) << " carry " << carry
                            << (guards ? "" : "\n  guard bytes overwritten");
                    }
                }
            }
        }
    }
}

// A string added into or taken out of an accumulator at every byte offset, the carry or
// borrow running on through runs of 99 or 00 in front of it.
TEST(DigitsKernel, AtOffsetFormsMatchReference) {
    Rng rng(10);
    for (std::size_t m = 1; m <= kMaxBytes; ++m) {
        for (std::size_t offset = 0; offset <= 36; ++offset) {
            for (int c = 0; c < 8; ++c) {
                const bool subtract = c % 2 == 1;
                const std::size_t total = offset + m;
                std::vector<unsigned char> acc(total), s(m);
                fill_digits(rng, acc.data(), total);
                fill_partner(rng, acc.data() + offset, s.data(), m);
                if (rng.coin()) {  // a run in front that the carry or borrow passes through
                    const auto run = static_cast<std::ptrdiff_t>(rng.below(static_cast<unsigned>(offset + 1)));
                    std::fill(acc.begin(), acc.begin() + run, subtract ? 0x00 : 0x99);
                }
                std::vector<unsigned char> expect = acc;
                const unsigned expect_carry = subtract
                    ? digits_model::sub_at(expect.data(), offset, s.data(), m)
                    : digits_model::add_at(expect.data(), offset, s.data(), m);
                for (const Forms& forms : all_forms()) {
                    const AtFn fn = subtract ? forms.sub_at[m] : forms.add_at[m];
                    if (fn == nullptr) continue;
                    Range racc(rng, total), rs(rng, m);
                    std::copy(acc.begin(), acc.end(), racc.data());
                    std::copy(s.begin(), s.end(), rs.data());
                    const unsigned carry = fn(racc.data(), offset, rs.data(), m);
                    ASSERT_TRUE(std::equal(expect.begin(), expect.end(), racc.data()) &&
                                carry == expect_carry && racc.guards_intact() && rs.guards_intact())
                        << (subtract ? "sub_at" : "add_at") << ", " << forms.name << ", "
                        << seed_note() << ", m " << m << ", offset " << offset
                        << "\n  acc    = " << hex(acc.data(), total) << "\n  s      = " << hex(s.data(), m)
                        << "\n  expect = " << hex(expect.data(), total) << " carry " << expect_carry
                        << "\n  got    = " << hex(racc.data(), total) << " carry " << carry;
                }
            }
        }
    }
}

// digits_add_1 / digits_sub_1 with every kind of packed byte v and long 9 / 0 runs above it.
TEST(DigitsKernel, AddOneAndSubOneMatchReference) {
    Rng rng(3);
    for (const bool subtract : {false, true}) {
        for (std::size_t n = 1; n <= kMaxBytes; ++n) {
            for (int c = 0; c < kCasesPerLength; ++c) {
                std::vector<unsigned char> s(n);
                fill_digits(rng, s.data(), n);
                const unsigned choices[] = {0x01, 0x50, 0x99, 0x00, rng.packed()};
                const unsigned v = choices[rng.below(5)];
                std::vector<unsigned char> expect = s;
                const unsigned expect_carry = subtract ? digits_model::sub_1(expect.data(), n, v)
                                                       : digits_model::add_1(expect.data(), n, v);
                for (const Forms& forms : all_forms()) {
                    const SingleFn fn = subtract ? forms.sub_1[n] : forms.add_1[n];
                    if (fn == nullptr) continue;
                    Range range(rng, n);
                    std::copy(s.begin(), s.end(), range.data());
                    const unsigned carry = fn(range.data(), n, v);
                    ASSERT_TRUE(std::equal(expect.begin(), expect.end(), range.data()) &&
                                carry == expect_carry && range.guards_intact())
                        << (subtract ? "sub_1" : "add_1") << ", " << forms.name << ", " << seed_note()
                        << ", case " << c << ", " << range.where() << ", v = " << v
                        << "\n  s      = " << hex(s.data(), n) << "\n  expect = " << hex(expect.data(), n)
                        << " carry " << expect_carry << "\n  got    = " << hex(range.data(), n)
                        << " carry " << carry;
                }
            }
        }
    }
}

// One-digit shifts and halving with a carry in of 0 or 1.
TEST(DigitsKernel, ShiftsAndHalvingMatchReference) {
    enum Op { left, right, halve };
    const char* names[] = {"shift_left", "shift_right", "halve"};
    Rng rng(4);
    for (Op op : {left, right, halve}) {
        for (std::size_t n = 1; n <= kMaxBytes; ++n) {
            for (int c = 0; c < kCasesPerLength; ++c) {
                std::vector<unsigned char> s(n);
                fill_digits(rng, s.data(), n);
                const unsigned carry_in = rng.below(2);
                std::vector<unsigned char> expect = s;
                unsigned expect_out = 0;
                if (op == left) digits_model::shift_left(expect.data(), n);
                else if (op == right) digits_model::shift_right(expect.data(), n);
                else expect_out = digits_model::halve(expect.data(), n, carry_in);
                for (const Forms& forms : all_forms()) {
                    if ((op == left && forms.shift_left[n] == nullptr) ||
                        (op == right && forms.shift_right[n] == nullptr) ||
                        (op == halve && forms.halve[n] == nullptr))
                        continue;
                    Range range(rng, n);
                    std::copy(s.begin(), s.end(), range.data());
                    unsigned out = 0;
                    if (op == left) forms.shift_left[n](range.data(), n);
                    else if (op == right) forms.shift_right[n](range.data(), n);
                    else out = forms.halve[n](range.data(), n, carry_in);
                    ASSERT_TRUE(std::equal(expect.begin(), expect.end(), range.data()) &&
                                out == expect_out && range.guards_intact())
                        << names[op] << ", " << forms.name << ", " << seed_note() << ", case " << c
                        << ", " << range.where() << ", carry in " << carry_in
                        << "\n  s      = " << hex(s.data(), n) << "\n  expect = " << hex(expect.data(), n)
                        << " out " << expect_out << "\n  got    = " << hex(range.data(), n) << " out " << out;
                }
            }
        }
    }
}

// A shift by k digits is k one-digit shifts of the model, for every k up to past the range.
TEST(DigitsKernel, ShiftRightByMatchesRepeatedShifts) {
    Rng rng(8);
    for (int c = 0; c < 8; ++c)
    for (std::size_t n = 1; n <= kMaxBytes; ++n) {
        std::vector<unsigned char> s(n), expect(n);
        fill_digits(rng, s.data(), n);
        expect = s;
        for (std::size_t k = 0; k <= 2 * n + 2; ++k) {
            if (k > 0) digits_model::shift_right(expect.data(), n);  // s shifted by k
            for (const Forms& forms : all_forms()) {
                if (forms.shift_right_by[n] == nullptr) continue;
                Range range(rng, n);
                std::copy(s.begin(), s.end(), range.data());
                forms.shift_right_by[n](range.data(), n, k);
                ASSERT_TRUE(std::equal(expect.begin(), expect.end(), range.data()) &&
                            range.guards_intact())
                    << forms.name << ", " << seed_note() << ", n " << n << ", k " << k << ", "
                    << range.where() << "\n  s      = " << hex(s.data(), n)
                    << "\n  expect = " << hex(expect.data(), n)
                    << "\n  got    = " << hex(range.data(), n);
            }
        }
    }
}

// Comparison of equal strings, strings that differ in one random digit, and independent
// strings; the zero test on zeros with at most one nonzero digit.
TEST(DigitsKernel, CmpAndIsZeroMatchReference) {
    Rng rng(5);
    for (std::size_t n = 1; n <= kMaxBytes; ++n) {
        for (int c = 0; c < kCasesPerLength; ++c) {
            std::vector<unsigned char> a(n), b(n), z(n, 0);
            fill_digits(rng, a.data(), n);
            b = a;
            const unsigned shape = rng.below(3);
            if (shape == 1) {
                std::size_t pos = rng.below(static_cast<unsigned>(2 * n));
                unsigned char& byte = b[pos / 2];
                unsigned d = rng.digit();
                byte = (pos & 1) ? static_cast<unsigned char>((byte & 0xF0) | d)
                                 : static_cast<unsigned char>((byte & 0x0F) | (d << 4));
            } else if (shape == 2) {
                fill_digits(rng, b.data(), n);
            }
            if (rng.coin()) {
                std::size_t pos = rng.below(static_cast<unsigned>(2 * n));
                z[pos / 2] = static_cast<unsigned char>((pos & 1) ? 1 + rng.below(9) : (1 + rng.below(9)) << 4);
            }
            const int expect = digits_model::cmp(a.data(), b.data(), n);
            const bool expect_zero = digits_model::is_zero(z.data(), n);
            for (const Forms& forms : all_forms()) {
                Range ra(rng, n), rb(rng, n), rz(rng, n);
                std::copy(a.begin(), a.end(), ra.data());
                std::copy(b.begin(), b.end(), rb.data());
                std::copy(z.begin(), z.end(), rz.data());
                if (forms.cmp[n] != nullptr) {
                    ASSERT_EQ(forms.cmp[n](ra.data(), rb.data(), n), expect)
                        << forms.name << ", " << seed_note() << ", case " << c << ", " << ra.where()
                        << "\n  a = " << hex(a.data(), n) << "\n  b = " << hex(b.data(), n);
                }
                if (forms.is_zero[n] != nullptr) {
                    ASSERT_EQ(forms.is_zero[n](rz.data(), n), expect_zero)
                        << forms.name << ", " << seed_note() << ", case " << c
                        << ", s = " << hex(z.data(), n);
                }
            }
        }
    }
}

// Every pair of valid single bytes: each half-byte carry, borrow and halving case.
TEST(DigitsKernel, EverySingleByteMatchesReference) {
    for (const Forms& forms : all_forms()) {
        for (unsigned x = 0; x < 0x100; ++x) {
            if ((x & 0x0F) > 9 || x > 0x99) continue;
            for (unsigned y = 0; y < 0x100; ++y) {
                if ((y & 0x0F) > 9 || y > 0x99) continue;
                const unsigned char a = static_cast<unsigned char>(x);
                const unsigned char b = static_cast<unsigned char>(y);
                unsigned char got = 0, want = 0;
                if (forms.add[1] != nullptr) {
                    ASSERT_EQ(forms.add[1](&got, &a, &b, 1), digits_model::add(&want, &a, &b, 1));
                    ASSERT_EQ(got, want) << forms.name << ": " << x << " + " << y;
                }
                if (forms.sub[1] != nullptr) {
                    ASSERT_EQ(forms.sub[1](&got, &a, &b, 1), digits_model::sub(&want, &a, &b, 1));
                    ASSERT_EQ(got, want) << forms.name << ": " << x << " - " << y;
                }
                if (forms.add_1[1] != nullptr) {
                    got = want = a;
                    ASSERT_EQ(forms.add_1[1](&got, 1, y), digits_model::add_1(&want, 1, y));
                    ASSERT_EQ(got, want) << forms.name << ": " << x << " + " << y;
                }
                if (forms.sub_1[1] != nullptr) {
                    got = want = a;
                    ASSERT_EQ(forms.sub_1[1](&got, 1, y), digits_model::sub_1(&want, 1, y));
                    ASSERT_EQ(got, want) << forms.name << ": " << x << " - " << y;
                }
                if (forms.cmp[1] != nullptr) {
                    ASSERT_EQ(forms.cmp[1](&a, &b, 1), digits_model::cmp(&a, &b, 1));
                }
            }
            for (unsigned carry_in = 0; carry_in < 2 && forms.halve[1] != nullptr; ++carry_in) {
                unsigned char got = static_cast<unsigned char>(x), want = got;
                ASSERT_EQ(forms.halve[1](&got, 1, carry_in), digits_model::halve(&want, 1, carry_in));
                ASSERT_EQ(got, want) << forms.name << ": " << x << " halved, carry in " << carry_in;
            }
        }
    }
}

// Bytes with halves 10..15 have no defined result, but every routine must stay inside its
// range and return a well-formed carry or sign.
TEST(DigitsKernel, InvalidDigitsStayInsideTheRange) {
    for (const Forms& forms : all_forms()) {
        Rng rng(6);
        for (std::size_t n = 1; n <= kMaxBytes; ++n) {
            for (int c = 0; c < kCasesPerLength / 4; ++c) {
                Range a(rng, n), b(rng, n), d(rng, n), acc(rng, n + 3);
                for (std::size_t i = 0; i < n; ++i) {
                    a.data()[i] = static_cast<unsigned char>(rng.below(256));
                    b.data()[i] = static_cast<unsigned char>(rng.below(256));
                }
                for (std::size_t i = 0; i < n + 3; ++i) acc.data()[i] = static_cast<unsigned char>(rng.below(256));
                const unsigned v = rng.below(256);
                const std::size_t k = rng.below(static_cast<unsigned>(2 * n + 3));
                std::vector<unsigned> results;
                if (forms.add[n] != nullptr) {
                    results.push_back(forms.add[n](d.data(), a.data(), b.data(), n));
                    results.push_back(forms.add[n](a.data(), a.data(), b.data(), n));
                }
                if (forms.sub[n] != nullptr) {
                    results.push_back(forms.sub[n](d.data(), a.data(), b.data(), n));
                    results.push_back(forms.sub[n](b.data(), a.data(), b.data(), n));
                }
                if (forms.add_1[n] != nullptr) results.push_back(forms.add_1[n](a.data(), n, v));
                if (forms.sub_1[n] != nullptr) results.push_back(forms.sub_1[n](b.data(), n, v));
                if (forms.halve[n] != nullptr)
                    results.push_back(forms.halve[n](a.data(), n, rng.below(2)));
                if (forms.add_at[n] != nullptr)
                    results.push_back(forms.add_at[n](acc.data(), 3, b.data(), n));
                if (forms.sub_at[n] != nullptr)
                    results.push_back(forms.sub_at[n](acc.data(), 3, a.data(), n));
                for (const Forms::Shifted& form : forms.shifted) {
                    if (form.n != n) continue;
                    const std::size_t s_digits = form.s_digits == kAnyDigits ? 2 * n : form.s_digits;
                    Range s(rng, (s_digits + 1) / 2);
                    for (std::size_t i = 0; i < s.size(); ++i) s.data()[i] = static_cast<unsigned char>(rng.below(256));
                    results.push_back(form.add(d.data(), a.data(), n, s.data(), s_digits, k));
                    results.push_back(form.sub(a.data(), a.data(), n, s.data(), s_digits, k));
                    ASSERT_TRUE(s.guards_intact()) << forms.name << ", " << seed_note() << ", " << s.where();
                }
                if (forms.shift_left[n] != nullptr) forms.shift_left[n](a.data(), n);
                if (forms.shift_right[n] != nullptr) forms.shift_right[n](b.data(), n);
                if (forms.shift_right_by[n] != nullptr) forms.shift_right_by[n](b.data(), n, k);
                for (unsigned r : results) ASSERT_LE(r, 1u) << forms.name << ", " << seed_note() << ", " << a.where();
                if (forms.cmp[n] != nullptr) {
                    const int sign = forms.cmp[n](a.data(), b.data(), n);
                    ASSERT_TRUE(sign == -1 || sign == 0 || sign == 1);
                }
                if (forms.is_zero[n] != nullptr) (void)forms.is_zero[n](a.data(), n);
                ASSERT_TRUE(a.guards_intact() && b.guards_intact() && d.guards_intact() && acc.guards_intact())
                    << forms.name << ", " << seed_note() << ", case " << c << ", " << a.where();
            }
        }
    }
}

// The model itself, checked against binary integer arithmetic on strings of up to 9 bytes
// (18 digits), so that the kernel and its model cannot share a wrong idea of the carries or
// of the placing of a shifted string.
TEST(DigitsKernel, ReferenceAgreesWithIntegerArithmetic) {
    auto value = [](const unsigned char* s, std::size_t n) {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v = v * 100 + (s[i] >> 4) * 10 + (s[i] & 15);
        return v;
    };
    auto power = [](std::size_t e) {
        std::uint64_t p = 1;
        for (std::size_t i = 0; i < e; ++i) p *= 10;
        return p;
    };
    Rng rng(7);
    for (std::size_t n = 1; n <= 9; ++n) {
        const std::uint64_t limit = power(2 * n);
        for (int c = 0; c < kCasesPerLength; ++c) {
            unsigned char a[9], b[9], r[9];
            fill_digits(rng, a, n);
            fill_partner(rng, a, b, n);
            const std::uint64_t x = value(a, n), y = value(b, n);
            const unsigned v = rng.packed();
            const unsigned carry_in = rng.below(2);

            ASSERT_EQ(digits_model::add(r, a, b, n), x + y >= limit ? 1u : 0u);
            ASSERT_EQ(value(r, n), (x + y) % limit);
            ASSERT_EQ(digits_model::sub(r, a, b, n), x < y ? 1u : 0u);
            ASSERT_EQ(value(r, n), (x + limit - y) % limit);
            std::copy(a, a + n, r);
            const std::uint64_t vv = (v >> 4) * 10 + (v & 15);
            ASSERT_EQ(digits_model::add_1(r, n, v), x + vv >= limit ? 1u : 0u);
            ASSERT_EQ(value(r, n), (x + vv) % limit);
            std::copy(a, a + n, r);
            ASSERT_EQ(digits_model::sub_1(r, n, v), x < vv ? 1u : 0u);
            ASSERT_EQ(value(r, n), (x + limit - vv) % limit);
            std::copy(a, a + n, r);
            digits_model::shift_left(r, n);
            ASSERT_EQ(value(r, n), (x * 10) % limit);
            std::copy(a, a + n, r);
            digits_model::shift_right(r, n);
            ASSERT_EQ(value(r, n), x / 10);
            std::copy(a, a + n, r);
            const std::uint64_t whole = carry_in * limit + x;
            ASSERT_EQ(digits_model::halve(r, n, carry_in), whole % 2);
            ASSERT_EQ(value(r, n), whole / 2);
            const int sign = digits_model::cmp(a, b, n);
            ASSERT_EQ(sign, x < y ? -1 : x > y ? 1 : 0);

            // The shifted string: the first s_digits digits of b as a number V, standing k
            // digits below the range's top, is V x 10^(2n - k - s_digits), or V with its last
            // digits divided away when it reaches past the range's end.
            const std::size_t s_digits = rng.below(static_cast<unsigned>(2 * n + 1));
            const std::size_t k = rng.below(static_cast<unsigned>(2 * n + 3));
            const std::uint64_t head = y / power(2 * n - s_digits);  // b's first s_digits digits
            const std::uint64_t t = k + s_digits <= 2 * n ? head * power(2 * n - k - s_digits)
                                  : k >= 2 * n            ? 0
                                                          : head / power(k + s_digits - 2 * n);
            ASSERT_EQ(digits_model::add_shifted(r, a, n, b, s_digits, k), x + t >= limit ? 1u : 0u);
            ASSERT_EQ(value(r, n), (x + t) % limit) << "n " << n << " s_digits " << s_digits << " k " << k;
            ASSERT_EQ(digits_model::sub_shifted(r, a, n, b, s_digits, k), x < t ? 1u : 0u);
            ASSERT_EQ(value(r, n), (x + limit - t) % limit);

            // A string of m bytes at byte offset n - m of a: a plus (or minus) its value.
            const std::size_t m = 1 + rng.below(static_cast<unsigned>(n));
            const std::uint64_t w = value(b, m);
            std::copy(a, a + n, r);
            ASSERT_EQ(digits_model::add_at(r, n - m, b, m), x + w >= limit ? 1u : 0u);
            ASSERT_EQ(value(r, n), (x + w) % limit);
            std::copy(a, a + n, r);
            ASSERT_EQ(digits_model::sub_at(r, n - m, b, m), x < w ? 1u : 0u);
            ASSERT_EQ(value(r, n), (x + limit - w) % limit);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The 64-digit window in four words (digits_window.h): each routine against the model on 32
// bytes, every shift count 0..64, the operands in the shapes above (runs of 9s and 0s that
// carry across the words, nine's complements, equal operands).
// ---------------------------------------------------------------------------------------------

// x moved k digits by the model's one-digit shifts.
std::vector<unsigned char> model_shifted(const unsigned char* x, unsigned k, bool right) {
    std::vector<unsigned char> s(x, x + 32);
    for (unsigned i = 0; i < k; ++i) {
        if (right)
            digits_model::shift_right(s.data(), 32);
        else
            digits_model::shift_left(s.data(), 32);
    }
    return s;
}

TEST(DigitsWindow, AgreesWithTheModel) {
    Rng rng(0x77);
    for (int c = 0; c < 3000; ++c) {
        unsigned char a[32], b[32], model[32], got[32];
        fill_digits(rng, a, 32);
        fill_partner(rng, a, b, 32);
        const DigitsWindow wa = digits_window_load(a);
        const DigitsWindow wb = digits_window_load(b);
        const std::string note = "a " + hex(a, 32) + " b " + hex(b, 32) + ", " + seed_note();

        digits_window_store(got, wa);
        ASSERT_EQ(hex(got, 32), hex(a, 32)) << note;

        DigitsWindow w;
        const unsigned carry = digits_window_add(w, wa, wb);
        ASSERT_EQ(carry, digits_model::add(model, a, b, 32)) << note;
        digits_window_store(got, w);
        ASSERT_EQ(hex(got, 32), hex(model, 32)) << "add, " << note;

        const unsigned borrow = digits_window_sub(w, wa, wb);
        ASSERT_EQ(borrow, digits_model::sub(model, a, b, 32)) << note;
        digits_window_store(got, w);
        ASSERT_EQ(hex(got, 32), hex(model, 32)) << "sub, " << note;

        ASSERT_EQ(digits_window_cmp(wa, wb), digits_model::cmp(a, b, 32)) << note;

        unsigned zeros = 0;
        while (zeros < 64 && digits_model::digit(a, zeros) == 0) ++zeros;
        ASSERT_EQ(digits_window_leading_zeros(wa), zeros) << note;

        for (unsigned i = 0; i < 32; ++i) ASSERT_EQ(digits_window_byte(wa, i), a[i]) << note;

        const unsigned front = rng.below(66);
        std::copy(a, a + 32, model);
        for (unsigned pos = 0; pos < front && pos < 64; ++pos) digits_model::set_digit(model, pos, 0);
        digits_window_store(got, digits_window_clear_front(wa, front));
        ASSERT_EQ(hex(got, 32), hex(model, 32)) << "clear_front " << front << ", " << note;
        std::copy(a, a + 32, model);
        for (unsigned pos = front; pos < 64; ++pos) digits_model::set_digit(model, pos, 0);
        digits_window_store(got, digits_window_keep_front(wa, front));
        ASSERT_EQ(hex(got, 32), hex(model, 32)) << "keep_front " << front << ", " << note;

        const unsigned pos = rng.below(64);
        const unsigned d = rng.digit();
        std::fill(model, model + 32, 0);
        digits_model::set_digit(model, pos, d);
        digits_window_store(got, digits_window_digit(pos, d));
        ASSERT_EQ(hex(got, 32), hex(model, 32)) << "digit " << d << " at " << pos;
        ASSERT_EQ(digits_window_get(wa, pos), digits_model::digit(a, pos)) << "get " << pos << ", " << note;

        const unsigned k = c % 66;  // 0..65: every count, and past the window
        digits_window_store(got, digits_window_shift_right(wa, k));
        ASSERT_EQ(hex(got, 32), hex(model_shifted(a, k, true).data(), 32))
            << "shift_right " << k << ", " << note;
        digits_window_store(got, digits_window_shift_left(wa, k));
        ASSERT_EQ(hex(got, 32), hex(model_shifted(a, k, false).data(), 32))
            << "shift_left " << k << ", " << note;
    }
}

TEST(DigitsWindow, ReadsAndWritesOnlyItsBytes) {
    // The window at the end of its allocation, with a guard byte in front.
    auto buffer = std::make_unique<unsigned char[]>(33);
    buffer[0] = 0xA5;
    unsigned char* p = buffer.get() + 1;
    for (unsigned i = 0; i < 32; ++i) p[i] = 0x12;
    const DigitsWindow w = digits_window_load(p);
    digits_window_store(p, digits_window_shift_right(w, 1));
    EXPECT_EQ(buffer[0], 0xA5);
    EXPECT_EQ(p[0], 0x01);
    EXPECT_EQ(p[31], 0x21);
}

}  // namespace
