// dispatch.h -- the kernel's one dispatch table: the routines that exist on more than one path,
// as a struct of function pointers, one table per path, and the table chosen for the process.
//
// Every routine of the kernel that has a vector form beside its portable one is a slot of
// DigitsKernel; everything else (the short additions, the shifts, the comparisons, the
// increments, the halving, the 64-digit window) has one path only, the portable word code,
// which is inlined where it is called and needs no table.  The table of the process is chosen
// once, on the first call of digits_kernel() (thread-safe: every thread that races to choose
// chooses the same table): the AVX2 table when the library was compiled with its AVX2 path
// (x86-64, and not built with the CMake option BCDMATH_PORTABLE_KERNEL=ON), the processor and
// the operating system offer AVX2, and the environment variable BCDMATH_KERNEL is not
// "portable" (it is read then, once); else the portable table.  Both tables give the same bytes
// for every input.
//
// A family of routines with a portable and an AVX2 form joins by a slot of its own: a member
// here, and its two functions named in the two tables in dispatch.cpp (see README.md).
#ifndef BCDMATH_ENGINE_KERNEL_DISPATCH_H
#define BCDMATH_ENGINE_KERNEL_DISPATCH_H

#include <atomic>
#include <cstddef>

#if !defined(BCDMATH_PORTABLE_KERNEL) && defined(__x86_64__) && \
    (defined(__GNUC__) || defined(__clang__))
#define BCDMATH_DIGITS_AVX2 1
#endif

struct LnStepTables;  // engine/kernel/ln_table_steps.h
struct CircularLoopTable;  // circular_loops.h

struct DigitsKernel {
    const char* path;  // "avx2" or "portable"

    // Decimal addition and subtraction of any length, and the same into an accumulator at a
    // byte offset (the contracts of digits_add, digits_sub, digits_add_at, digits_sub_at in
    // digits.h; digits.h sends the ranges of kDigitsVectorBytes or more here).
    unsigned (*add)(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                    std::size_t n);
    unsigned (*sub)(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                    std::size_t n);
    unsigned (*add_at)(unsigned char* acc, std::size_t offset, const unsigned char* s,
                       std::size_t m);
    unsigned (*sub_at)(unsigned char* acc, std::size_t offset, const unsigned char* s,
                       std::size_t m);
    // The same addition and subtraction at the fixed lengths of the functions' loops, 33 to 35
    // bytes (element n - 33), each a function of its own for its length (digits.h's fixed-size
    // forms call them).
    unsigned (*add_fixed[3])(unsigned char* dst, const unsigned char* a, const unsigned char* b);
    unsigned (*sub_fixed[3])(unsigned char* dst, const unsigned char* a, const unsigned char* b);

    // The exact product (and its first 60 digits), quotient and root of 58-digit strings by
    // limb columns (product.h, quotient_root.h).
    void (*product)(unsigned char* dst, const unsigned char* a, const unsigned char* b);
    void (*product_high)(unsigned char* dst, const unsigned char* a, const unsigned char* b);
    unsigned (*quotient)(unsigned char* q, const unsigned char* x, const unsigned char* d);
    void (*root)(unsigned char* y, const unsigned char* m, bool odd);

    // The exponential's and the logarithm's loops on the ln step table, in registers
    // (ln_table_steps.h: digits_exp_product, digits_ln_sum).
    void (*exp_product)(unsigned char* product, const unsigned char* remainder,
                        const LnStepTables& tables);
    void (*ln_sum)(unsigned char* sum, const unsigned char* y, const LnStepTables& tables);
    // The circular functions' loops, the pseudo-rotation and the vectoring, held in registers
    // for all their rows (circular_loops.h); each returns its number of steps.
    unsigned (*circular_rotate)(unsigned char* angle, unsigned char* field, unsigned char* x,
                                const CircularLoopTable& table);
    unsigned (*circular_vector)(unsigned char* angle, unsigned char* field, unsigned char* x,
                                const CircularLoopTable& table);
};

// The table chosen for the process, once it is chosen (null before).
__attribute__((visibility("hidden"))) extern std::atomic<const DigitsKernel*>
    digits_kernel_chosen;

// Chooses the table of the process (the first call does it; every later call returns it).
const DigitsKernel& digits_kernel_choose();

// The table of the process: after the first call, one load.
inline const DigitsKernel& digits_kernel() {
    const DigitsKernel* chosen = digits_kernel_chosen.load(std::memory_order_relaxed);
    if (__builtin_expect(chosen != nullptr, 1)) return *chosen;
    return digits_kernel_choose();
}

// The table of each path, for the tests and the benchmarks, which run every path through the
// same code: the portable table always; the AVX2 table only when it is compiled in and the
// processor has AVX2 (null otherwise).
const DigitsKernel& digits_kernel_portable();
const DigitsKernel* digits_kernel_avx2();

// "avx2" or "portable": the path of the table of the process (chosen by this call if it was not
// yet).
const char* digits_kernel_path();

// The AVX2 table is the table of the process.  Code with its own AVX2 form outside the table
// may choose by this (always false when the AVX2 path is not compiled in).
bool digits_avx2_chosen();

// The processor and the operating system offer AVX2 (false when the AVX2 path is not compiled
// in): AVX2 code may run.
bool digits_avx2_supported();

#endif  // BCDMATH_ENGINE_KERNEL_DISPATCH_H
