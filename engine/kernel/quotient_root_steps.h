// quotient_root_steps.h -- the steps of the column quotient and the column root, written once
// for both paths.  quotient_root.cpp includes this file twice, each time inside a namespace of
// its own and with BCDMATH_STEPS_INLINE defined as its path's inlining attribute (for the AVX2
// path: compiled for AVX2), so that each path's steps inline its own routines (a function
// compiled for the baseline cannot inline AVX2 code).  It needs the definitions of
// quotient_root.cpp before the inclusion, and has no include guard on purpose.
//
// Path (PortablePath, Avx2Path in quotient_root.cpp) gives the quotient's columns (a type
// Columns with start, subtract and column) and the routines around the steps: the limbs of the
// operands, the test that limbs are 0..99 and the digits of the limbs.

// Limbs in l[0..29] (l[30..32] zero) that may be signed, as `bytes` bytes of digits, from the
// second limb on when the first is zero and from_second_when_zero is set; returns whether that
// was so.
template <class Path>
BCDMATH_STEPS_INLINE bool write_limbs(Limb* l, unsigned char* out, std::size_t bytes,
                                      bool from_second_when_zero) {
    if (__builtin_expect(!Path::limbs_are_digits(l), 0)) normalise_limbs(l, kSteps);
    const bool from_second = from_second_when_zero && l[0] == 0;
    Path::pack(l, out, bytes, from_second);
    return from_second;
}

// ---- The quotient ----

template <class Path>
struct QuotientSteps {
    typename Path::Columns columns;
    alignas(32) Limb d[kLimbRow];    // the divisor's limbs
    alignas(32) Limb v[kSteps + 3];  // the limbs found (three zeros after them)
    // Column k + 4 as the columns gave it kLag steps early, for the next kLag + 1 steps (step
    // k's in reads[k % (kLag + 1)]), and the estimates of the last three steps, the newest
    // first: scalars, so that they stay in registers.
    std::int64_t reads[kLag + 1];
    std::int64_t recent1, recent2, recent3;
    std::uint64_t u;
    std::uint64_t reciprocal;
    std::uint64_t step_reciprocal;   // the first five columns of a multiple, times reciprocal
};
static_assert(kLag == 3, "the steps keep the last three estimates");

template <int K, class Path>
BCDMATH_STEPS_INLINE void quotient_step(QuotientSteps<Path>& s) {
    const std::int64_t e = signed_word(s.u) >> kShift;
    const Limb v = limb_of_estimate(e);
    s.v[K] = v;
    // Column K + 4 as step K finds it: its read less the steps since (their estimates, which
    // are their limbs for digits).
    std::int64_t late = s.reads[K % (kLag + 1)];
    if constexpr (K >= 1) late -= s.recent1 * s.d[5];
    if constexpr (K >= 2) late -= s.recent2 * s.d[6];
    if constexpr (K >= 3) late -= s.recent3 * s.d[7];
    s.u = times_hundred(s.u) + word(late) * s.reciprocal - word(e) * s.step_reciprocal;
    s.recent3 = s.recent2;
    s.recent2 = s.recent1;
    s.recent1 = v;
    // In general registers: g++ would move pairs of them through a vector register.
    __asm__("" : "+r"(s.recent1), "+r"(s.recent2), "+r"(s.recent3));
    __asm__("" : "+r"(s.reads[0]), "+r"(s.reads[1]), "+r"(s.reads[2]), "+r"(s.reads[3]));
    // Step K subtracts from the columns that later reads still need, and reads the column that
    // step K + kLag + 1 needs.
    constexpr int kLow = K + kLag + 5;
    constexpr int kHigh = K + 28 < kLastColumn ? K + 28 : kLastColumn;
    if constexpr (kLow <= kHigh) s.columns.template subtract<K, kLow, kHigh>(v, s.d);
    if constexpr (K + kLag + 1 < kSteps)
        s.reads[(K + kLag + 1) % (kLag + 1)] = s.columns.template column<K + kLag + 5>();
}

template <class Path, int... K>
BCDMATH_STEPS_INLINE void quotient_steps(QuotientSteps<Path>& s, std::integer_sequence<int, K...>) {
    (quotient_step<K>(s), ...);
}

