// fuzz_check.h -- the checks of the fuzz targets.
//
// A failed check prints what failed, with the records involved, and aborts: libFuzzer takes the
// abort for a finding and saves the input, and the corpus replay fails its test.
#ifndef BCDMATH_TESTS_FUZZ_FUZZ_CHECK_H
#define BCDMATH_TESTS_FUZZ_FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/bcd_number.h"

namespace fuzz {

inline void print_record(const char* name, const BcdNumber& x) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&x);
    std::fprintf(stderr, "  %s =", name);
    for (std::size_t i = 0; i < sizeof x; ++i)
        std::fprintf(stderr, "%s%02x", i == 1 || i == 3 ? " | " : " ", b[i]);
    std::fprintf(stderr, "\n");
}

[[noreturn]] inline void fail(const char* what, const char* where) {
    std::fprintf(stderr, "fuzz check failed: %s (%s)\n", what, where);
    std::abort();
}

inline bool same_bytes(const BcdNumber& a, const BcdNumber& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Aborts unless x is a valid number; `where` names the operation that produced it.
inline void require_valid(const BcdNumber& x, const char* where) {
    if (bcd_is_valid(&x)) return;
    print_record("result", x);
    fail("result is not a valid number", where);
}

}  // namespace fuzz

#define FUZZ_REQUIRE(condition, where)                         \
    do {                                                       \
        if (!(condition)) ::fuzz::fail(#condition, (where));   \
    } while (0)

#endif  // BCDMATH_TESTS_FUZZ_FUZZ_CHECK_H
