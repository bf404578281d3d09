// rotation_test.cpp -- the pseudo-rotation and the vectoring loop on angles whose digit
// decomposition is known: an angle less than atan(10^-58) above a multiple of one table row
// makes exactly that many rotations at that row, and the vector's end value follows from the
// rotation rule (X, Y) -> (X - Y x 10^-k, Y + X x 10^-k) by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "functions/circular/circular_internal.h"
#include "functions/circular/circular_tables.h"
#include "tests/support/number_text.h"

namespace {

std::string digits_of(const unsigned char* s, std::size_t first, std::size_t count) {
    std::string out;
    for (std::size_t p = first; p < first + count; ++p) out += static_cast<char>('0' + digits_get(s, p));
    return out;
}

TEST(LoadAngleFixed, PlacesTheDigitsByTheExponent) {
    const struct {
        const char* y;
        const char* leading;  // the angle buffer's first ten digits, units digit first
    } cases[] = {{"1.234567", "1234567000"},
                 {"1.234567e-1", "0123456700"},
                 {"1.234567e-2", "0012345670"},
                 {"1.234567e-3", "0001234567"},
                 {"9.(9*57)e-3", "0009999999"}};
    for (const auto& c : cases) {
        // The load clears what the rotation reads: the angle's 33 bytes, Y's 64, X's 33.
        std::memset(engine_state.work, 0x55, sizeof engine_state.work);
        reg_a() = num(c.y);
        load_angle_fixed();
        EXPECT_EQ(digits_of(work_w1(), 0, 10), c.leading) << c.y;
        EXPECT_TRUE(digits_is_zero(work_w2(), kWorkBytes)) << c.y;
        EXPECT_EQ(digits_of(work_w3(), 0, 8), "00010000") << c.y << ": X = 1 at digit 3";
        EXPECT_TRUE(digits_is_zero(work_w3() + 2, 31)) << c.y;
    }
    reg_a() = num("9.(9*57)e-3");
    load_angle_fixed();
    EXPECT_EQ(digits_of(work_w1(), 3, 58), std::string(58, '9'));
    EXPECT_TRUE(digits_is_zero(work_w1() + 31, 2));
}

// The complement test reads y's leading digits before it subtracts: its answer, and the
// complement it leaves when the answer is yes, must be those of pi/2 - y itself, at the digits
// where the quick reading stops (1.569) and at the series' edge (pi/2 - y = 10^-3).
TEST(ComplementIsSmall, AgreesWithTheComplementItself) {
    const auto sum = [](const BcdNumber& a, const char* b) {
        BcdNumber out;
        const BcdNumber d = num(b);
        bcd_add(&a, &d, &out);
        return out;
    };
    const BcdNumber half_pi = bcd_constants.half_pi;
    const BcdNumber edge = sum(half_pi, "-1e-3");
    const BcdNumber cases[] = {
        num("1e-3"),           num("9.(9*57)e-1"),   num("1"),
        num("1.5"),            num("1.568(9*54)"),   num("1.569"),
        num("1.569(0*53)1"),   num("1.5697"),        sum(edge, "-1e-57"),
        edge,                  sum(edge, "1e-57"),   sum(half_pi, "-1e-57"),
        half_pi,               sum(half_pi, "1e-57")};
    for (const BcdNumber& y : cases) {
        reg_a() = negated(y);
        copy_number(reg_b(), half_pi);
        core_add();
        const BcdNumber z = reg_r();
        const bool small = is_zero(z) || negative_exponent_count(z) >= 4;
        std::memset(&reg_r(), 0x55, sizeof(BcdNumber));
        copy_number(reg_a(), y);
        EXPECT_EQ(complement_is_small(), small) << show(y);
        EXPECT_EQ(std::memcmp(&reg_t(), &y, sizeof y), 0) << show(y) << ": y kept in T";
        if (small) {
            EXPECT_EQ(std::memcmp(&reg_r(), &z, sizeof z), 0) << show(y);
        }
    }
}

TEST(RotateByAngle, MakesTheRotationsOfTheDecomposition) {
    const struct {
        const char* angle;
        const char* x;
        const char* y;
    } cases[] = {
        // pi/4 rounded up: one rotation at k = 0, (1, 0) -> (1, 1)
        {"7.853981633974483096156608458198757210492923498437764552438e-1", "1", "1"},
        // atan(0.1) rounded up: one rotation at k = 1, (1, 0) -> (1, 0.1)
        {"9.966865249116202737844611987802059024327832250431464801551e-2", "1", "1e-1"},
        // 2 and 3 x atan(0.1): (1, 0.1) -> (0.99, 0.2) -> (0.97, 0.299)
        {"1.993373049823240547568922397560411804865566450086292960311e-1", "9.9e-1", "2e-1"},
        {"2.990059574734860821353383596340617707298349675129439440466e-1", "9.7e-1", "2.99e-1"},
    };
    for (const auto& c : cases) {
        // The load clears only what the rotation reads: the other bytes are left as they were.
        std::memset(engine_state.work, 0x99, sizeof engine_state.work);
        reg_a() = num(c.angle);
        load_angle_fixed();
        rotate_by_angle();
        BcdNumber x, y;
        rotated_x_to_number(x);
        rotated_y_to_number(y);
        EXPECT_BYTES(num(c.x), x) << c.angle;
        EXPECT_BYTES(num(c.y), y) << c.angle;
        // Every row was tried: the angle left is below atan(10^-58), its digits up to the 58th
        // fraction place are zero.
        EXPECT_TRUE(digits_is_zero(work_w1(), 29) && digits_get(work_w1(), 58) == 0)
            << c.angle << ": angle left " << digits_of(work_w1(), 0, 66);
    }
}

TEST(AngleOfVector, SumsTheTableRowsOfTheStepsTaken) {
    // a = 1: one step at k = 0, (1, 1) -> (2, 0); a = 0.1: one step at k = 1,
    // (1, 0.1) -> (1.01, 0).  Y stays 0 through the later rows.
    const struct {
        const char* a;
        unsigned k;
        const char* x;  // X's digits 2..9: hundreds, tens, units and five fraction digits
    } cases[] = {{"1", 0, "00200000"}, {"1e-1", 1, "00101000"}};
    for (const auto& c : cases) {
        // The load clears only what the vectoring reads: the other bytes are left as they were.
        std::memset(engine_state.work, 0x99, sizeof engine_state.work);
        reg_a() = num(c.a);
        load_atan_operand();
        angle_of_vector();
        std::string row;
        for (std::size_t p = 0; p < 64; ++p) row += static_cast<char>('0' + digits_get(atan_table[c.k], p));
        EXPECT_EQ(digits_of(work_w1(), 0, 66), row + "00") << "a = " << c.a;
        EXPECT_EQ(digits_of(work_w3(), 2, 8), c.x) << "a = " << c.a;
        EXPECT_TRUE(digits_is_zero(work_w3() + 5, 30)) << "a = " << c.a << ": X's bytes 5..34";
        EXPECT_TRUE(digits_is_zero(work_w2(), 34)) << "a = " << c.a << ": Y is left zero";
    }
}

}  // namespace
