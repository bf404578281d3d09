// product_test.cpp -- the kernel's exact product of two 58-digit strings (limb columns,
// engine/kernel/product.h), whole and its first 60 digits, against the school method done
// digit by digit.
//
// Every path is called through its dispatch table -- the portable one, the AVX2 one when the
// processor has it, and the table chosen for the process.  The operands are random,
// or built so that the columns are as large as they get and the carries run far: all 9s, 9s
// against 1s, a single nonzero digit at either end, 10^58 - 1 against powers of ten.  The
// results go into a buffer of exactly 58 bytes and the operands are read from allocations of
// exactly 29 bytes, so that the sanitizers see any access past them; records that are not
// digits must keep to those bytes too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/kernel/product.h"
#include "tests/engine/kernel/digits_model.h"
#include "tests/engine/kernel/kernel_paths.h"

namespace {

using Digits = std::vector<int>;  // one decimal digit per element, most significant first

// The school method: each digit of b times a, added at its place, the carry taken along
// from the last digit to the first.
Digits school_product(const Digits& a, const Digits& b) {
    Digits p(a.size() + b.size(), 0);
    for (std::size_t j = b.size(); j-- > 0;) {
        int carry = 0;
        for (std::size_t i = a.size(); i-- > 0;) {
            const std::size_t place = i + j + 1;
            const int v = p[place] + a[i] * b[j] + carry;
            p[place] = v % 10;
            carry = v / 10;
        }
        for (std::size_t place = j; carry != 0; --place) {
            const int v = p[place] + carry;
            p[place] = v % 10;
            carry = v / 10;
        }
    }
    return p;
}

// Runs one pair through every path into exact-size buffers and compares with the school method:
// the whole product, and its first 60 digits from the high product.
void expect_product(const unsigned char* a_bytes, const unsigned char* b_bytes) {
    const std::unique_ptr<unsigned char[]> a(new unsigned char[kProductFactorBytes]);
    const std::unique_ptr<unsigned char[]> b(new unsigned char[kProductFactorBytes]);
    std::memcpy(a.get(), a_bytes, kProductFactorBytes);
    std::memcpy(b.get(), b_bytes, kProductFactorBytes);
    const Digits expected = school_product(digits_model::unpacked(a.get(), kProductFactorBytes),
                                           digits_model::unpacked(b.get(), kProductFactorBytes));
    const std::string expected_high =
        digits_model::digit_text(Digits(expected.begin(), expected.begin() + 2 * kProductHighBytes));
    for (const KernelPath& path : kernel_paths()) {
        const std::unique_ptr<unsigned char[]> dst(new unsigned char[kProductBytes]);
        std::memset(dst.get(), 0xAB, kProductBytes);
        path.table->product(dst.get(), a.get(), b.get());
        ASSERT_EQ(digits_model::digit_text(digits_model::unpacked(dst.get(), kProductBytes)), digits_model::digit_text(expected))
            << path.name << ": " << digits_model::digit_text(digits_model::unpacked(a.get(), kProductFactorBytes)) << " x "
            << digits_model::digit_text(digits_model::unpacked(b.get(), kProductFactorBytes));
        const std::unique_ptr<unsigned char[]> high(new unsigned char[kProductHighWritten]);
        path.table->product_high(high.get(), a.get(), b.get());
        ASSERT_EQ(digits_model::digit_text(digits_model::unpacked(high.get(), kProductHighBytes)), expected_high)
            << path.name << " (first 60 digits): "
            << digits_model::digit_text(digits_model::unpacked(a.get(), kProductFactorBytes)) << " x "
            << digits_model::digit_text(digits_model::unpacked(b.get(), kProductFactorBytes));
    }
}

struct Factor {
    unsigned char bytes[kProductFactorBytes];
};

Factor filled(unsigned char byte) {
    Factor f;
    std::memset(f.bytes, byte, sizeof f.bytes);
    return f;
}

// A single digit d at digit position pos (0..57), zeros elsewhere.
Factor single_digit(std::size_t pos, unsigned d) {
    Factor f = filled(0);
    f.bytes[pos / 2] = static_cast<unsigned char>((pos & 1) ? d : d << 4);
    return f;
}

TEST(DigitsProduct, BuiltCasesMatchSchoolMethod) {
    const Factor nines = filled(0x99);
    const Factor ones = filled(0x11);
    const Factor zero = filled(0x00);
    const Factor alternating = filled(0x90);
    std::vector<std::pair<Factor, Factor>> cases = {
        {nines, nines},              // the largest columns, 58 x 81 in the middle
        {nines, ones},               // 9s against 1s: carries through long runs
        {ones, ones},                // columns 1..58..1, no carry at all
        {zero, nines},               // zero either side
        {nines, zero},
        {alternating, nines},
        {single_digit(0, 1), single_digit(0, 1)},    // 1 x 1 at the front
        {single_digit(57, 9), single_digit(57, 9)},  // 81 at the last two places
        {single_digit(0, 9), single_digit(57, 9)},
    };
    for (std::size_t pos = 0; pos < 2 * kProductFactorBytes; ++pos)
        cases.push_back({nines, single_digit(pos, 1)});  // (10^58 - 1) x 10^k
    for (const auto& [a, b] : cases) expect_product(a.bytes, b.bytes);
}

// (10^58 - 1) x c is c - 1 followed by 10^58 - c: with 16 zeros in c from its digit k on, the
// product has 16 nines from digit 58 + k on.  At k = 2 they are digits 60..75, where the high
// product's columns end: the carry of the columns after them decides its last digits, and it
// must form the whole product.  Other k, and other factors with such runs, around it.
TEST(DigitsProduct, RunsOfNinesWhereTheHighProductEnds) {
    std::mt19937_64 rng(0x9999);
    const auto random_digits = [&rng] {
        std::string d(58, '0');
        for (char& c : d) c = static_cast<char>('0' + rng() % 10);
        return d;
    };
    const auto factor = [](const std::string& digits) {
        Factor f{};
        for (std::size_t i = 0; i < 58; ++i)
            f.bytes[i / 2] = static_cast<unsigned char>(f.bytes[i / 2] | ((i & 1) ? digits[i] - '0' : (digits[i] - '0') << 4));
        return f;
    };
    const Factor nines = factor(std::string(58, '9'));
    for (int n = 0; n < 400; ++n) {
        std::string c = random_digits();
        const std::size_t k = n < 200 ? 2 : static_cast<std::size_t>(rng() % 8);
        for (std::size_t i = k; i < k + 16; ++i) c[i] = '0';
        if (n % 4 == 3) c[57] = '0';  // the complement's last digits vary too
        expect_product(nines.bytes, factor(c).bytes);
        // The same run through a factor that is not all nines: 9s then random digits.
        std::string a = std::string(20 + n % 30, '9');
        a += random_digits().substr(a.size());
        expect_product(factor(a).bytes, factor(c).bytes);
        if (HasFatalFailure()) return;
    }
}

TEST(DigitsProduct, RandomFactorsMatchSchoolMethod) {
    std::mt19937_64 rng(0x5eed2026);
    for (int n = 0; n < 3000; ++n) {
        Factor a;
        Factor b;
        // Every third pair from digits 7..9 only: large columns and long carries.
        const unsigned low = (n % 3 == 0) ? 7 : 0;
        for (std::size_t i = 0; i < kProductFactorBytes; ++i) {
            const auto digit = [&] { return low + static_cast<unsigned>(rng() % (10 - low)); };
            a.bytes[i] = static_cast<unsigned char>(digit() << 4 | digit());
            b.bytes[i] = static_cast<unsigned char>(digit() << 4 | digit());
        }
        expect_product(a.bytes, b.bytes);
        if (HasFatalFailure()) return;
    }
}

// Bytes that are not digits give arbitrary digits but the same on every path, and no access
// outside the three ranges (exact-size allocations: the sanitizers report any stray access);
// the factors are only read.
TEST(DigitsProduct, NonDigitBytesStayInsideTheRangesAndAgreeOnEveryPath) {
    std::mt19937_64 rng(0xbad5eed);
    for (int n = 0; n < 200; ++n) {
        const std::unique_ptr<unsigned char[]> a(new unsigned char[kProductFactorBytes]);
        const std::unique_ptr<unsigned char[]> b(new unsigned char[kProductFactorBytes]);
        const unsigned char fixed[] = {0xFF, 0xAF, 0xFA, 0x9F};
        for (std::size_t i = 0; i < kProductFactorBytes; ++i) {
            a[i] = n < 4 ? fixed[n] : static_cast<unsigned char>(rng());
            b[i] = n < 4 ? 0xFF : static_cast<unsigned char>(rng());
        }
        std::vector<unsigned char> a_copy(a.get(), a.get() + kProductFactorBytes);
        std::vector<unsigned char> b_copy(b.get(), b.get() + kProductFactorBytes);
        std::vector<unsigned char> first;
        for (const KernelPath& path : kernel_paths()) {
            const std::unique_ptr<unsigned char[]> dst(new unsigned char[kProductBytes]);
            path.table->product(dst.get(), a.get(), b.get());
            ASSERT_TRUE(std::equal(a_copy.begin(), a_copy.end(), a.get())) << path.name;
            ASSERT_TRUE(std::equal(b_copy.begin(), b_copy.end(), b.get())) << path.name;
            std::vector<unsigned char> out(dst.get(), dst.get() + kProductBytes);
            if (first.empty()) first = out;
            ASSERT_EQ(out, first) << path.name << ", operands " << n;
        }
    }
}

}  // namespace
