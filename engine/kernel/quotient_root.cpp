// quotient_root.cpp -- digits_quotient and digits_root on both paths: the remainder in signed
// 16-bit digit columns, digits estimated from a leading count, the last digit put right by the
// remainder's sign, the signed digits normalised to a digit string.  The two paths share the
// algorithm (column_quotient, column_root) and differ in its steps and in the kernel routines
// it calls: each path hands its own to the algorithm as a struct (PortableColumns,
// Avx2Columns), and the path's entry points at the end instantiate it with that struct.
#include "engine/kernel/quotient_root.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/kernel/digits.h"

namespace {

using Column = std::int16_t;
constexpr int kColumns = 128;     // a step's blocks reach column 48 + 79 at the most
constexpr int kTermColumns = 64;  // the multiple's columns: 58 digits, then zeros
constexpr int kLead = 7;          // the leading count reads kLead + 1 columns from the step's
constexpr int kQuotientDigits = 59;
constexpr int kRootDigits = 58;
constexpr int kRootFirstDigits = 4;  // from the root of a count of eight columns
// The columns past those a leading count reads add less than this to it (at most 14000 per
// column for digits, times 1/9), so a count farther than this from a limit decides the sign.
constexpr std::int64_t kMargin = 1 << 12;
constexpr int kReciprocalShift = 48;
// The column a step adds to the leading count is read this many steps before and brought up
// to date by the steps in between: the read then waits for no recent store of the columns.
constexpr int kLag = 6;
constexpr int kLagAvx2 = 2;  // the AVX2 steps read the column from a register

// The 58 digits of a 29-byte string into columns c[0..57].
BCDMATH_ALWAYS_INLINE void unpack_columns(const unsigned char* s, Column* c) {
    for (std::size_t t = 0; t < kQuotientOperandBytes; ++t) {
        c[2 * t] = static_cast<Column>(s[t] >> 4);
        c[2 * t + 1] = static_cast<Column>(s[t] & 0x0F);
    }
}

// Counts are kept as 64-bit words that wrap (two's complement): for digits they are signed
// and far inside the range; for records that are no numbers nothing overflows undefined.
BCDMATH_ALWAYS_INLINE std::uint64_t count_of(std::int64_t v) { return static_cast<std::uint64_t>(v); }

// The columns c[0..last] read as one count, c[last] its units.
BCDMATH_ALWAYS_INLINE std::uint64_t leading_count(const Column* c, int last) {
    std::uint64_t v = 0;
    for (int p = 0; p <= last; ++p) v = 10 * v + count_of(c[p]);
    return v;
}

constexpr std::uint64_t power_of_ten(int n) { return n == 0 ? 1 : 10 * power_of_ten(n - 1); }

BCDMATH_ALWAYS_INLINE std::uint64_t reciprocal_of(std::uint64_t m) {
    if (m == 0) m = 1;  // only for a leading digit zero
    return ((std::uint64_t{1} << kReciprocalShift) + m - 1) / m;
}

// The reciprocal is rounded up, so that a digit that divides exactly is not estimated short.
// The digit estimated from the leading counts of the remainder and the divisor; kept to
// -10..19 so that records that are no numbers keep their columns and carries small.
BCDMATH_ALWAYS_INLINE int digit_estimate(std::uint64_t lead, std::uint64_t reciprocal) {
    const std::int64_t e = static_cast<std::int64_t>(lead * reciprocal) >> kReciprocalShift;
    return e < -10 ? -10 : e > 19 ? 19 : static_cast<int>(e);
}

// The term's columns stand in a row of zeros: term[kTermOffset + k] holds t_k, so that
// term + kTermOffset - at holds t shifted to start at column `at`.
constexpr int kTermOffset = 64;
constexpr int kTermRow = 192;

// r[at + k] -= digit x t[k] for the 64 term columns: no carries.  The columns are taken in
// whole blocks of sixteen from the block holding column `at`, so that every block is read at
// the place where the step before wrote it (a 32-byte load meets a 32-byte store).
BCDMATH_ALWAYS_INLINE void subtract_multiple(Column* r, const Column* term, int at, int digit) {
    const int first = at & ~15;
    const Column* t = term + kTermOffset - at;
    for (int p = first; p < first + kTermColumns + 16; ++p)
        r[p] = static_cast<Column>(r[p] - digit * t[p]);
}

// floor(v / 10) for a column value v (-32768..32767), without a branch.
BCDMATH_ALWAYS_INLINE int tens_of(int v) { return (v + 32770) / 10 - 3277; }

// Whether the columns, each times its power of ten, sum to a negative value.  Five passes over
// all columns, each splitting every column into its last digit (0..9) and its tens, the tens
// moving to the column in front (those of column 0 to a count of its own), bring every
// column to -1..10; one more split leaves digits and carries of -1..1, and the kernel adds the
// positive carries to the digits and compares the sum with the negative ones.
template <class Digits>
bool columns_negative(const Column* r) {
    alignas(32) Column v[kColumns];
    std::memcpy(v, r, sizeof v);
    int front = 0;  // the count in front of column 0
    for (int pass = 0; pass < 5; ++pass) {
        alignas(32) Column tens[kColumns + 1];
        for (int p = 0; p < kColumns; ++p) {
            tens[p] = static_cast<Column>(tens_of(v[p]));
            v[p] = static_cast<Column>(v[p] - 10 * tens[p]);
        }
        tens[kColumns] = 0;
        front += tens[0];
        for (int p = 0; p < kColumns; ++p) v[p] = static_cast<Column>(v[p] + tens[p + 1]);
    }
    unsigned char lasts[kColumns];
    unsigned char ups[kColumns + 1];
    unsigned char downs[kColumns + 1];
    for (int p = 0; p < kColumns; ++p) {
        const int c = tens_of(v[p]);
        lasts[p] = static_cast<unsigned char>(v[p] - 10 * c);
        ups[p] = static_cast<unsigned char>(c > 0 ? c : 0);  // belongs to column p - 1
        downs[p] = static_cast<unsigned char>(c < 0 ? -c : 0);
    }
    front += ups[0] - downs[0];
    ups[kColumns] = 0;
    downs[kColumns] = 0;
    alignas(32) unsigned char value[kColumns / 2];
    alignas(32) unsigned char up[kColumns / 2];
    alignas(32) unsigned char down[kColumns / 2];
    for (int m = 0; m < kColumns / 2; ++m) {
        value[m] = static_cast<unsigned char>(lasts[2 * m] << 4 | lasts[2 * m + 1]);
        up[m] = static_cast<unsigned char>(ups[2 * m + 1] << 4 | ups[2 * m + 2]);
        down[m] = static_cast<unsigned char>(downs[2 * m + 1] << 4 | downs[2 * m + 2]);
    }
    front += static_cast<int>(Digits::template add<kColumns / 2>(value, value, up));
    return front < 0 || (front == 0 && Digits::template cmp<kColumns / 2>(value, down) < 0);
}

// The last digit's correction from the leading count of the final remainder and that of the
// next multiple (limit): -1 for a negative remainder, +1 for one of at least the multiple,
// else 0.  Close to 0 or to the limit, the exact columns decide: the remainder's sign, and
// that of the remainder less one more unit of the last digit's multiple (subtracted as
// `plus_one` from column `last`).
template <class Digits>
BCDMATH_ALWAYS_INLINE int last_digit_correction(std::uint64_t lead, std::uint64_t limit,
                                                const Column* r, const Column* plus_one,
                                                int last) {
    const std::int64_t l = static_cast<std::int64_t>(lead);
    const std::int64_t m = static_cast<std::int64_t>(limit);
    if (l > kMargin && l < m - kMargin) return 0;
    if (l < -kMargin) return -1;
    if (l > m + kMargin) return 1;
    Column any = 0;  // an exact quotient or root often leaves every column zero
    for (int p = 0; p < kColumns; ++p) any = static_cast<Column>(any | r[p]);
    if (any == 0) return 0;
    if (columns_negative<Digits>(r)) return -1;
    alignas(32) Column rest[kColumns];
    std::memcpy(rest, r, sizeof rest);
    subtract_multiple(rest, plus_one, last, 1);
    return columns_negative<Digits>(rest) ? 0 : 1;
}

// Signed digits digit[0..n-1] (-11..20) as a digit string of `bytes` bytes, digit 0 first:
// each digit split into 10c + e with e 0..9, the carries c (-2..2) placed one digit in front,
// the positive ones added and the negative ones subtracted by the kernel.
template <class Digits>
BCDMATH_ALWAYS_INLINE void pack_signed_digits(const int* digit, int n, unsigned char* out,
                                              std::size_t bytes) {
    // Nibble 2 + i holds digit i, so that the carry out of digit 0 has a place.
    unsigned char lasts[64] = {};
    unsigned char ups[64] = {};
    unsigned char downs[64] = {};
    for (int i = 0; i < n; ++i) {
        const int v = digit[i];
        const int c = (v >= 10) + (v >= 20) - (v < 0) - (v < -10);  // by comparisons: no division
        lasts[i + 2] = static_cast<unsigned char>(v - 10 * c);
        ups[i + 1] = static_cast<unsigned char>(c > 0 ? c : 0);
        downs[i + 1] = static_cast<unsigned char>(c < 0 ? -c : 0);
    }
    alignas(32) unsigned char value[32];
    alignas(32) unsigned char up[32];
    alignas(32) unsigned char down[32];
    for (int m = 0; m < 32; ++m) {
        value[m] = static_cast<unsigned char>(lasts[2 * m] << 4 | lasts[2 * m + 1]);
        up[m] = static_cast<unsigned char>(ups[2 * m] << 4 | ups[2 * m + 1]);
        down[m] = static_cast<unsigned char>(downs[2 * m] << 4 | downs[2 * m + 1]);
    }
    Digits::template add<32>(value, value, up);
    Digits::template sub<32>(value, value, down);
    std::memcpy(out, value + 1, bytes);
}

// The 59 steps of the quotient: digit i estimated from lead, its multiple subtracted from the
// columns from column i on, lead brought to the next step.  Returns the last lead.
BCDMATH_ALWAYS_INLINE std::uint64_t quotient_steps_portable(Column* r, const Column* term, std::uint64_t lead,
                                                   std::uint64_t reciprocal, std::uint64_t step,
                                                   int* digit) {
    const Column* t = term + kTermOffset;
    // late[j]: column j + kLead + 1 as step j finds it.
    std::uint64_t late[kQuotientDigits + kLag];
    for (int j = 0; j < kLag; ++j) late[j] = count_of(r[j + kLead + 1]);
    for (int i = 0; i < kQuotientDigits; ++i) {
        const int v = digit_estimate(lead, reciprocal);
        late[i + kLag] = count_of(r[i + kLag + kLead + 1]);
        for (int g = 1; g <= kLag; ++g) late[i + g] -= count_of(v) * count_of(t[kLead + 1 + g]);
        const std::uint64_t next = 10 * lead + late[i];
        subtract_multiple(r, term, i, v);
        lead = next - count_of(v) * step;
        digit[i] = v;
    }
    return lead;
}

#if defined(BCDMATH_DIGITS_AVX2)
// The same steps on AVX2 with the columns in eight registers throughout (the steps written out
// one by one, so that every register and lane is known when compiled): a step changes the five
// registers from the one holding column i, with the divisor's row read at the step's shift.
struct QuotientStepsAvx2 {
    __m256i columns[kColumns / 16];
    int late[kQuotientDigits + kLagAvx2];
    std::uint64_t lead;
    std::uint64_t reciprocal;
    std::uint64_t step;
    int later[kLagAvx2 + 1];  // the divisor's digits kLead + 1 + g
    const Column* term;
    int* digit;
};

template <int I>
BCDMATH_AVX2_INLINE void quotient_step_avx2(QuotientStepsAvx2& s) {
    constexpr int kFirst = I >> 4;
    constexpr int kRead = I + kLagAvx2 + kLead + 1;
    const int v = digit_estimate(s.lead, s.reciprocal);
    s.late[I + kLagAvx2] = static_cast<Column>(_mm256_extract_epi16(s.columns[kRead >> 4], kRead & 15));
    for (int g = 1; g <= kLagAvx2; ++g) s.late[I + g] -= v * s.later[g];
    const std::uint64_t next = 10 * s.lead + count_of(s.late[I]);
    const __m256i multiplier = _mm256_set1_epi16(static_cast<short>(v));
    const Column* t = s.term + kTermOffset - I;
    for (int k = kFirst; k < kFirst + 5; ++k)
        s.columns[k] = _mm256_sub_epi16(
            s.columns[k],
            _mm256_mullo_epi16(multiplier,
                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + 16 * k))));
    s.lead = next - count_of(v) * s.step;
    s.digit[I] = v;
}

