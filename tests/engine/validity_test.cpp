// validity_test.cpp -- bcd_is_valid: each rule on its own, at its boundary, and the special
// results (error values, saturated values, every named constant) that must pass it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/bcd_number.h"
#include "functions/circular/circular.h"
#include "functions/explog/explog.h"
#include "tests/support/number_text.h"

namespace {

BcdNumber record(unsigned char flags, unsigned char e0, unsigned char e1, unsigned char m0,
                 unsigned char m28 = 0) {
    BcdNumber x;
    std::memset(&x, 0, sizeof x);
    x.flags = flags;
    x.exponent[0] = e0;
    x.exponent[1] = e1;
    x.mantissa[0] = m0;
    x.mantissa[28] = m28;
    return x;
}

struct ValidityCase {
    const char* what;
    BcdNumber x;
    bool valid;
};

TEST(Validity, EachRuleAtItsBoundary) {
    const ValidityCase cases[] = {
        {"canonical zero", record(0x00, 0x00, 0x00, 0x00), true},
        {"1.5E+0012", record(0x00, 0x00, 0x12, 0x15), true},
        {"all four meaningful flags, exponent -9999", record(0xE2, 0x99, 0x99, 0x99, 0x99), true},
        {"digit 9 in every half byte", record(0x00, 0x99, 0x99, 0x99, 0x99), true},
        // Half bytes 10..15.
        {"exponent thousands half 0xA", record(0x00, 0xA0, 0x00, 0x10), false},
        {"exponent hundreds half 0xF", record(0x00, 0x0F, 0x00, 0x10), false},
        {"exponent tens half 0xA", record(0x00, 0x00, 0xA0, 0x10), false},
        {"exponent units half 0xA", record(0x00, 0x00, 0x0A, 0x10), false},
        {"d1 = 0xA", record(0x00, 0x00, 0x00, 0xA0), false},
        {"d2 = 0xB", record(0x00, 0x00, 0x00, 0x1B), false},
        {"d57 = 0xC", record(0x00, 0x00, 0x00, 0x10, 0xC0), false},
        {"d58 = 0xF", record(0x00, 0x00, 0x00, 0x10, 0x0F), false},
        {"bad digit in a zero", record(0x00, 0x00, 0x00, 0x00, 0x0A), false},
        {"bad exponent digit in a zero", record(0x00, 0x0A, 0x00, 0x00), false},
        // Unused flag bits.
        {"flag 0x01", record(0x01, 0x00, 0x00, 0x10), false},
        {"flag 0x04", record(0x04, 0x00, 0x00, 0x10), false},
        {"flag 0x08", record(0x08, 0x00, 0x00, 0x10), false},
        {"flag 0x10", record(0x10, 0x00, 0x00, 0x10), false},
        {"flag 0x10 on a zero", record(0x10, 0x00, 0x00, 0x00), false},
        // Normalisation: only the first mantissa byte decides whether the number is zero.
        {"d1 = 0, d2 = 5", record(0x00, 0x00, 0x00, 0x05), false},
        {"zero with later digits", record(0x00, 0x00, 0x00, 0x00, 0x55), true},
        {"zero with an exponent", record(0x00, 0x00, 0x07, 0x00), true},
        {"zero with the sign bit", record(0x80, 0x00, 0x00, 0x00), true},
        // Exponent sign.
        {"exponent -0000", record(0x40, 0x00, 0x00, 0x10), false},
        {"zero with exponent -0000", record(0x42, 0x00, 0x00, 0x00), false},
        {"exponent -0001", record(0x40, 0x00, 0x01, 0x10), true},
        {"exponent -1000", record(0x40, 0x10, 0x00, 0x10), true},
    };
    for (const ValidityCase& c : cases) {
        EXPECT_EQ(bcd_is_valid(&c.x) != 0, c.valid) << c.what << ": " << show(c.x);
    }
}

TEST(Validity, EveryNamedConstantIsValid) {
    const BcdNumber* table = &bcd_constants.zero;
    const std::size_t count = sizeof bcd_constants / sizeof(BcdNumber);
    for (std::size_t k = 0; k < count; ++k) {
        EXPECT_TRUE(bcd_is_valid(&table[k])) << "constant " << k << ": " << show(table[k]);
    }
}

// The results that carry bytes other than a plain number's: each is first checked to be the
// value the operation is defined to give, then to pass the validity test.
TEST(Validity, ErrorAndSaturatedResultsAreValid) {
    BcdNumber domain_error = num("0");
    domain_error.flags = BCD_FLAG_ERROR;
    const BcdNumber max_error = num("MAX@02");     // flags 0x22
    const BcdNumber minus_max = num("-MAX");      // flags 0xA0
    const BcdNumber max_digits = num("9.(9*57)e9999");  // saturated rounding: no marker

    struct Special {
        const char* what;
        BcdNumber got;
        BcdNumber expected;
    };
    auto unary = [](void (*f)(const BcdNumber*, BcdNumber*), const char* x) {
        BcdNumber a = num(x), out;
        f(&a, &out);
        return out;
    };
    auto binary = [](void (*f)(const BcdNumber*, const BcdNumber*, BcdNumber*), const char* x,
                     const char* y) {
        BcdNumber a = num(x), b = num(y), out;
        f(&a, &b, &out);
        return out;
    };
    BcdNumber rounded;
    const BcdNumber near_max = num("9.96e9999");
    bcd_round(&near_max, &rounded, 2);

    const Special specials[] = {
        {"sqrt(-1)", unary(bcd_sqrt, "-1"), domain_error},
        {"1 / 0", binary(bcd_div, "1", "0"), max_error},
        {"-1 / 0", binary(bcd_div, "-1", "0"), max_error},
        {"-1 / 1E-9999", binary(bcd_div, "-1", "1e-9999"), minus_max},
        {"round(9.96E+9999, 2)", rounded, max_digits},
        {"ln 0", unary(bcd_ln, "0"), minus_max},
        {"ln(-2)", unary(bcd_ln, "-2"), domain_error},
        {"asin 2", unary(bcd_asin, "2"), domain_error},
        {"cot 0", unary(bcd_cot, "0"), num("MAX")},
    };
    for (const Special& s : specials) {
        EXPECT_BYTES(s.expected, s.got) << s.what;
        EXPECT_TRUE(bcd_is_valid(&s.got)) << s.what << ": " << show(s.got);
    }
}

// A record whose first mantissa byte is zero is a zero, whatever digits follow.  Rounding it
// must not carry out of those digits into d2 (that gave 0x01 as the first mantissa byte: a
// nonzero record with d1 = 0).  The result is a zero with the record's flags and exponent.
TEST(Validity, RoundingAZeroWithLaterDigitsGivesAZero) {
    BcdNumber z = record(0x80, 0x99, 0x00, 0x00);
    for (std::size_t k = 1; k < sizeof z.mantissa; ++k) z.mantissa[k] = 0x99;
    for (int n = 1; n <= 60; ++n) {
        BcdNumber r;
        bcd_round(&z, &r, n);
        EXPECT_TRUE(bcd_is_valid(&r)) << n << " digits: " << show(r);
        EXPECT_EQ(r.mantissa[0], 0) << n << " digits: " << show(r);
        EXPECT_EQ(r.flags, z.flags) << n << " digits";
        EXPECT_EQ(r.exponent[0], z.exponent[0]) << n << " digits";
        EXPECT_EQ(r.exponent[1], z.exponent[1]) << n << " digits";
    }
}

}  // namespace
