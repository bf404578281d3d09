// ln_table_steps_avx2.cpp -- the AVX2 form of the ln step table's loops (ln_table_steps.h): the
// algorithm of ln_table_steps_words.h compiled for AVX2 processors (BMI shifts and masks), its
// carry chains as add-with-carry instructions.  g++ 12 makes the plain C++ chains, and its own
// carry intrinsics, into a carry saved and restored through a register at every word; written
// as add and adc the chain is one instruction per word.  Called only when the processor has
// AVX2 (the kernel's AVX2 table, dispatch.cpp).
#include "engine/kernel/ln_table_steps_words.h"

#include <immintrin.h>

#if defined(BCDMATH_DIGITS_AVX2)

using namespace ln_table_steps_detail;

namespace {

#define BCDMATH_AVX2_BMI __attribute__((target("avx2,bmi,bmi2")))

// One asm statement over N = 1..5 words: `first` on word 0, `next` (with the carry flag) on the
// others, the carry flag out.
#define LTS_FLAG_CHAIN(first, next, s, t, flag)                                                   \
    if constexpr (N == 1) {                                                                        \
        asm(first " %[t0], %[s0]" : [s0] "+r"(s[0]), "=@ccc"(flag) : [t0] "r"(t[0]));           \
    } else if constexpr (N == 2) {                                                                 \
        asm(first " %[t0], %[s0]\n\t" next " %[t1], %[s1]"                                       \
            : [s0] "+r"(s[0]), [s1] "+r"(s[1]), "=@ccc"(flag)                                      \
            : [t0] "r"(t[0]), [t1] "r"(t[1]));                                                     \
    } else if constexpr (N == 3) {                                                                 \
        asm(first " %[t0], %[s0]\n\t" next " %[t1], %[s1]\n\t" next " %[t2], %[s2]"              \
            : [s0] "+r"(s[0]), [s1] "+r"(s[1]), [s2] "+r"(s[2]), "=@ccc"(flag)                     \
            : [t0] "r"(t[0]), [t1] "r"(t[1]), [t2] "r"(t[2]));                                     \
    } else if constexpr (N == 4) {                                                                 \
        asm(first " %[t0], %[s0]\n\t" next " %[t1], %[s1]\n\t" next " %[t2], %[s2]\n\t" next      \
            " %[t3], %[s3]"                                                                        \
            : [s0] "+r"(s[0]), [s1] "+r"(s[1]), [s2] "+r"(s[2]), [s3] "+r"(s[3]), "=@ccc"(flag)    \
            : [t0] "r"(t[0]), [t1] "r"(t[1]), [t2] "r"(t[2]), [t3] "r"(t[3]));                     \
    } else {                                                                                       \
        static_assert(N == 5);                                                                     \
        asm(first " %[t0], %[s0]\n\t" next " %[t1], %[s1]\n\t" next " %[t2], %[s2]\n\t" next      \
            " %[t3], %[s3]\n\t" next " %[t4], %[s4]"                                               \
            : [s0] "+r"(s[0]), [s1] "+r"(s[1]), [s2] "+r"(s[2]), [s3] "+r"(s[3]), [s4] "+r"(s[4]), \
              "=@ccc"(flag)                                                                        \
            : [t0] "r"(t[0]), [t1] "r"(t[1]), [t2] "r"(t[2]), [t3] "r"(t[3]), [t4] "r"(t[4]));     \
    }

// s += t and s -= t over N = 1..5 words with the carry flag between them.
struct FlagChain {
    template <int N>
    LTS_INLINE static unsigned add(Word* s, const Word* t) {
        bool carry;
        LTS_FLAG_CHAIN("add", "adc", s, t, carry)
        return carry ? 1u : 0u;
    }

    template <int N>
    LTS_INLINE static unsigned sub(Word* s, const Word* t) {
        bool borrow;
        LTS_FLAG_CHAIN("sub", "sbb", s, t, borrow)
        return borrow ? 1u : 0u;
    }
};

// The tail's column sums, sixteen 16-bit columns to a register.
struct Avx2Columns {
    BCDMATH_AVX2 static void accumulate(std::uint16_t* columns, const std::uint16_t* x,
                                        const int* c) {
        __m256i low = _mm256_setzero_si256();
        __m256i high = _mm256_setzero_si256();
        for (int r = 0; r < kExpTailRows; ++r) {
            const __m256i count = _mm256_set1_epi16(static_cast<short>(c[r]));
            const auto* at = x + kTailXOffset - r;
            low = _mm256_add_epi16(low, _mm256_mullo_epi16(count, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))));
            high = _mm256_add_epi16(high, _mm256_mullo_epi16(count, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 16))));
        }
        _mm256_store_si256(reinterpret_cast<__m256i*>(columns), low);
        _mm256_store_si256(reinterpret_cast<__m256i*>(columns + 16), high);
    }
};

}  // namespace

BCDMATH_AVX2_BMI void ln_table_steps_avx2::exp_product(unsigned char* product,
                                                       const unsigned char* remainder,
                                                       const LnStepTables& tables) {
    ln_table_steps_detail::exp_product<FlagChain, Avx2Columns>(product, remainder, tables);
}

BCDMATH_AVX2_BMI void ln_table_steps_avx2::ln_sum(unsigned char* sum, const unsigned char* y,
                                                  const LnStepTables& tables) {
    ln_table_steps_detail::ln_sum<PortableChain, FlagChain>(sum, y, tables);
}

#endif  // BCDMATH_DIGITS_AVX2
