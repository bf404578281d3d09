// differential_cases_test.cpp -- the library against the reference engine on the structured
// cases where a faster algorithm is most likely to part from today's bytes: every exponent
// difference 0..70 in addition and subtraction, runs of nines that carry into the first digit,
// differences near and below the subtraction's window, zeros with stray bits, +-MAX with and
// without the overflow marker, 1E+-9999 and the exponent edges, operands with the error flag,
// rounding to every count, and the integer and fraction parts at every exponent that moves
// the digit boundary.  Every check runs the library with its result in a separate record,
// over x, over y and (two-operand operations) as op(x, x) over x, against the reference's
// result in a separate record.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/engine/differential.h"
#include "tests/support/number_text.h"

namespace {

using differential::Digits;
using differential::Operation;
using differential::record;

const std::string kNines(BCD_DIGITS, '9');

Digits text_digits(const std::string& text) { return differential::digits_of(text); }

// Runs operations on both engines with every placement and reports each disagreement (the
// first few in full, then a count).
class Agreement {
public:
    ~Agreement() {
        if (failures_ > kShown) ADD_FAILURE() << failures_ << " disagreements in all";
    }

    void check(const char* name, const BcdNumber& x, const BcdNumber& y = BcdNumber{}, int n = 0) {
        const Operation& op = differential::operation_named(name);
        for (differential::Placement p : differential::placements(op.shape)) {
            const std::string report = differential::disagreement(op, x, y, n, p);
            if (report.empty()) continue;
            if (++failures_ <= kShown) ADD_FAILURE() << report;
        }
    }

