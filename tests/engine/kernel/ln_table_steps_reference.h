// ln_table_steps_reference.h -- the ln step table's loops as they were written before they
// moved into registers (byte strings and the kernel's fixed-size routines, one trial per step):
// the reference the kernel's digits_exp_product and digits_ln_sum are held to, byte for byte.
// Test build only.
#ifndef BCDMATH_TESTS_ENGINE_KERNEL_LN_TABLE_STEPS_REFERENCE_H
#define BCDMATH_TESTS_ENGINE_KERNEL_LN_TABLE_STEPS_REFERENCE_H

// product (33 bytes) = e^r for the remainder r (34 bytes), laid out as digits_exp_product's.
void reference_exp_product(unsigned char* product, const unsigned char* remainder);
// sum (33 bytes) = ln(10/m) for y = 10 - m (32 bytes), laid out as digits_ln_sum's.
void reference_ln_sum(unsigned char* sum, const unsigned char* y);

#endif  // BCDMATH_TESTS_ENGINE_KERNEL_LN_TABLE_STEPS_REFERENCE_H