template <int... I>
BCDMATH_AVX2_INLINE void quotient_steps_avx2(QuotientStepsAvx2& s, std::integer_sequence<int, I...>) {
    (quotient_step_avx2<I>(s), ...);
}

BCDMATH_AVX2 std::uint64_t quotient_steps_avx2(Column* r, const Column* term, std::uint64_t lead,
                                               std::uint64_t reciprocal, std::uint64_t step,
                                               int* digit) {
    QuotientStepsAvx2 s;
    for (int k = 0; k < kColumns / 16; ++k)
        s.columns[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(r + 16 * k));
    for (int j = 0; j < kLagAvx2; ++j) s.late[j] = r[j + kLead + 1];
    for (int g = 1; g <= kLagAvx2; ++g) s.later[g] = term[kTermOffset + kLead + 1 + g];
    s.lead = lead;
    s.reciprocal = reciprocal;
    s.step = step;
    s.term = term;
    s.digit = digit;
    quotient_steps_avx2(s, std::make_integer_sequence<int, kQuotientDigits>{});
    for (int k = 0; k < kColumns / 16; ++k)
        _mm256_store_si256(reinterpret_cast<__m256i*>(r + 16 * k), s.columns[k]);
    return s.lead;
}
#endif

// Columns: the path's steps and kernel routines (PortableColumns, Avx2Columns below).
template <class Columns>
BCDMATH_ALWAYS_INLINE void column_quotient(unsigned char* q, const unsigned char* x,
                                           const unsigned char* d) {
    alignas(32) Column r[kColumns] = {};   // the remainder; step i's units column is i
    alignas(32) Column term[kTermRow] = {};  // the divisor's digits
    Column* const t = term + kTermOffset;
    unpack_columns(x, r);
    unpack_columns(d, t);

    // lead: the remainder's columns up to i + kLead as a count, its value times 10^kLead read
    // from the columns that matter; divisor: the divisor times 10^kLead, truncated; step: the
    // divisor's first kLead + 2 digits, by which the next lead falls per unit of the digit.
    const std::uint64_t divisor = leading_count(t, kLead);
    const std::uint64_t step = 10 * divisor + count_of(t[kLead + 1]);
    const std::uint64_t reciprocal = reciprocal_of(divisor);
    int digit[kQuotientDigits];
    std::uint64_t lead = leading_count(r, kLead);
    lead = Columns::quotient_steps(r, term, lead, reciprocal, step, digit);
    // lead and step are now the remainder and the divisor at the last digit's place, times
    // 10^(kLead + 1).
    digit[kQuotientDigits - 1] +=
        last_digit_correction<typename Columns::Digits>(lead, step, r, term, kQuotientDigits - 1);
    pack_signed_digits<typename Columns::Digits>(digit, kQuotientDigits, q, kQuotientDigitBytes);
}