template <class Path>
BCDMATH_STEPS_INLINE unsigned column_quotient(unsigned char* q, const unsigned char* x,
                                              const unsigned char* d) {
    QuotientSteps<Path> s;
    s.columns.start(x, d, s.d);
    std::memset(s.v, 0, sizeof s.v);
    Limb xl[kLag + 5];  // the dividend's first limbs: the first count and the first reads
    for (int i = 0; i < kLag + 5; ++i) xl[i] = static_cast<Limb>(limb_of_byte(x[i]));

    const std::int64_t divisor = ((s.d[0] * std::int64_t{100} + s.d[1]) * 100 + s.d[2]) * 100 + s.d[3];
    const std::int64_t step = 100 * divisor + s.d[4];
    s.reciprocal = reciprocal_of(divisor);
    s.step_reciprocal = word(step) * s.reciprocal;
    const std::int64_t lead = ((xl[0] * std::int64_t{100} + xl[1]) * 100 + xl[2]) * 100 + xl[3];
    s.u = word(lead) * s.reciprocal;
    for (int k = 0; k <= kLag; ++k) s.reads[k] = xl[k + 4];
    s.recent1 = s.recent2 = s.recent3 = 0;

    quotient_steps(s, std::make_integer_sequence<int, kSteps>{});

    // The columns 34..57 of x - v d (x has none there), and those of d at the last limb; the
    // divisor's limbs from 5 on reach them, up to its last nonzero one.
    const Limb* const v = s.v;
    const Limb* const dl = s.d;
    const auto tail = [v, dl](std::int64_t* t) {
        for (int p = 0; p < kTailColumns; ++p) t[p] = 0;
        int last = 28;
        while (last > 4 && dl[last] == 0) --last;
        bool any = false;
        for (int j = 34 - last; j < kSteps; ++j) {
            if (v[j] == 0) continue;
            any = true;
            for (int i = 34 - j; i <= last; ++i) t[i + j - 34] -= static_cast<std::int64_t>(v[j]) * dl[i];
        }
        return any;
    };
    const auto unit_tail = [dl](std::int64_t* t) {
        for (int i = 34 - 29; i <= 28; ++i) t[29 + i - 34] -= dl[i];
    };
    s.v[kSteps - 1] += last_limb_correction(s.u, s.reciprocal, step, tail, unit_tail);
    return write_limbs<Path>(s.v, q, kQuotientWritten, true) ? 1u : 0u;
}

// ---- The root ----

struct RootSteps {
    alignas(32) Limb y[kSteps + 3];  // the root's limbs (three zeros after them)
    alignas(32) Limb a[kLimbRow];    // the radicand's limbs
    std::uint64_t u;
    std::uint64_t reciprocal;
    std::uint64_t step_reciprocal;   // the first five columns of a multiple from step 5 on
    // 2 y_5, 2 y_6, 2 y_7 (from steps 6, 7, 8 on), and the estimates of the last three steps,
    // the newest first: scalars, so that they stay in registers.
    std::int64_t fifth, sixth, seventh;
    std::int64_t previous1, previous2, previous3;
    std::int64_t twice;              // 2Y's first four limbs as a count
};

// sum y_i y_(P-i) over i = kFirst .. P - kFirst, both orders (the square once), for limbs
// already in y; the terms nearest the ends (the newest limbs) last.
template <int P, int kFirst>
BCDMATH_STEPS_INLINE std::int64_t cross_sum(const Limb* y) {
    std::int64_t sum = 0;
    if constexpr (P % 2 == 0 && P / 2 >= kFirst) sum = static_cast<std::int64_t>(y[P / 2]) * y[P / 2];
    std::int64_t pairs = 0;
#pragma GCC unroll 16
    for (int i = (P - 1) / 2; i >= kFirst; --i) pairs += static_cast<std::int64_t>(y[i]) * y[P - i];
    return sum + 2 * pairs;
}

