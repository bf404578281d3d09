// bcd_find_roots, the C entry point: the roots and their information in the caller's arrays,
// each status for its input, and nothing written when the input is refused.
#include <gtest/gtest.h>

#include <vector>

#include "rootfinder/roots/roots.h"
#include "tests/support/number_text.h"

namespace {

TEST(BcdFindRoots, RootsInfoAndStatuses) {
    // (x - 1)^2 (x + 2) with accuracy: 1, 1 (a cluster of two), -2.
    const BcdNumber re[] = {num("1"), num("0"), num("-3"), num("2")};
    BcdNumber roots_re[3];
    BcdNumber roots_im[3];
    BcdRootInfo info[3];
    BcdRootOptions options{};
    options.accuracy = 1;
    ASSERT_EQ(BCD_ROOTS_OK, bcd_find_roots(3, re, nullptr, &options, roots_re, roots_im, info));
    EXPECT_BYTES(num("-2"), roots_re[2]);
    EXPECT_BYTES(num("0"), roots_im[2]);
    EXPECT_EQ(2, info[0].cluster_size);
    EXPECT_EQ(0, info[1].cluster);
    EXPECT_EQ(2, info[2].cluster);
    for (const BcdRootInfo& i : info) {
        EXPECT_EQ(1, i.reliable);
        EXPECT_EQ(1, i.has_radius);
        EXPECT_GT(i.digits, 0);
    }

    // Without accuracy, complex coefficients, 20 digits: (1 + 2i) x - 3i has the root 1.2 + 0.6i.
    const BcdNumber cre[] = {num("1"), num("0")};
    const BcdNumber cim[] = {num("2"), num("-3")};
    options = BcdRootOptions{};
    options.digits = 20;
    ASSERT_EQ(BCD_ROOTS_OK, bcd_find_roots(1, cre, cim, &options, roots_re, roots_im, info));
    EXPECT_BYTES(num("1.2"), roots_re[0]);
    EXPECT_BYTES(num("0.6"), roots_im[0]);
    EXPECT_EQ(0, info[0].has_radius);
    EXPECT_EQ(-1, info[0].digits);
    EXPECT_EQ(1, info[0].cluster_size);

    // A root beyond the range: the roots are written, the status says they are not reliable.
    const BcdNumber beyond[] = {num("1e-9999"), num("1e9999"), num("1"), num("1")};
    EXPECT_EQ(BCD_ROOTS_UNRELIABLE,
              bcd_find_roots(3, beyond, nullptr, nullptr, roots_re, roots_im, info));
    EXPECT_EQ(0, info[0].reliable);

    // Refused input: the status, and the outputs untouched.
    BcdNumber sentinel = num("123");
    BcdNumber out_re[2] = {sentinel, sentinel};
    BcdNumber out_im[2] = {sentinel, sentinel};
    const BcdNumber zero_lead[] = {num("0"), num("1"), num("2")};
    const BcdNumber marked[] = {num("1"), num("MAX")};
    BcdRootOptions bad_digits{};
    bad_digits.digits = 70;
    BcdRootOptions bad_solver{};
    bad_solver.solver = 7;
    struct Refused {
        int status;
        int order;
        const BcdNumber* re;
        const BcdRootOptions* options;
        BcdNumber* roots_re;
    } refused[] = {
        {BCD_ROOTS_BAD_ORDER, 0, re, nullptr, out_re},
        {BCD_ROOTS_BAD_ORDER, 10001, re, nullptr, out_re},
        {BCD_ROOTS_ZERO_LEADING, 2, zero_lead, nullptr, out_re},
        {BCD_ROOTS_BAD_COEFFICIENT, 1, marked, nullptr, out_re},
        {BCD_ROOTS_BAD_ARGUMENT, 1, nullptr, nullptr, out_re},
        {BCD_ROOTS_BAD_ARGUMENT, 1, re, nullptr, nullptr},
        {BCD_ROOTS_BAD_ARGUMENT, 1, re, &bad_digits, out_re},
        {BCD_ROOTS_BAD_ARGUMENT, 1, re, &bad_solver, out_re},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.status);
        EXPECT_EQ(r.status, bcd_find_roots(r.order, r.re, nullptr, r.options, r.roots_re, out_im,
                                           nullptr));
        EXPECT_BYTES(sentinel, out_re[0]);
        EXPECT_BYTES(sentinel, out_im[0]);
    }
}

}  // namespace