// The steps of digits kRootFirstDigits.. on the portable path; returns the last lead, step the
// last step.
BCDMATH_ALWAYS_INLINE std::uint64_t root_steps_portable(Column* r, Column* term,
                                                        std::uint64_t lead,
                                                        std::uint64_t reciprocal,
                                                        std::uint64_t& step, int* digit) {
    Column* const t = term + kTermOffset;
    std::uint64_t place = power_of_ten(kLead + 2 - kRootFirstDigits);
    // late[j]: column j + 1 + kLead + 1 as the step of digit j finds it.
    std::uint64_t late[kRootDigits + kLag];
    for (int j = kRootFirstDigits; j < kRootFirstDigits + kLag; ++j)
        late[j] = count_of(r[j + 1 + kLead + 1]);
    for (int i = kRootFirstDigits; i < kRootDigits; ++i) {
        const int v = digit_estimate(lead, reciprocal);
        t[i] = static_cast<Column>(v);  // the d^2 term
        late[i + kLag] = count_of(r[i + kLag + 1 + kLead + 1]);
        for (int g = 1; g <= kLag; ++g) late[i + g] -= count_of(v) * count_of(t[kLead + 1 + g]);
        const std::uint64_t next = 10 * lead + late[i];
        subtract_multiple(r, term, i + 1, v);
        t[i] = static_cast<Column>(2 * v);
        if (i <= kLead + 1) {
            place /= 10;
            lead = next - count_of(v) * (step + count_of(v) * place);
            step += count_of(2 * v) * place;
        } else {
            lead = next - count_of(v) * step;
        }
        digit[i] = v;
    }
    return lead;
}

