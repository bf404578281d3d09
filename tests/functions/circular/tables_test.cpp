// tables_test.cpp -- the generated tables of the circular functions against values written
// out in the design: the first arctangent row, the exact rows 10^-k, the gap-free layout
// that the 66-digit reads rely on, the constant term 1 of the series that Horner's scheme
// reads from row 0, and the odd reciprocals with their two truncated rows.
#include <gtest/gtest.h>

#include <string>

#include "functions/circular/circular_tables.h"
#include "functions/functions_tables.h"
#include "tests/support/number_text.h"

namespace {

// The 64 digits of an arctangent row, units digit first.
std::string row_digits(int k) {
    std::string s;
    for (int i = 0; i < 32; ++i) {
        s += static_cast<char>('0' + (atan_table[k][i] >> 4));
        s += static_cast<char>('0' + (atan_table[k][i] & 15));
    }
    return s;
}

TEST(CircularTables, FirstArctangentRowIsQuarterPi) {
    const std::string quarter_pi = "0.785398163397448309615660845819875721049292349843776455243736148";
    ASSERT_EQ(quarter_pi.size(), 2u + 63u);
    EXPECT_EQ(row_digits(0), "0" + quarter_pi.substr(2));
}

TEST(CircularTables, RowsFrom21OnAreExactPowersOfTen) {
    for (int k = 21; k < 64; ++k) {
        std::string expected(64, '0');
        expected[static_cast<std::size_t>(k)] = '1';  // the k-th fraction digit
        EXPECT_EQ(row_digits(k), expected) << "row " << k;
    }
}

TEST(CircularTables, RowsReadAs66DigitsEndInTwoZeros) {
    // A row read as 66 digits takes the first byte of the next row: units digit and first
    // fraction digit of atan(10^-k), k >= 1, both 0.
    for (int k = 1; k < 64; ++k) EXPECT_EQ(atan_table[k][0], 0) << "row " << k;
    // The rows follow each other without gaps.
    EXPECT_EQ(&atan_table[1][0], &atan_table[0][0] + 32);
}

TEST(CircularTables, SeriesWithConstantTermOneStartWithExactlyOne) {
    // Horner's scheme reads row 0 as the constant term of these series.
    const BcdNumber one = num("1");
    EXPECT_BYTES(one, tan_coefficients[0]);
    EXPECT_BYTES(one, sin_coefficients[0]);
    EXPECT_BYTES(one, cos_coefficients[0]);
    EXPECT_BYTES(one, odd_reciprocals[0]);
}

TEST(CircularTables, OddReciprocalsTruncateOnlySevenAndFifteen) {
    struct Row {
        int index;
        const char* value;
    };
    const Row rows[] = {
        {0, "1"},
        {3, "1.428571428571428571428571428571428571428571428571428571428e-1"},   // 1/7, truncated
        {5, "9.090909090909090909090909090909090909090909090909090909091e-2"},   // 1/11
        {7, "6.666666666666666666666666666666666666666666666666666666666e-2"},   // 1/15, truncated
        {9, "5.263157894736842105263157894736842105263157894736842105263e-2"},   // 1/19
        {13, "3.703703703703703703703703703703703703703703703703703703704e-2"},  // 1/27
    };
    for (const Row& r : rows) EXPECT_BYTES(num(r.value), odd_reciprocals[r.index]) << "1/" << 2 * r.index + 1;
}

}  // namespace
