// c_api_test.cpp -- the bigdec_ entry points: results and flags through handles, aliasing,
// and every refusal (null pointers, bad contexts, bad text, bad records) leaving the result
// and the status untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bigdecimal/bigdec.h"
#include "decimal/conversion.h"

namespace {

// Texts must fit in 255 characters and the terminator: only a negative return fails the check, and
// a longer text would come back cut.
std::string text_of(const BigDec* x, int form = BIGDEC_FORM_SCIENTIFIC) {
    char buffer[256];
    const int64_t length = bigdec_to_string(x, form, buffer, sizeof buffer);
    EXPECT_GE(length, 0);
    return buffer;
}

// Googletest builds a new fixture for each test, so every test starts with fresh handles. The
// context keeps 5 digits, rounded half to even, which gives results such as 1/3 = 0.33333.
struct Handles : ::testing::Test {
    BigDec* a = bigdec_new();
    BigDec* b = bigdec_new();
    BigDec* r = bigdec_new();
    BigDecContext ctx{};
    void SetUp() override {
        // A failure here skips the test body but still runs TearDown, which may then free a null
        // handle.
        ASSERT_TRUE(a && b && r);
        ASSERT_EQ(bigdec_context_init(&ctx, 5, BIGDEC_ROUND_HALF_EVEN), 0);
    }
    void TearDown() override {
        bigdec_free(a);
        bigdec_free(b);
        bigdec_free(r);
    }
};

TEST_F(Handles, OperationsReturnTheirFlagsAndKeepTheStatusSticky) {
    ASSERT_EQ(bigdec_from_string(a, "1"), 0);
    ASSERT_EQ(bigdec_from_int64(b, 3), 0);
    EXPECT_EQ(bigdec_div(r, a, b, &ctx), int(BIGDEC_INEXACT | BIGDEC_ROUNDED));
    EXPECT_EQ(text_of(r), "0.33333");
    // 1 + 1 is exact, so this call returns 0, while ctx.status still holds the flags of the
    // division.
    EXPECT_EQ(bigdec_add(r, a, a, &ctx), 0);
    EXPECT_EQ(text_of(r), "2");
    EXPECT_EQ(ctx.status, BIGDEC_INEXACT | BIGDEC_ROUNDED) << "sticky until cleared";
    EXPECT_EQ(bigdec_mul(a, a, b, &ctx), 0) << "the result may be an operand";
    EXPECT_EQ(text_of(a), "3");
    EXPECT_EQ(bigdec_sqrt(a, a, &ctx), int(BIGDEC_INEXACT | BIGDEC_ROUNDED));
    EXPECT_EQ(text_of(a), "1.7321");
    // A new handle already holds zero. 3/0 stores the largest 5-digit number instead of an
    // infinity.
    BigDec* zero = bigdec_new();
    EXPECT_EQ(bigdec_div(r, b, zero, &ctx), int(BIGDEC_DIVISION_BY_ZERO));
    EXPECT_EQ(text_of(r), "9.9999E+999999999");
    // 3 with exponent -7 is 3.0000000, eight digits where the context allows 5. This is a flag and
    // not a refusal, so r is overwritten, with 0.
    EXPECT_EQ(bigdec_quantize(r, b, -7, &ctx), int(BIGDEC_INVALID_OPERATION));
    EXPECT_EQ(text_of(r), "0");
    int order = 7;
    EXPECT_EQ(bigdec_compare(zero, b, &order), 0);
    EXPECT_EQ(order, -1);
    EXPECT_EQ(bigdec_pow_int(r, b, 3, &ctx), 0);
    EXPECT_EQ(text_of(r), "27");
    bigdec_free(zero);
    bigdec_free(nullptr);
}

TEST_F(Handles, RefusalsLeaveResultAndStatusUnchanged) {
    ASSERT_EQ(bigdec_from_string(r, "42"), 0);
    EXPECT_EQ(bigdec_from_string(r, "4 2"), BIGDEC_ERROR_SYNTAX);
    EXPECT_EQ(bigdec_from_string(r, "1e"), BIGDEC_ERROR_SYNTAX);
    EXPECT_EQ(bigdec_from_string(r, "1e1000000000000000000"), BIGDEC_ERROR_RANGE);
    // The length 1 makes it read just the '1' of "12". r now holds 1, the value the refusals below
    // must leave in place.
    EXPECT_EQ(bigdec_from_chars(r, "12", 1), 0);
    EXPECT_EQ(text_of(r), "1");
    EXPECT_EQ(bigdec_from_string(r, nullptr), BIGDEC_ERROR_ARGUMENT);
    EXPECT_EQ(bigdec_add(r, nullptr, a, &ctx), BIGDEC_ERROR_ARGUMENT);
    EXPECT_EQ(bigdec_add(nullptr, a, a, &ctx), BIGDEC_ERROR_ARGUMENT);
    EXPECT_EQ(bigdec_add(r, a, a, nullptr), BIGDEC_ERROR_ARGUMENT);
    BigDecContext bad = ctx;
    bad.precision = 0;
    EXPECT_EQ(bigdec_add(r, a, a, &bad), BIGDEC_ERROR_CONTEXT);
    // Restores the valid precision first, leaving the rounding as the single cause of the refusal.
    bad = ctx;
    bad.rounding = 5;
    EXPECT_EQ(bigdec_sqrt(r, a, &bad), BIGDEC_ERROR_CONTEXT);
    EXPECT_EQ(bigdec_context_init(&bad, BIGDEC_MAX_PRECISION + 1, 0), BIGDEC_ERROR_CONTEXT);
    EXPECT_EQ(bigdec_compare(a, b, nullptr), BIGDEC_ERROR_ARGUMENT);
    EXPECT_EQ(text_of(r), "1");
    EXPECT_EQ(ctx.status, 0u);
    BcdNumber record = bcd_constants.two;
    record.exponent[1] = 0x0F;  // not a digit
    EXPECT_EQ(bigdec_from_bcd(r, &record, &ctx), BIGDEC_ERROR_RANGE);
    EXPECT_EQ(text_of(r), "1");
    EXPECT_EQ(bigdec_to_string(r, 7, nullptr, 0), BIGDEC_ERROR_ARGUMENT);
}

TEST_F(Handles, TextIsWrittenAsSnprintfWritesIt) {
    // Stored as the digits 12345 with exponent -1 + 3 = 2, which the last checks read back.
    ASSERT_EQ(bigdec_from_string(a, "-1234.5E+3"), 0);
    EXPECT_EQ(bigdec_to_string(a, BIGDEC_FORM_SCIENTIFIC, nullptr, 0), 10);  // "-1.2345E+6"
    char small[5];
    // The return is the full length of 8, though 5 bytes hold just "-123" and the terminator.
    EXPECT_EQ(bigdec_to_string(a, BIGDEC_FORM_FIXED, small, sizeof small), 8);  // "-1234500"
    EXPECT_STREQ(small, "-123");
    EXPECT_EQ(text_of(a, BIGDEC_FORM_FIXED), "-1234500");
    EXPECT_EQ(bigdec_exponent(a), 2);
    EXPECT_EQ(bigdec_digits(a), 5);
    EXPECT_TRUE(bigdec_is_negative(a));
    EXPECT_FALSE(bigdec_is_zero(a));
}

TEST_F(Handles, RecordsInAndOut) {
    BcdNumber record;
    ASSERT_EQ(bigdec_from_string(a, "0.25"), 0);
    EXPECT_EQ(bigdec_to_bcd(&record, a, &ctx), 0);
    // Mantissa bytes pack two digits each, so 0.25 begins with the byte 0x25.
    EXPECT_EQ(std::memcmp(record.mantissa, "\x25", 1), 0);
    // pi comes in with its 58 digits although the context's precision is 5.
    EXPECT_EQ(bigdec_from_bcd(b, &bcd_constants.pi, &ctx), 0);
    char canonical[BCD_TEXT_LENGTH + 1];
    unpack_number_text(&bcd_constants.pi, canonical);  // "+3.14...E+0000": the same 58 digits
    EXPECT_EQ("+" + text_of(b) + "E+0000", canonical);
}

}  // namespace
