// umbrella_test.cpp -- one include, bcdmath.h, gives BigDecimal and its C entry points with the
// rest of the library.
#include "bcdmath.h"

#include <gtest/gtest.h>

namespace {

TEST(BigDecimalUmbrella, OneIncludeGivesBothInterfaces) {
    BigContext ctx(30);
    EXPECT_EQ(to_string(divide(BigDecimal(2), BigDecimal(3), ctx)), "0.666666666666666666666666666667");
    BigDec* x = bigdec_new();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(bigdec_from_string(x, "2.50"), 0);
    EXPECT_EQ(bigdec_digits(x), 3);
    bigdec_free(x);
    EXPECT_TRUE(BigDecimal(Decimal("0.25")) == BigDecimal("0.250"));
}

}  // namespace
