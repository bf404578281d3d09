// quotient_root_test.cpp -- the kernel's exact quotient and root of 58-digit strings (digit
// columns, engine/kernel/quotient_root.h) against long division and the digit-by-digit root
// done on whole decimal numbers, one digit at a time.
//
// Every path is called through its dispatch table -- the portable one, the AVX2 one when the
// processor has it, and the table chosen for the process.  Operands are
// random, or built where the remainder's sign is hardest to read from its leading columns:
// exact quotients and roots (the remainder zero), quotients and roots just below and just
// above an exact one, 9s against 1s, the smallest and largest mantissas.  Operands come from
// allocations of exactly 29 bytes and results go to buffers of exactly their size, so that the
// sanitizers see any access past them; records that are not digits must keep to those bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/kernel/quotient_root.h"
#include "tests/engine/kernel/digits_model.h"
#include "tests/engine/kernel/kernel_paths.h"

namespace {

// A whole number as decimal digits, most significant first, no leading zeros (zero: empty).
using Number = std::vector<int>;

Number trimmed(Number n) {
    std::size_t k = 0;
    while (k < n.size() && n[k] == 0) ++k;
    return Number(n.begin() + static_cast<std::ptrdiff_t>(k), n.end());
}

int compare(const Number& a, const Number& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// a - b for a >= b.
Number minus(const Number& a, const Number& b) {
    Number r = a;
    int borrow = 0;
    for (std::size_t k = 0; k < r.size(); ++k) {
        const std::size_t i = r.size() - 1 - k;
        int v = r[i] - borrow - (k < b.size() ? b[b.size() - 1 - k] : 0);
        borrow = v < 0;
        r[i] = v + 10 * borrow;
    }
    return trimmed(r);
}

// 10 a + d.
Number shifted_in(const Number& a, int d) {
    Number r = a;
    r.push_back(d);
    return trimmed(r);
}

// a x d for a digit d.
Number times(const Number& a, int d) {
    Number r(a.size() + 1, 0);
    int carry = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const int v = a[a.size() - 1 - k] * d + carry;
        r[r.size() - 1 - k] = v % 10;
        carry = v / 10;
    }
    r[0] = carry;
    return trimmed(r);
}

// The first `count` digits of a digit string's value, padded in front to `count`.
std::string padded(const Number& n, std::size_t count) {
    return std::string(count - n.size(), '0') + digits_model::digit_text(n);
}

// Long division: floor(X x 10^58 / D) for the 58-digit integers X and D, digit by digit,
// each digit by repeated subtraction.
std::string school_quotient(const Number& x, const Number& d) {
    const Number divisor = trimmed(d);
    Number rest;
    Number q;
    for (std::size_t i = 0; i < 116; ++i) {
        rest = shifted_in(rest, i < x.size() ? x[i] : 0);
        int digit = 0;
        while (compare(rest, divisor) >= 0) {
            rest = minus(rest, divisor);
            ++digit;
        }
        if (i >= 57) q.push_back(digit);  // digits of 10^57 and below: 59 of them
    }
    return digits_model::digit_text(q);
}

// The digit-by-digit root: floor(sqrt(N)) for N = M x 10^57 (M x 10^58 for odd), M the 58-digit
// mantissa, taken two digits at a time; 58 digits.
std::string school_root(const Number& m, bool odd) {
    Number n = m;
    for (int k = 0; k < (odd ? 58 : 57); ++k) n.push_back(0);
    if (n.size() % 2 != 0) n.insert(n.begin(), 0);
    Number rest;
    Number root;
    for (std::size_t i = 0; i < n.size(); i += 2) {
        rest = shifted_in(shifted_in(rest, n[i]), n[i + 1]);
        const Number twice = times(root, 2);
        int digit = 9;
        while (compare(times(shifted_in(twice, digit), digit), rest) > 0) --digit;
        rest = minus(rest, times(shifted_in(twice, digit), digit));
        root = shifted_in(root, digit);
    }
    return padded(root, 58);
}

struct Operand {
    unsigned char bytes[kQuotientOperandBytes];
};

Operand from_text(const std::string& digits) {  // up to 58 digits, zeros after
    Operand o{};
    for (std::size_t i = 0; i < digits.size() && i < 58; ++i) {
        const auto v = static_cast<unsigned char>(digits[i] - '0');
        o.bytes[i / 2] = static_cast<unsigned char>(o.bytes[i / 2] | ((i & 1) ? v : v << 4));
    }
    return o;
}

std::unique_ptr<unsigned char[]> exact_copy(const Operand& o) {
    std::unique_ptr<unsigned char[]> p(new unsigned char[kQuotientOperandBytes]);
    std::memcpy(p.get(), o.bytes, kQuotientOperandBytes);
    return p;
}

void expect_quotient(const Operand& x, const Operand& d) {
    const auto xs = exact_copy(x);
    const auto ds = exact_copy(d);
    // 59 digits from the units digit, or from the first fraction digit (58, then 0s) below 1.
    std::string expected =
        school_quotient(digits_model::unpacked(xs.get(), kQuotientOperandBytes), digits_model::unpacked(ds.get(), kQuotientOperandBytes)) + "0";
    const unsigned below_one = expected[0] == '0' ? 1 : 0;
    if (below_one) expected = expected.substr(1) + "0";
    for (const KernelPath& path : kernel_paths()) {
        const std::unique_ptr<unsigned char[]> q(new unsigned char[kQuotientWritten]);
        std::memset(q.get(), 0xAB, kQuotientWritten);
        ASSERT_EQ(path.table->quotient(q.get(), xs.get(), ds.get()), below_one) << path.name;
        ASSERT_EQ(digits_model::digit_text(digits_model::unpacked(q.get(), kQuotientDigitBytes)), expected)
            << path.name << ": " << digits_model::digit_text(digits_model::unpacked(xs.get(), kQuotientOperandBytes)) << " / "
            << digits_model::digit_text(digits_model::unpacked(ds.get(), kQuotientOperandBytes));
        ASSERT_EQ(q[kQuotientDigitBytes], 0) << path.name;  // the two bytes written after them
        ASSERT_EQ(q[kQuotientDigitBytes + 1], 0) << path.name;
    }
}

void expect_root(const Operand& m, bool odd) {
    const auto ms = exact_copy(m);
    const std::string expected = school_root(digits_model::unpacked(ms.get(), kQuotientOperandBytes), odd);
    for (const KernelPath& path : kernel_paths()) {
        const std::unique_ptr<unsigned char[]> y(new unsigned char[kRootDigitBytes]);
        std::memset(y.get(), 0xAB, kRootDigitBytes);
        path.table->root(y.get(), ms.get(), odd);
        ASSERT_EQ(digits_model::digit_text(digits_model::unpacked(y.get(), kRootDigitBytes)), expected)
            << path.name << ": root of " << digits_model::digit_text(digits_model::unpacked(ms.get(), kQuotientOperandBytes))
            << (odd ? " x 10" : "");
    }
}

std::string repeated(char c, std::size_t n) { return std::string(n, c); }

// Mantissas (58 digits, the first nonzero) that make the hard cases: exact results and their
// neighbours one unit of the last digit away.
const std::vector<std::string>& built_mantissas() {
    static const std::vector<std::string> m = {
        "1",                                  // 1.000...
        repeated('9', 58),                    // 9.999...9
        "1" + repeated('0', 56) + "1",        // 1.000...01
        repeated('9', 57) + "8",              // 9.99...98
        repeated('1', 58),
        "2",
        "25",                                 // 2.5
        "4",                                  // 4
        "5",
        "8",
        "9",
        "3" + repeated('3', 57),
        "6" + repeated('6', 57) + "7",
        "1234567890123456789012345678901234567890123456789012345678",
        "9876543210987654321098765432109876543210987654321098765432",
        "1" + repeated('0', 28) + "1",        // 1 + 10^-28
        "99" + repeated('0', 56),
    };
    return m;
}

TEST(DigitsColumnsDivision, BuiltQuotientsMatchLongDivision) {
    const auto& m = built_mantissas();
    for (const std::string& x : m)
        for (const std::string& d : m) expect_quotient(from_text(x), from_text(d));
}

TEST(DigitsColumnsDivision, BuiltRootsMatchDigitByDigitRoot) {
    for (const std::string& m : built_mantissas()) {
        expect_root(from_text(m), false);
        expect_root(from_text(m), true);
    }
    // Perfect squares and their neighbours: 1.5^2, 3^2 and 99.99..., just below 100.
    for (const char* m : {"225", "2249999999999999999999999999999999999999999999999999999999",
                          "2250000000000000000000000000000000000000000000000000000001"}) {
        expect_root(from_text(m), false);
        expect_root(from_text(m), true);
    }
}

TEST(DigitsColumnsDivision, RandomOperandsMatchTheSchoolMethods) {
    std::mt19937_64 gen(20261222);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> first(1, 9);
    std::uniform_int_distribution<int> run(0, 3);
    auto random_mantissa = [&] {
        std::string s(1, static_cast<char>('0' + first(gen)));
        const int kind = run(gen);  // runs of 9s and 0s make long carries in the columns
        for (int k = 1; k < 58; ++k)
            s += kind == 1 && k > 20 ? '9' : kind == 2 && k > 30 ? '0' : static_cast<char>('0' + digit(gen));
        return s;
    };
    for (int n = 0; n < 300; ++n) {
        const std::string x = random_mantissa();
        const std::string d = random_mantissa();
        expect_quotient(from_text(x), from_text(d));
        expect_quotient(from_text(x), from_text(x));  // exactly one
        expect_root(from_text(x), n % 2 != 0);
    }
}

// Bytes that are no digits (and divisors with a zero first digit): any result, but the same on
// every path, and the sanitizers see every access stay inside the exact-size buffers.
TEST(DigitsColumnsDivision, RecordsThatAreNoNumbersStayInsideTheirBytesAndAgreeOnEveryPath) {
    std::mt19937_64 gen(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int n = 0; n < 200; ++n) {
        Operand x;
        Operand d;
        for (std::size_t i = 0; i < kQuotientOperandBytes; ++i) {
            x.bytes[i] = static_cast<unsigned char>(n % 3 == 0 ? 0xFF : byte(gen));
            d.bytes[i] = static_cast<unsigned char>(n % 5 == 0 ? 0x00 : byte(gen));
        }
        const auto xs = exact_copy(x);
        const auto ds = exact_copy(d);
        std::vector<unsigned char> first;
        for (const KernelPath& path : kernel_paths()) {
            const std::unique_ptr<unsigned char[]> q(new unsigned char[kQuotientWritten]);
            const std::unique_ptr<unsigned char[]> y(new unsigned char[kRootDigitBytes]);
            const std::unique_ptr<unsigned char[]> z(new unsigned char[kRootDigitBytes]);
            const unsigned below_one = path.table->quotient(q.get(), xs.get(), ds.get());
            path.table->root(y.get(), xs.get(), n % 2 != 0);
            path.table->root(z.get(), ds.get(), n % 2 == 0);
            std::vector<unsigned char> out(q.get(), q.get() + kQuotientWritten);
            out.push_back(static_cast<unsigned char>(below_one));
            out.insert(out.end(), y.get(), y.get() + kRootDigitBytes);
            out.insert(out.end(), z.get(), z.get() + kRootDigitBytes);
            if (first.empty()) first = out;
            ASSERT_EQ(out, first) << path.name << ", operands " << n;
        }
    }
}

}  // namespace
