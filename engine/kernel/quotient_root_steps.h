// quotient_root_steps.h -- the steps of the column quotient and the column root, written once
// for both paths.  quotient_root.cpp includes this file twice, each time inside a namespace of
// its own and with BCDMATH_STEPS_INLINE defined as its path's inlining attribute (for the AVX2
// path: compiled for AVX2), so that each path's steps inline its own column routines (a
// function compiled for the baseline cannot inline AVX2 code).  It needs the definitions of
// quotient_root.cpp before the inclusion, and has no include guard on purpose.

// Limbs in l[0..29] (l[30..32] zero) that may be signed, as `bytes` bytes of digits.
template <class Pack>
BCDMATH_STEPS_INLINE void write_limbs(Limb* l, unsigned char* out, std::size_t bytes) {
    bool normal = true;
    for (int k = 0; k < kSteps; ++k) normal &= static_cast<std::uint32_t>(l[k]) <= 99u;
    if (!normal) normalise_limbs(l, kSteps);
    Pack::pack(l, out, bytes);
}

// ---- The quotient ----

// The state of the quotient's steps; Columns holds the columns (QuotientColumnsPortable,
// QuotientColumnsAvx2).
template <class Columns>
struct QuotientSteps {
    Columns columns;
    alignas(32) Limb d[kLimbRow];   // the divisor's limbs
    alignas(32) Limb v[kSteps + 3];  // the limbs found (three zeros after them)
    std::int64_t read[kSteps];       // column k + 4 as the columns gave it kLag steps early
    std::uint64_t u;
    std::uint64_t reciprocal;
    std::uint64_t step_reciprocal;   // the first five columns of a multiple, times reciprocal
};

template <int K, class Columns>
BCDMATH_STEPS_INLINE void quotient_step(QuotientSteps<Columns>& s) {
    const std::int64_t e = signed_word(s.u) >> kShift;
    const Limb v = limb_of_estimate(e);
    s.v[K] = v;
    // Step K subtracts from the columns that later reads still need.
    constexpr int kLow = K + kLag + 5;
    constexpr int kHigh = K + 28 < kLastColumn ? K + 28 : kLastColumn;
    if constexpr (kLow <= kHigh) s.columns.template subtract<K, kLow, kHigh>(v, s.d);
    if constexpr (K + kLag + 1 < kSteps)
        s.read[K + kLag + 1] = s.columns.template column<K + kLag + 5>();
    // Column K + 4 as step K finds it: its read less the steps since.
    std::int64_t late = s.read[K];
#pragma GCC unroll 4
    for (int g = 1; g <= kLag; ++g)
        if (K - g >= 0) late -= static_cast<std::int64_t>(s.v[K - g]) * s.d[4 + g];
    s.u = 100 * s.u + word(late) * s.reciprocal - word(e) * s.step_reciprocal;
}

template <class Columns, int... K>
BCDMATH_STEPS_INLINE void quotient_steps(QuotientSteps<Columns>& s, std::integer_sequence<int, K...>) {
    (quotient_step<K>(s), ...);
}

template <class Columns>
BCDMATH_STEPS_INLINE void column_quotient(unsigned char* q, const unsigned char* x,
                                           const unsigned char* d) {
    QuotientSteps<Columns> s;
    limbs_of_string(d, s.d);
    Limb xl[kLimbRow];
    limbs_of_string(x, xl);
    s.columns.start(x, xl);
    std::memset(s.v, 0, sizeof s.v);

    const std::int64_t divisor = ((s.d[0] * std::int64_t{100} + s.d[1]) * 100 + s.d[2]) * 100 + s.d[3];
    const std::int64_t step = 100 * divisor + s.d[4];
    s.reciprocal = reciprocal_of(divisor);
    s.step_reciprocal = word(step) * s.reciprocal;
    const std::int64_t lead = ((xl[0] * std::int64_t{100} + xl[1]) * 100 + xl[2]) * 100 + xl[3];
    s.u = word(lead) * s.reciprocal;
    for (int k = 0; k <= kLag; ++k) s.read[k] = xl[k + 4];

    quotient_steps(s, std::make_integer_sequence<int, kSteps>{});

    // The columns 34..57 of x - v d (x has none there), and those of d at the last limb.
    const Limb* const v = s.v;
    const Limb* const dl = s.d;
    const auto tail = [v, dl](std::int64_t* t) {
        for (int p = 0; p < kTailColumns; ++p) t[p] = 0;
        for (int j = 34 - 28; j < kSteps; ++j) {
            if (v[j] == 0) continue;
            for (int i = 34 - j; i <= 28; ++i) t[j + i - 34] -= static_cast<std::int64_t>(v[j]) * dl[i];
        }
    };
    const auto unit_tail = [dl](std::int64_t* t) {
        for (int i = 34 - 29; i <= 28; ++i) t[29 + i - 34] -= dl[i];
    };
    s.v[kSteps - 1] += last_limb_correction(s.u, s.reciprocal, step, tail, unit_tail);
    write_limbs<typename Columns::Pack>(s.v, q, kQuotientDigitBytes);
}

// ---- The root ----

