// circular_loops.cpp -- the circular loops' table of row multiples and the parts both paths
// share: the rotation's counts, the vectoring's angle sum.
#include <cstring>
#include <utility>

#include "engine/kernel/circular_loop_words.h"

namespace circular_loop_detail {

namespace {
constexpr Word kSign = 0x8000000000000000ull;
constexpr Word kLow15 = digits_detail::kDigitLowBits >> 4;
}  // namespace

const LoopConstants kLoopConstants = {
    {digits_detail::kSixes ^ kSign, digits_detail::kSixes ^ kSign, digits_detail::kSixes ^ kSign,
     digits_detail::kSixes ^ kSign},
    {~kSign, ~kSign, ~kSign, ~kSign},
    {kSign, kSign, kSign, kSign},
    {kLow15 << 1, kLow15 << 1, kLow15 << 1, kLow15 << 1},
    {kLow15 << 2, kLow15 << 2, kLow15 << 2, kLow15 << 2},
    {Word{6} << 60, Word{6} << 60, Word{6} << 60, Word{6} << 60},
    {~Word{0}, ~Word{0}, ~Word{0}, 0x00FFFFFFFFFFFFFFull},
    {0x6666, 0, 0, 0},
    {0xFFFF, 0, 0, 0},
    {1, 0, 0, 0},
    {0xFF, 0, 0, 0}};

namespace {

// The count at row K (1..20) of the rotation and r less that multiple of row K: r < row K-1 <
// 10^-(K-1), so its digits before K are zeros, r >= d x 10^-K > d x row K for its digit d at K,
// and (d + 2) x row K > r because row K is within 10^-3K / 3 of 10^-K.  The count is d + 1 when
// r - d x row K is still not below row K (rare).
template <unsigned K>
BCDMATH_ALWAYS_INLINE unsigned row_count(Word (&r)[4], const CircularLoopTable& table) {
    unsigned d = digit_of(r, K);
    sub_words<4>(r, table.multiples[K][d]);
    if (__builtin_expect(!less_words<4>(r, table.multiples[K][1]), 0)) {
        sub_words<4>(r, table.multiples[K][1]);
        ++d;
    }
    return d;
}

template <unsigned... K>
BCDMATH_ALWAYS_INLINE void row_counts(Word (&r)[4], const CircularLoopTable& table,
                                      unsigned (&n)[kRows], std::integer_sequence<unsigned, K...>) {
    ((n[K + 1] = row_count<K + 1>(r, table)), ...);
}

}  // namespace

void rotation_counts(Word (&angle)[4], const CircularLoopTable& table, unsigned (&n)[kRows]) {
    Word r[4] = {angle[0], angle[1], angle[2], angle[3]};  // a copy the stores to n do not alias
    const auto& row0 = table.multiples[0][1];
    unsigned count = 0;
    for (; !less_words<4>(r, row0); ++count) sub_words<4>(r, row0);
    n[0] = count;
    row_counts(r, table, n, std::make_integer_sequence<unsigned, CircularLoopTable::kRows - 1>{});
    // r < row 20 < 10^-20: rows 21..58 are 10^-k, and their counts are r's digits 21..58.
    for (unsigned k = CircularLoopTable::kRows; k < kRows; ++k) n[k] = digit_of(r, k);
    // what is left: digits 59..63 (the last five digits of word 0)
    angle[3] = 0;
    angle[2] = 0;
    angle[1] = 0;
    angle[0] = r[0] & 0xFFFFF;
}

void add_row_multiples(unsigned char* angle, const unsigned (&n)[kRows],
                       const CircularLoopTable& table) {
    Word sum[4] = {};
    for (unsigned k = 0; k < CircularLoopTable::kRows; ++k) {
        unsigned count = n[k];
        for (; count > 9; count -= 9) add_words<4>(sum, table.multiples[k][9]);
        add_words<4>(sum, table.multiples[k][count]);
    }
    // Rows 21..58 are 10^-k: counts of at most 9 are the digits 21..58 of one more number.
    Word places[4] = {};
    for (unsigned k = CircularLoopTable::kRows; k < kRows; ++k) {
        const unsigned shift = 60 - 4 * (k % 16);
        unsigned count = n[k];
        if (count > 9) {
            Word one[4] = {};
            one[3 - k / 16] = Word{1} << shift;
            for (; count > 9; --count) add_words<4>(sum, one);
        }
        places[3 - k / 16] |= Word{count} << shift;
    }
    add_words<4>(sum, places);
    unsigned char bytes[33] = {};
    store_4_words(bytes, sum);
    digits_add<33>(angle, angle, bytes);  // the carry out of the units digit is dropped
}

}  // namespace circular_loop_detail

using namespace circular_loop_detail;

void prepare_circular_loop_table(const unsigned char* rows, CircularLoopTable& table) {
    for (unsigned k = 0; k < CircularLoopTable::kRows; ++k) {
        Word row[4];
        load_4_words(rows + 32 * k, row);
        Word multiple[4] = {};
        for (unsigned d = 0; d <= 10; ++d) {
            std::memcpy(table.multiples[k][d], multiple, sizeof multiple);
            add_words<4>(multiple, row);
        }
    }
}