#if defined(BCDMATH_DIGITS_AVX2)
// The root's steps on AVX2, as the quotient's: the columns in eight registers throughout.  The
// d^2 of a step goes into its one column as a vector with one lane set; the row of 2 y_k gains
// the step's 2d after the step.
constexpr int kLagRootAvx2 = 6;  // the row's new entry is read back by the next step's loads

struct RootStepsAvx2 {
    __m256i columns[kColumns / 16];
    int late[kRootDigits + kLagRootAvx2];
    std::uint64_t lead;
    std::uint64_t reciprocal;
    std::uint64_t step;
    Column* term;
    int* digit;
};

template <int I>
BCDMATH_AVX2_INLINE void root_step_avx2(RootStepsAvx2& s) {
    constexpr int kAt = I + 1;  // the multiple's first column
    constexpr int kFirst = kAt >> 4;
    constexpr int kRead = kAt + kLagRootAvx2 + kLead + 1;
    constexpr int kSquare = kAt + I;  // the column of d^2
    Column* const t = s.term + kTermOffset;
    const int v = digit_estimate(s.lead, s.reciprocal);
    s.late[I + kLagRootAvx2] =
        static_cast<Column>(_mm256_extract_epi16(s.columns[kRead >> 4], kRead & 15));
    for (int g = 1; g <= kLagRootAvx2; ++g)
        s.late[I + g] -= v * (kLead + 1 + g == I ? v : t[kLead + 1 + g]);
    const std::uint64_t next = 10 * s.lead + count_of(s.late[I]);
    const __m256i multiplier = _mm256_set1_epi16(static_cast<short>(v));
    const Column* row = t - kAt;
    for (int k = kFirst; k < kFirst + 5; ++k)
        s.columns[k] = _mm256_sub_epi16(
            s.columns[k],
            _mm256_mullo_epi16(multiplier,
                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 16 * k))));
    alignas(32) static constexpr Column kLane[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                     -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const __m256i lane =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLane + 16 - (kSquare & 15)));
    s.columns[kSquare >> 4] = _mm256_sub_epi16(
        s.columns[kSquare >> 4], _mm256_and_si256(_mm256_set1_epi16(static_cast<short>(v * v)), lane));
    t[I] = static_cast<Column>(2 * v);
    if constexpr (I <= kLead + 1) {
        constexpr std::uint64_t kPlace = power_of_ten(kLead + 1 - I);
        s.lead = next - count_of(v) * (s.step + count_of(v) * kPlace);
        s.step += count_of(2 * v) * kPlace;
    } else {
        s.lead = next - count_of(v) * s.step;
    }
    s.digit[I] = v;
}

