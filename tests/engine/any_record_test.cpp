// any_record_test.cpp -- every basic operation on records that are not valid numbers: non-
// decimal half bytes, unused flag bits, an unnormalised first digit, a signed zero exponent,
// random bytes.  Nothing is compared with the reference; the checks of any_record_checks.h
// hold (no access outside the arguments, the same result wherever it is written, the results
// the design fixes whatever the digits, unused flag bits that change nothing).  Run under
// AddressSanitizer in CI, where the heap records catch reads past an argument as well.
//
// The records are damaged copies of the differential tests' valid records, from the same seed
// (BCDMATH_TEST_SEED) and pair count (BCDMATH_DIFF_PAIRS, of which a quarter are run here).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "tests/engine/differential.h"
#include "tests/support/any_record_checks.h"

#ifndef BCDMATH_DIFF_DEFAULT_PAIRS
#define BCDMATH_DIFF_DEFAULT_PAIRS 20000
#endif

namespace {

using differential::Random;
using differential::RecordSource;

unsigned char any_half_above_nine(Random& r) {
    return static_cast<unsigned char>(r.between(10, 15));
}

// A valid record with one kind of damage (or two).
BcdNumber damaged(RecordSource& source) {
    BcdNumber x = source.number();
    Random& r = source.random();
    unsigned char* b = reinterpret_cast<unsigned char*>(&x);
    const int kind = r.between(0, 7);
    if (kind == 0 || kind == 7)  // unused flag bits, alone or with bad halves
        x.flags |= static_cast<unsigned char>(any_record::kUnusedFlags & (r.next() | 0x10));
    switch (kind) {
    case 1:
    case 7:  // 1..4 half bytes above 9 anywhere in the exponent and the mantissa
        for (int n = r.between(1, 4); n > 0; --n) {
            unsigned char& byte = b[r.between(1, 31)];
            byte = r.one_in(2)
                       ? static_cast<unsigned char>((byte & 0x0F) | any_half_above_nine(r) << 4)
                       : static_cast<unsigned char>((byte & 0xF0) | any_half_above_nine(r));
        }
        break;
    case 2:  // a first mantissa byte that is no digit pair
        x.mantissa[0] = static_cast<unsigned char>(r.between(0xA0, 0xFF));
        break;
    case 3:  // unnormalised: d1 = 0 with d2 != 0
        x.mantissa[0] = static_cast<unsigned char>(r.between(1, 9));
        break;
    case 4:  // a zero exponent with the exponent sign
        x.exponent[0] = x.exponent[1] = 0;
        x.flags |= BCD_FLAG_EXPONENT_SIGN;
        break;
    case 5:  // any bytes
        for (int i = 0; i < 32; ++i) b[i] = static_cast<unsigned char>(r.next());
        break;
    case 6:  // every half byte 15, or every half byte 10 with a nonzero first digit
        std::memset(b, r.one_in(2) ? 0xFF : 0xAA, 32);
        if (r.one_in(2)) x.mantissa[0] = 0x1A;
        break;
    default: break;
    }
    return x;
}

TEST(AnyRecord, EveryOperationStaysInsideItsArgumentsAndKeepsItsDocumentedResults) {
    const std::uint64_t seed = differential::run_seed();
    const char* text = std::getenv("BCDMATH_DIFF_PAIRS");
    const std::uint64_t pairs = (text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0)
                                                                  : BCDMATH_DIFF_DEFAULT_PAIRS) /
                                4;
    int failures = 0;
    for (std::uint64_t k = 0; k < pairs; ++k) {
        RecordSource source(seed ^ 0xA5A5A5A5u, k);
        BcdNumber x = damaged(source);
        BcdNumber y = source.random().one_in(2) ? damaged(source) : source.number();
        if (source.random().one_in(2)) std::swap(x, y);
        const int n =
            source.random().one_in(4) ? static_cast<int>(source.random().next()) : source.count();
        const std::string report = any_record::check_every_entry_point(x, y, n);
        if (!report.empty() && ++failures <= 10)
            ADD_FAILURE() << "pair " << k << " of seed " << seed << ": " << report;
    }
    EXPECT_EQ(failures, 0) << "failures in " << pairs << " pairs of records, seed " << seed;
}

}  // namespace
