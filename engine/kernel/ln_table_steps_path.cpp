// ln_table_steps_path.cpp -- the one place where the form of the ln step table's loops is
// chosen: the AVX2 form when the kernel's vector path is chosen (digits_avx2_chosen(): the
// processor has AVX2 and BCDMATH_KERNEL is not "portable"), else the portable form.
#include "engine/kernel/ln_table_steps.h"

const LnTableStepsPath& ln_table_steps_path() {
    static const LnTableStepsPath path = [] {
#if defined(BCDMATH_DIGITS_AVX2)
        if (digits_avx2_chosen())
            return LnTableStepsPath{&ln_table_steps_avx2::exp_product, &ln_table_steps_avx2::ln_sum};
#endif
        return LnTableStepsPath{&ln_table_steps_portable::exp_product,
                                &ln_table_steps_portable::ln_sum};
    }();
    return path;
}