template <int... I>
BCDMATH_AVX2_INLINE void root_steps_avx2(RootStepsAvx2& s, std::integer_sequence<int, I...>) {
    (root_step_avx2<I + kRootFirstDigits>(s), ...);
}

// The steps of digits kRootFirstDigits.. on AVX2; returns the last lead, step the last step.
BCDMATH_AVX2 std::uint64_t root_steps_avx2(Column* r, Column* term, std::uint64_t lead,
                                           std::uint64_t reciprocal, std::uint64_t& step,
                                           int* digit) {
    RootStepsAvx2 s;
    for (int k = 0; k < kColumns / 16; ++k)
        s.columns[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(r + 16 * k));
    for (int j = kRootFirstDigits; j < kRootFirstDigits + kLagRootAvx2; ++j)
        s.late[j] = r[j + 1 + kLead + 1];
    s.lead = lead;
    s.reciprocal = reciprocal;
    s.step = step;
    s.term = term;
    s.digit = digit;
    root_steps_avx2(s, std::make_integer_sequence<int, kRootDigits - kRootFirstDigits>{});
    for (int k = 0; k < kColumns / 16; ++k)
        _mm256_store_si256(reinterpret_cast<__m256i*>(r + 16 * k), s.columns[k]);
    step = s.step;
    return s.lead;
}
#endif

