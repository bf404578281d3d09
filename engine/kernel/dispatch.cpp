// dispatch.cpp -- the tables of the two paths and the choice of the table of the process.
#include "engine/kernel/dispatch.h"

#include <cstdlib>
#include <cstring>

#include "engine/kernel/circular_loops.h"
#include "engine/kernel/digits.h"
#include "engine/kernel/ln_table_steps.h"
#include "engine/kernel/product.h"
#include "engine/kernel/quotient_root.h"

namespace {

// Builds one constant table of function pointers per path and picks which of them the process
// uses. The inline digits_kernel() in the header reads the shared pointer digits_kernel_chosen and
// falls into digits_kernel_choose() while it is null. That function weighs processor support and
// the environment, stores the result, and later calls go straight through the pointer. The
// remaining functions report on that choice or hand out a given table without changing it.
constexpr DigitsKernel kPortableKernel = {
    .path = "portable",
    .add = &digits_portable::add,
    .sub = &digits_portable::sub,
    .add_at = &digits_portable::add_at,
    .sub_at = &digits_portable::sub_at,
    .add_fixed = {&digits_portable::add<33>, &digits_portable::add<34>, &digits_portable::add<35>},
    .sub_fixed = {&digits_portable::sub<33>, &digits_portable::sub<34>, &digits_portable::sub<35>},
    .product = &digits_product_portable,
    .product_high = &digits_product_high_portable,
    .quotient = &digits_quotient_portable,
    .root = &digits_root_portable,
    .exp_product = &ln_table_steps_portable::exp_product,
    .ln_sum = &ln_table_steps_portable::ln_sum,
    .circular_rotate = &circular_rotate_portable,
    .circular_vector = &circular_vector_portable,
};

#if defined(BCDMATH_DIGITS_AVX2)
constexpr DigitsKernel kAvx2Kernel = {
    .path = "avx2",
    .add = &digits_avx2::add,
    .sub = &digits_avx2::sub,
    .add_at = &digits_avx2::add_at,
    .sub_at = &digits_avx2::sub_at,
    .add_fixed = {&digits_avx2::add<33>, &digits_avx2::add<34>, &digits_avx2::add<35>},
    .sub_fixed = {&digits_avx2::sub<33>, &digits_avx2::sub<34>, &digits_avx2::sub<35>},
    .product = &digits_product_avx2,
    .product_high = &digits_product_high_avx2,
    .quotient = &digits_quotient_avx2,
    .root = &digits_root_avx2,
    .exp_product = &ln_table_steps_avx2::exp_product,
    .ln_sum = &ln_table_steps_avx2::ln_sum,
    .circular_rotate = &circular_rotate_avx2,
    .circular_vector = &circular_vector_avx2,
};

// Exact, case-sensitive match: unset, empty or "Portable" all leave the AVX2 table eligible. The
// null test must come first, as getenv returns null for an unset variable and strcmp cannot take
// it.
bool portable_forced() {
    const char* forced = std::getenv("BCDMATH_KERNEL");
    return forced != nullptr && std::strcmp(forced, "portable") == 0;
}
#endif

}  // namespace

// Constant initialisation puts the null in place before any dynamic initialiser runs, so a static
// constructor elsewhere may already choose a table and its store is not overwritten later.
constinit std::atomic<const DigitsKernel*> digits_kernel_chosen{nullptr};

const DigitsKernel& digits_kernel_choose() {
    // Relaxed order is enough: the tables are compile-time constants, so the pointer publishes no
    // data written at run time.
    const DigitsKernel* chosen = digits_kernel_chosen.load(std::memory_order_relaxed);
    // Another thread may have stored its choice since the caller saw null.
    if (chosen != nullptr) return *chosen;
    chosen = &kPortableKernel;
#if defined(BCDMATH_DIGITS_AVX2)
    if (digits_avx2_supported() && !portable_forced()) chosen = &kAvx2Kernel;
#endif
    // Threads that choose at once choose the same table: whichever store lands, it is this one.
    digits_kernel_chosen.store(chosen, std::memory_order_relaxed);
    return *chosen;
}

const DigitsKernel& digits_kernel_portable() { return kPortableKernel; }

// Ignores BCDMATH_KERNEL, so a non-null result does not mean that the process uses this table.
const DigitsKernel* digits_kernel_avx2() {
#if defined(BCDMATH_DIGITS_AVX2)
    if (digits_avx2_supported()) return &kAvx2Kernel;
#endif
    return nullptr;
}

const char* digits_kernel_path() { return digits_kernel().path; }

bool digits_avx2_chosen() {
#if defined(BCDMATH_DIGITS_AVX2)
    // Comparing addresses suffices because the pointer only ever holds one of this file's tables;
    // the call makes the choice if none was made yet.
    return &digits_kernel() == &kAvx2Kernel;
#else
    return false;
#endif
}

bool digits_avx2_supported() {
#if defined(BCDMATH_DIGITS_AVX2)
    // Fills in the processor data that __builtin_cpu_supports reads, which is needed when this
    // runs before the runtime's own constructors have done so.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}