template <int K>
BCDMATH_STEPS_INLINE void root_step(RootSteps& s) {
    const std::int64_t e = signed_word(s.u) >> kShift;
    const Limb v = limb_of_estimate(e);
    s.y[K] = v;
    // Column K + 4 as step K finds it: A's limb less the products y_i y_j (i + j = K + 4) of the
    // limbs the steps found before K, 5 <= i, j <= K - 1.  The three with the newest limbs,
    // y_(K-1), y_(K-2), y_(K-3) (2 y_5 y_(K-1), 2 y_6 y_(K-2), 2 y_7 y_(K-3), or a square), come
    // from the estimates in registers (they are those limbs, for digits), so that the chain
    // from one limb to the next neither passes through memory nor waits for a long sum.
    std::int64_t late = s.a[K + 4];
    if constexpr (K >= 12) late -= cross_sum<K + 4, kRootFirst + 4>(s.y);
    if constexpr (K >= 7) late -= s.previous1 * s.fifth;
    if constexpr (K == 6) late -= s.previous1 * s.previous1;  // y_5^2
    if constexpr (K >= 9) late -= s.previous2 * s.sixth;
    if constexpr (K == 8) late -= s.previous2 * s.previous2;  // y_6^2
    if constexpr (K >= 11) late -= s.previous3 * s.seventh;
    if constexpr (K == 10) late -= s.previous3 * s.previous3;  // y_7^2
    if constexpr (K == kRootFirst) {
        // Step 4's multiple starts with 2Y's four limbs and v itself.
        s.u = times_hundred(s.u) + word(late) * s.reciprocal -
              word(e) * word(100 * s.twice + e) * s.reciprocal;
        s.step_reciprocal = word(2 * (50 * s.twice + v)) * s.reciprocal;
    } else {
        // 100 u as g++ writes it (shift and scaled additions): the root's steps have more
        // multiplications than the one multiplier does at the pace of the chain.
        s.u = 100 * s.u + word(late) * s.reciprocal - word(e) * s.step_reciprocal;
    }
    if constexpr (K == kRootFirst + 1) s.fifth = 2 * std::int64_t{v};
    if constexpr (K == kRootFirst + 2) s.sixth = 2 * std::int64_t{v};
    if constexpr (K == kRootFirst + 3) s.seventh = 2 * std::int64_t{v};
    s.previous3 = s.previous2;
    s.previous2 = s.previous1;
    s.previous1 = v;
    // In general registers: g++ would move pairs of them through a vector register.
    __asm__("" : "+r"(s.previous1), "+r"(s.previous2), "+r"(s.previous3));
}

template <int... K>
BCDMATH_STEPS_INLINE void root_steps(RootSteps& s, std::integer_sequence<int, K...>) {
    (root_step<K + kRootFirst>(s), ...);
}

template <class Path>
BCDMATH_STEPS_INLINE void column_root(unsigned char* out, const unsigned char* m, bool odd) {
    // Column p stands for 100^-p: A's integer part (1..99) is column 0.
    RootSteps s;
    Path::radicand_limbs(m, odd, s.a);
    std::memset(s.y, 0, sizeof s.y);

    // The first four limbs: the truncated root of the first seven columns, A x 100^6.
    std::int64_t head = 0;
    for (int k = 0; k < 7; ++k) head = 100 * head + s.a[k];
    std::int64_t root = approximate_root(head);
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
    s.previous1 = s.previous2 = s.previous3 = 0;

    root_steps(s, std::make_integer_sequence<int, kSteps - kRootFirst>{});

    // The columns 34..58 of A - Y^2 (A has none there: only limbs from 5 on reach them), and
    // those of 2Y + one unit at the last limb.
    const Limb* const y = s.y;
    const auto tail = [y](std::int64_t* t) {
        for (int p = 0; p < kTailColumns; ++p) t[p] = 0;
        int last = kSteps - 1;
        while (last > kRootFirst && y[last] == 0) --last;
        bool any = false;
        for (int i = kRootFirst + 1; i <= last; ++i) {
            if (y[i] == 0) continue;
            for (int j = 34 - i > i ? 34 - i : i; j <= last; ++j) {
                t[i + j - 34] -= static_cast<std::int64_t>(y[i]) * y[j] * (i == j ? 1 : 2);
                any = true;
            }
        }
        return any;
    };
    const auto unit_tail = [y](std::int64_t* t) {
        for (int j = kRootFirst + 1; j < kSteps; ++j) t[29 + j - 34] -= 2 * y[j];
        t[58 - 34] -= 1;
    };
    const std::int64_t limit = 2 * (100 * (s.twice / 2) + s.y[kRootFirst]);
    s.y[kSteps - 1] += last_limb_correction(s.u, s.reciprocal, limit, tail, unit_tail);
    write_limbs<Path>(s.y, out, kRootDigitBytes, false);
}