template <class Columns>
BCDMATH_ALWAYS_INLINE void column_root(unsigned char* y, const unsigned char* m, bool odd) {
    // Column p stands for 10^(1 - p): A's tens in column 0, its units in column 1.  The root's
    // digit i (its units digit 0) has step i + 1: its multiple d x (2Y + d 10^-i) x 10^-i
    // starts at that column.
    alignas(32) Column r[kColumns] = {};
    alignas(32) Column term[kTermRow] = {};  // 2 y_k for the digits found, then zeros
    Column* const t = term + kTermOffset;
    unpack_columns(m, r + (odd ? 0 : 1));

    // The first four digits: the truncated root of the first eight columns, A x 10^6.
    const std::uint64_t head = leading_count(r, 7);
    std::uint64_t s = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(head)));
    while (s * s > head) --s;
    while ((s + 1) * (s + 1) <= head) ++s;
    int digit[kRootDigits];
    for (int k = kRootFirstDigits; k-- > 0; s /= 10) digit[k] = static_cast<int>(s % 10);
    for (int k = 0; k < kRootFirstDigits; ++k) {
        for (int l = 0; l < kRootFirstDigits; ++l)
            r[1 + k + l] = static_cast<Column>(r[1 + k + l] - digit[k] * digit[l]);
        t[k] = static_cast<Column>(2 * digit[k]);
    }

    // lead: the remainder's columns up to step + kLead as a count; twice: 2Y x 10^kLead from
    // the first four digits; step: the multiple's first kLead + 2 columns as a count, which the
    // new digit changes while its place is among them.
    std::uint64_t twice = 0;
    for (int k = 0; k < kRootFirstDigits; ++k) twice = 10 * twice + count_of(t[k]);
    std::uint64_t step = twice * power_of_ten(kLead + 2 - kRootFirstDigits);
    for (int k = kRootFirstDigits; k <= kLead; ++k) twice *= 10;
    const std::uint64_t reciprocal = reciprocal_of(twice);
    std::uint64_t lead = leading_count(r, kRootFirstDigits + 1 + kLead);
    lead = Columns::root_steps(r, term, lead, reciprocal, step, digit);
    // lead is the remainder at the last digit's place times 10^(kLead + 1), step 2Y times the
    // same; one more unit of the last digit subtracts 2Y + one unit of it.
    t[kRootDigits - 1] = static_cast<Column>(t[kRootDigits - 1] + 1);
    digit[kRootDigits - 1] +=
        last_digit_correction<typename Columns::Digits>(lead, step, r, term, kRootDigits);
    pack_signed_digits<typename Columns::Digits>(digit, kRootDigits, y, kRootDigitBytes);
}

// Each path's pieces of the algorithm: its steps and its kernel routines.
struct PortableColumns {
    using Digits = digits_portable;
    BCDMATH_ALWAYS_INLINE static std::uint64_t quotient_steps(Column* r, const Column* term,
                                                              std::uint64_t lead,
                                                              std::uint64_t reciprocal,
                                                              std::uint64_t step, int* digit) {
        return quotient_steps_portable(r, term, lead, reciprocal, step, digit);
    }
    BCDMATH_ALWAYS_INLINE static std::uint64_t root_steps(Column* r, Column* term,
                                                          std::uint64_t lead,
                                                          std::uint64_t reciprocal,
                                                          std::uint64_t& step, int* digit) {
        return root_steps_portable(r, term, lead, reciprocal, step, digit);
    }
};

#if defined(BCDMATH_DIGITS_AVX2)
struct Avx2Columns {  // the steps are functions compiled for AVX2 (not inlined)
    using Digits = digits_avx2;
    static std::uint64_t quotient_steps(Column* r, const Column* term, std::uint64_t lead,
                                        std::uint64_t reciprocal, std::uint64_t step,
                                        int* digit) {
        return quotient_steps_avx2(r, term, lead, reciprocal, step, digit);
    }
    static std::uint64_t root_steps(Column* r, Column* term, std::uint64_t lead,
                                    std::uint64_t reciprocal, std::uint64_t& step, int* digit) {
        return root_steps_avx2(r, term, lead, reciprocal, step, digit);
    }
};
#endif

}  // namespace

void digits_quotient_portable(unsigned char* q, const unsigned char* x, const unsigned char* d) {
    column_quotient<PortableColumns>(q, x, d);
}

void digits_root_portable(unsigned char* y, const unsigned char* m, bool odd) {
    column_root<PortableColumns>(y, m, odd);
}

#if defined(BCDMATH_DIGITS_AVX2)
BCDMATH_AVX2 void digits_quotient_avx2(unsigned char* q, const unsigned char* x,
                                       const unsigned char* d) {
    column_quotient<Avx2Columns>(q, x, d);
}

BCDMATH_AVX2 void digits_root_avx2(unsigned char* y, const unsigned char* m, bool odd) {
    column_root<Avx2Columns>(y, m, odd);
}
#endif