    // Every operation on (x, y); bcd_round on x at the counts that matter most.
    void check_every_operation(const BcdNumber& x, const BcdNumber& y) {
        for (const Operation& op : differential::operations()) {
            if (op.shape == differential::Shape::kRound) {
                for (int n : {INT_MIN, 0, 1, 2, 29, 57, 58, 59, 60, 61}) check(op.name, x, y, n);
            } else {
                check(op.name, x, y);
            }
        }
    }

private:
    static constexpr int kShown = 10;
    int failures_ = 0;
};

Digits random_digits(differential::Random& r) {
    Digits d{};
    d[0] = static_cast<unsigned char>(r.between(1, 9));
    for (std::size_t k = 1; k < d.size(); ++k) d[k] = static_cast<unsigned char>(r.between(0, 9));
    return d;
}

// Mantissas that matter to the alignment and the carries.
std::vector<Digits> alignment_mantissas() {
    differential::Random r(1);
    return {random_digits(r),
            text_digits(kNines),
            text_digits("1"),
            text_digits("5"),
            text_digits("1" + std::string(56, '0') + "1"),
            text_digits(std::string(57, '9') + "5"),
            text_digits("123456789"),
            random_digits(r)};
}

TEST(DifferentialCases, AdditionAndSubtractionAtEveryExponentDifference) {
    const std::vector<Digits> m = alignment_mantissas();
    // (x's mantissa, y's mantissa) by index into m.
    const int pairs[][2] = {{0, 7}, {1, 2}, {2, 1}, {3, 3}, {4, 1}, {1, 1}, {0, 5}, {6, 4}};
    // Exponents of x on either side of zero and near both ends of the range.
    const int exponents[] = {0, 3, 35, 70, 9929, -1, -35, -70, -9929};
    Agreement agree;
    for (int ex : exponents) {
        for (int d = 0; d <= 70; ++d) {
            for (int direction : {-1, 1}) {
                const int ey = ex + direction * d;
                if (ey < -9999 || ey > 9999 || (d == 0 && direction > 0)) continue;
                for (const auto& p : pairs) {
                    for (int signs = 0; signs < 4; ++signs) {
                        const BcdNumber x =
                            record(signs & 1, ex, m[static_cast<std::size_t>(p[0])]);
                        const BcdNumber y =
                            record(signs & 2, ey, m[static_cast<std::size_t>(p[1])]);
                        agree.check("bcd_add", x, y);
                        agree.check("bcd_sub", x, y);
                        agree.check("bcd_cmp", x, y);
                    }
                }
            }
        }
    }
}

// k nines (followed by zeros or random digits) and a small operand j digit positions lower:
// the sum carries into the first digit when the small operand reaches the run.
TEST(DifferentialCases, RunsOfNinesCarryingIntoTheFirstDigit) {
    differential::Random r(2);
    Agreement agree;
    for (int k = 1; k <= BCD_DIGITS; ++k) {
        for (int tail = 0; tail < 2; ++tail) {
            Digits dx = tail ? random_digits(r) : Digits{};
            for (int i = 0; i < k; ++i) dx[static_cast<std::size_t>(i)] = 9;
            const BcdNumber x = record(false, 7, dx);
            for (int j = 0; j <= 64; ++j) {
                for (const std::string& small : {std::string("1"), kNines}) {
                    for (bool negative : {false, true}) {
                        const BcdNumber y = record(negative, 7 - j, text_digits(small));
                        agree.check("bcd_add", x, y);
                        agree.check("bcd_sub", y, x);
                    }
                }
            }
        }
    }
    // Products and quotients of runs of nines and of numbers just above a power of ten, whose
    // rounding carries out of the first digit ((1 + 1E-57) x (10 - 1E-56) is 10 exactly).
    std::vector<BcdNumber> shapes;
    for (int k : {1, 2, 3, 28, 29, 30, 56, 57, 58}) {
        shapes.push_back(
            record(false, 0, text_digits(std::string(static_cast<std::size_t>(k), '9'))));
        shapes.push_back(
            record(true, 1, text_digits(std::string(static_cast<std::size_t>(k), '9') + "5")));
        shapes.push_back(record(
            false, -1, text_digits("1" + std::string(static_cast<std::size_t>(k - 1), '0') + "1")));
    }
    for (const BcdNumber& x : shapes) {
        agree.check("bcd_sqrt", x);
        for (const BcdNumber& y : shapes) {
            agree.check("bcd_mul", x, y);
            agree.check("bcd_div", x, y);
        }
    }
}

// The edges of the exact product, the quotient and the root: a 59th product digit of exactly
// 5 with nothing or something after it, products of all-9s mantissas and of numbers near the
// square root of ten (first digit 1 or tens digit, rounding up to 10.00...0), quotients near
// 1 (the quotient of the mantissas just below or just above 1), roots of 1 - ulp, 1 + ulp and
// of 9.99...9 at odd and even exponents; each at the exponents where the result leaves the
// range or just stays inside.
TEST(DifferentialCases, ProductQuotientAndRootEdges) {
    Agreement agree;
    const std::string zeros56(56, '0');
    std::vector<Digits> mantissas = {
        text_digits("1"),
        text_digits(kNines),
        text_digits("9" + std::string(56, '9') + "8"),
        text_digits("1" + zeros56 + "1"),
        text_digits("1" + zeros56 + "2"),
        text_digits("5"),
        text_digits("2"),
        text_digits("3162277660168379331998893544432718533719555139325216826857"),  // sqrt 10, truncated
        text_digits("3162277660168379331998893544432718533719555139325216826858"),  // one unit more
        text_digits("7071067811865475244008443621048490392848359376884740365883"),  // sqrt 0.5, truncated
    };
    for (int d = 1; d <= 9; ++d) {  // 5 x 1.00...0d: the 59th digit of the product is 5 or more
        mantissas.push_back(text_digits("1" + zeros56 + std::to_string(d)));
        mantissas.push_back(text_digits("1" + std::string(55, '0') + std::to_string(d) + "0"));
    }
    const int exponents[] = {-9999, -5000, -4999, -1, 0, 1, 4999, 5000, 9999};
    std::vector<BcdNumber> numbers;
    for (const Digits& m : mantissas)
        for (int e : exponents) numbers.push_back(record(e < 0 && e % 2 != 0, e, m));
    for (const BcdNumber& x : numbers) {
        agree.check("bcd_sqrt", x);
        for (const BcdNumber& y : numbers) {
            agree.check("bcd_mul", x, y);
            agree.check("bcd_div", x, y);
        }
    }
    for (const char* root : {"9.(9*57)e-1", "1.(0*56)1", "9.(9*57)", "9.(9*57)e1", "1e-9999",
                             "9.(9*57)e9999", "1.(0*56)1e-9999"})
        agree.check("bcd_sqrt", num(root));

    // Quotients that end exactly (1/4, 1/8, 625/25, 144/16, ...) and perfect squares (1.44,
    // 6.25, 16, 2.25): remainders of zero, to be told from slightly negative ones.
    std::vector<BcdNumber> exact;
    for (const char* m : {"1", "2", "5", "25", "4", "8", "125", "144", "625", "16", "225", "15"})
        for (int e : {-1, 0, 1}) exact.push_back(record(false, e, text_digits(m)));
    for (const BcdNumber& x : exact) {
        agree.check("bcd_sqrt", x);
        for (const BcdNumber& y : exact) agree.check("bcd_div", x, y);
    }
}

// The result's flags byte is the whole flags byte of the operand that leads (the larger
// exponent; with equal exponents the first operand when they are non-negative, the second when
// they are negative; in a subtraction of equal exponents the larger magnitude): operands whose
// flags differ in the error flag and the overflow marker, at equal and neighbouring exponents,
// with sums that carry or not and differences of either sign, normalised by 0..2 digits.
TEST(DifferentialCases, TheLeadingOperandGivesTheFlags) {
    const std::string mantissas[] = {"1", "5", "9" + std::string(57, '9'), "45", "4499", "55"};
    const unsigned char flag_sets[] = {0, BCD_FLAG_ERROR, BCD_FLAG_OVERFLOW,
                                       BCD_FLAG_ERROR | BCD_FLAG_OVERFLOW};
    Agreement agree;
    for (int ex : {-7, -1, 0, 1, 7, 9999, -9999}) {
        for (int d : {0, 1, 3, 4, 5}) {
            const int ey = ex - d < -9999 ? ex + d : ex - d;
            for (const std::string& mx : mantissas) {
                for (const std::string& my : mantissas) {
                    for (unsigned char fx : flag_sets) {
                        for (unsigned char fy : flag_sets) {
                            for (int signs = 0; signs < 4; ++signs) {
                                BcdNumber x = record(signs & 1, ex, text_digits(mx));
                                BcdNumber y = record(signs & 2, ey, text_digits(my));
                                x.flags |= fx;
                                y.flags |= fy;
                                agree.check("bcd_add", x, y);
                                agree.check("bcd_sub", x, y);
                                agree.check("bcd_add", y, x);
                            }
                        }
                    }
                }
            }
        }
    }
}

// Today's comparison is the subtraction: a difference whose first non-zero digit would stand
// beyond the 58th position counts as equal.  The reference keeps that; so must the library.
TEST(DifferentialCases, DifferencesNearAndBelowTheSubtractionWindow) {
    const BcdNumber one = num("1");
    const BcdNumber just_below = num("9.(9*57)e-1");  // 0.99...9, 58 nines
    EXPECT_EQ(bcd_cmp(&one, &just_below), 0) << "1 and 0.99...9 (58 nines) compare equal";
    EXPECT_EQ(bcd_cmp(&just_below, &one), 0);

    differential::Random r(3);
    Agreement agree;
    // 1.000...0 against m nines and a two-digit tail one exponent lower: the difference's
    // first digit falls at position m + 1 or so, the tail's digits in the guard positions.
    for (int e : {0, 5, -5, 9999, -9998}) {
        for (int m = 48; m <= BCD_DIGITS; ++m) {
            for (int tail = 0; tail < 100; tail += (m < 56 ? 11 : 1)) {
                std::string y_digits(static_cast<std::size_t>(m), '9');
                y_digits += static_cast<char>('0' + tail / 10);
                y_digits += static_cast<char>('0' + tail % 10);
                const BcdNumber x = record(false, e, text_digits("1"));
                const BcdNumber y = record(false, e - 1, text_digits(y_digits));
                const BcdNumber minus_y = record(true, e - 1, text_digits(y_digits));
                agree.check("bcd_sub", x, y);
                agree.check("bcd_sub", y, x);
                agree.check("bcd_add", x, minus_y);
                agree.check("bcd_add", minus_y, x);
                agree.check("bcd_cmp", x, y);
                agree.check("bcd_cmp", y, x);
                agree.check("bcd_max", x, y);
                agree.check("bcd_min", x, y);
            }
        }
    }
    // Equal exponents, equal digits before position p, different digits from p on.
    for (int p = 1; p <= BCD_DIGITS; ++p) {
        for (int trial = 0; trial < 8; ++trial) {
            const Digits dx = random_digits(r);
            Digits dy = dx;
            for (std::size_t k = static_cast<std::size_t>(p - 1); k < dy.size(); ++k)
                dy[k] = static_cast<unsigned char>(r.between(0, 9));
            if (dy[0] == 0) dy[0] = 1;
            const int e = r.between(-60, 60);
            const BcdNumber x = record(trial & 1, e, dx);
            const BcdNumber y = record(trial & 1, e, dy);
            agree.check("bcd_sub", x, y);
            agree.check("bcd_cmp", x, y);
            agree.check("bcd_cmp", y, x);
        }
    }
}

// Zeros with stray bits, the saturated values, the exponent edges and flagged operands.
std::vector<BcdNumber> special_operands() {
    std::vector<BcdNumber> s;
    // Zeros: every combination of the four meaningful flag bits, with and without a nonzero
    // exponent (the exponent sign only with it), with and without digits after the first byte.
    for (unsigned flags = 0; flags < 16; ++flags) {
        const unsigned char f = static_cast<unsigned char>(
            ((flags & 1) ? BCD_FLAG_SIGN : 0) | ((flags & 2) ? BCD_FLAG_EXPONENT_SIGN : 0) |
            ((flags & 4) ? BCD_FLAG_OVERFLOW : 0) | ((flags & 8) ? BCD_FLAG_ERROR : 0));
        BcdNumber z = num("0");
        z.flags = f;
        z.exponent[0] = 0x12;
        z.exponent[1] = 0x34;
        if (flags & 1) z.mantissa[1] = 0x99;
        if (flags & 4) z.mantissa[28] = 0x01;
        s.push_back(z);
        if (!(f & BCD_FLAG_EXPONENT_SIGN)) {
            z.exponent[0] = z.exponent[1] = 0;
            s.push_back(z);
        }
    }
    for (const char* text : {"MAX",
                             "-MAX",
                             "MAX@02",
                             "-MAX@02",
                             "9.(9*57)e9999",
                             "-9.(9*57)e9999",
                             "1e9999",
                             "-1e9999",
                             "1e-9999",
                             "-1e-9999",
                             "9.(9*57)e-9999",
                             "5e9998",
                             "1e9998",
                             "1e-9998",
                             "-2.5e-9998",
                             "1e1",
                             "1e-1",
                             "1",
                             "-1",
                             "2",
                             "0.5",
                             "9.5",
                             "9.(9*57)",
                             "9.(9*57)e-1",
                             "1.(0*56)1",
                             "1@02",
                             "-2.5@02",
                             "3.75e-9999@02",
                             "1.5@20",
                             "-7e-3@22",
                             "0.95",
                             "0.05",
                             "1.414213562373095048801688724209698078569671875376948073176"})
        s.push_back(num(text));
    differential::Random r(4);
    for (int e : {9999, 9998, 1, 0, -1, -9998, -9999}) {
        s.push_back(record(r.one_in(2), e, random_digits(r)));
        s.push_back(record(false, e, text_digits(kNines)));
    }
    return s;
}

TEST(DifferentialCases, SpecialOperandsInEveryOperation) {
    const std::vector<BcdNumber> s = special_operands();
    for (const BcdNumber& x : s) ASSERT_TRUE(bcd_is_valid(&x)) << show(x);
    Agreement agree;
    for (const BcdNumber& x : s)
        for (const BcdNumber& y : s) agree.check_every_operation(x, y);
}

TEST(DifferentialCases, RoundingToEveryCount) {
    std::vector<BcdNumber> numbers = special_operands();
    differential::Random r(5);
    for (int k = 1; k <= BCD_DIGITS; ++k) {
        const std::string nines(static_cast<std::size_t>(k), '9');
        numbers.push_back(record(false, 0, text_digits(nines + "5")));
        numbers.push_back(record(true, -1, text_digits(nines + "4" + std::string(3, '9'))));
        numbers.push_back(record(false, 9999, text_digits(nines + "6")));
    }
    for (const char* text :
         {"1.234567890123456789012345678901234567890123456789012345678", "1.25", "1.249", "-1.25",
          "9.95", "9.995", "99.5", "9.5", "-9.5e-1", "9.96e9999"})
        numbers.push_back(num(text));
    for (int trial = 0; trial < 8; ++trial)
        numbers.push_back(record(trial & 1, r.between(-9999, 9999), random_digits(r)));

    Agreement agree;
    for (const BcdNumber& x : numbers) {
        for (int n = -5; n <= 64; ++n) agree.check("bcd_round", x, x, n);
        for (int n : {INT_MIN, 100, INT_MAX}) agree.check("bcd_round", x, x, n);
    }
}

TEST(DifferentialCases, IntegerAndFractionPartsAtEveryExponent) {
    differential::Random r(6);
    std::vector<Digits> mantissas = {random_digits(r), random_digits(r), text_digits(kNines),
                                     text_digits("1")};
    for (int k : {2, 30, 57, 58})
        mantissas.push_back(
            text_digits("1" + std::string(static_cast<std::size_t>(k - 2), '0') + "1"));
    for (int j = 1; j <= BCD_DIGITS; j += 7) {  // random digits up to position j, then zeros
        Digits d = random_digits(r);
        for (std::size_t k = static_cast<std::size_t>(j); k < d.size(); ++k) d[k] = 0;
        mantissas.push_back(d);
    }
    std::vector<int> exponents;
    for (int e = -60; e <= 60; ++e) exponents.push_back(e);
    for (int e : {99, 100, 101, 999, 1000, 9998, 9999, -9999}) exponents.push_back(e);

    Agreement agree;
    for (int e : exponents) {
        for (const Digits& d : mantissas) {
            for (unsigned char flags : {0x00, BCD_FLAG_ERROR, BCD_FLAG_OVERFLOW}) {
                for (bool negative : {false, true}) {
                    const BcdNumber x = record(negative, e, d, flags);
                    agree.check("bcd_int", x);
                    agree.check("bcd_frac", x);
                }
            }
        }
    }
}

}  // namespace