struct RootSteps {
    alignas(32) Limb y[kSteps + 3];  // the root's limbs (three zeros after them)
    Limb a[kLimbRow];                // the radicand's limbs
    std::uint64_t u;
    std::uint64_t reciprocal;
    std::uint64_t step_reciprocal;   // the first five columns of a multiple from step 5 on
    std::int64_t twice;              // 2Y's first four limbs as a count
};

// sum y_i y_(P-i) over the limbs found by the steps, i = kRootFirst + 1 .. N (both orders).
template <int P, int N>
BCDMATH_STEPS_INLINE std::int64_t cross_sum(const Limb* y) {
    std::int64_t sum = 0;
    constexpr int kFirst = P - N > kRootFirst + 1 ? P - N : kRootFirst + 1;
#pragma GCC unroll 16
    for (int i = kFirst; i < P - i; ++i) sum += static_cast<std::int64_t>(y[i]) * y[P - i];
    sum *= 2;
    if constexpr (P % 2 == 0 && P / 2 >= kFirst) sum += static_cast<std::int64_t>(y[P / 2]) * y[P / 2];
    return sum;
}

template <int K>
BCDMATH_STEPS_INLINE void root_step(RootSteps& s) {
    const std::int64_t e = signed_word(s.u) >> kShift;
    const Limb v = limb_of_estimate(e);
    s.y[K] = v;
    // Column K + 4 as step K finds it: the pairs of limbs found before K that reach it.
    const std::int64_t late = s.a[K + 4] - cross_sum<K + 4, K - 1>(s.y);
    if constexpr (K == kRootFirst) {
        // Step 4's multiple starts 2Y (four limbs) and v itself.
        s.u = 100 * s.u + word(late) * s.reciprocal -
              word(e) * word(100 * s.twice + e) * s.reciprocal;
        s.step_reciprocal = word(2 * (50 * s.twice + v)) * s.reciprocal;
    } else {
        s.u = 100 * s.u + word(late) * s.reciprocal - word(e) * s.step_reciprocal;
    }
}

template <int... K>
BCDMATH_STEPS_INLINE void root_steps(RootSteps& s, std::integer_sequence<int, K...>) {
    (root_step<K + kRootFirst>(s), ...);
}

template <class Pack>
BCDMATH_STEPS_INLINE void column_root(unsigned char* out, const unsigned char* m, bool odd) {
    // Column p stands for 100^-p: A's integer part (1..99) is column 0.  For an odd exponent
    // A = 10 m and the limbs are m's bytes; for an even one A = m and limb k takes the second
    // digit of byte k - 1 and the first of byte k.
    RootSteps s;
    if (odd) {
        limbs_of_string(m, s.a);
    } else {
        s.a[0] = m[0] >> 4;
        for (int k = 1; k < 29; ++k) s.a[k] = 10 * (m[k - 1] & 0x0F) + (m[k] >> 4);
        s.a[29] = 10 * (m[28] & 0x0F);
        for (int k = 30; k < kLimbRow; ++k) s.a[k] = 0;
    }
    std::memset(s.y, 0, sizeof s.y);

    // The first four limbs: the truncated root of the first seven columns, A x 100^6.
    std::int64_t head = 0;
    for (int k = 0; k < 7; ++k) head = 100 * head + s.a[k];
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(head)));
    while (root * root > head) --root;
    while ((root + 1) * (root + 1) <= head) ++root;
    s.y[0] = static_cast<Limb>(root / 1000000);
    s.y[1] = static_cast<Limb>(root / 10000 % 100);
    s.y[2] = static_cast<Limb>(root / 100 % 100);
    s.y[3] = static_cast<Limb>(root % 100);
    s.twice = 2 * root;
    s.reciprocal = reciprocal_of(s.twice);
    // lead_4: A less the square of the four limbs, columns 0..7.
    s.u = word(100 * (head - root * root) + s.a[7]) * s.reciprocal;

    root_steps(s, std::make_integer_sequence<int, kSteps - kRootFirst>{});

    // The columns 34..58 of A - Y^2 (A has none there: only limbs from 5 on reach them), and
    // those of 2Y + one unit at the last limb.
    const Limb* const y = s.y;
    const auto tail = [y](std::int64_t* t) {
        for (int p = 0; p < kTailColumns; ++p) t[p] = 0;
        for (int i = kRootFirst + 1; i < kSteps; ++i) {
            if (y[i] == 0) continue;
            for (int j = 34 - i > i ? 34 - i : i; j < kSteps; ++j)
                t[i + j - 34] -= static_cast<std::int64_t>(y[i]) * y[j] * (i == j ? 1 : 2);
        }
    };
    const auto unit_tail = [y](std::int64_t* t) {
        for (int j = kRootFirst + 1; j < kSteps; ++j) t[29 + j - 34] -= 2 * y[j];
        t[58 - 34] -= 1;
    };
    const std::int64_t limit = 2 * (100 * (s.twice / 2) + s.y[kRootFirst]);
    s.y[kSteps - 1] += last_limb_correction(s.u, s.reciprocal, limit, tail, unit_tail);
    write_limbs<Pack>(s.y, out, kRootDigitBytes);
}

