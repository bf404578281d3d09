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

template <unsigned... K>
BCDMATH_ALWAYS_INLINE void row_counts(Word (&r)[4], const CircularLoopTable& table,
                                      unsigned (&n)[kRows], std::integer_sequence<unsigned, K...>) {
    ((n[K + 1] = rotation_row_count<K + 1>(r, table)), ...);
}

}  // namespace

void rotation_counts(Word (&angle)[4], const CircularLoopTable& table, unsigned (&n)[kRows]) {
    Word r[4] = {angle[0], angle[1], angle[2], angle[3]};  // a copy the stores to n do not alias
    n[0] = rotation_first_count(r, table);
    row_counts(r, table, n, std::make_integer_sequence<unsigned, CircularLoopTable::kRows - 1>{});
    // r < row 20 < 10^-20: rows 21..58 are 10^-k, and their counts are r's digits 21..58.
    for (unsigned k = CircularLoopTable::kRows; k < kRows; ++k) n[k] = digit_of(r, k);
    rotation_residue(r);
    for (int i = 0; i < 4; ++i) angle[i] = r[i];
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
