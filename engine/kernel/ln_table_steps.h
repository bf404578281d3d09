// ln_table_steps.h -- the two loops on the ln step table, kept in 64-bit words (registers) from
// their first step to their last: the exponential's pseudo-division (the product e^r) and the
// logarithm's pseudo-multiplication (the sum ln(10/m)).
//
// digits_exp_product(product, remainder, tables) -- e^r by pseudo-division.  remainder holds r
// (0 <= r < ln 10) as 34 bytes: its tens digit (0) and units digit in byte 0, fraction digits
// 1..66 in bytes 1..33 (digits 65 and 66 are not read: no row reaches them, so they decide
// nothing).  product receives P ~ e^r as 33 bytes: the units digit and fraction digits 1..65.
// The bytes are those of the loop
//     P = 1;  for k = 0..58: while (row k <= remainder) { remainder -= row k;
//                                                        P += (P cut after fraction digit 59) x 10^-k,
//                                                             cut after fraction digit 65 }
// The loop is done in two parts.  First the step count of every row, found from the remainder
// alone: a row's count is the remainder's digit d at place k or d + 1, settled by one
// comparison with (d + 1) times the row and one subtraction (d alone, and a subtraction over the
// lower words only, when the digits after place k are not all 9s and the row is far enough
// down); from row 32 on, where the rows are exactly 10^-k, the counts are the remainder's
// digits themselves.  Then the product's steps, which no longer wait on a comparison: each adds
// only the words that its shifted copy reaches and the one above them, a carry out of those
// words (their leading digits all 9s) rippling on in a branch that is seldom taken; from row 35
// on, where no step changes the digits that the later steps read (but for a carry through the
// digits between, which is checked, and then the rows are stepped), all the steps are summed
// at once by digit columns.
//
// digits_ln_sum(sum, y, tables) -- ln(10/m) by pseudo-multiplication.  y holds 10 - m
// (0.1 < y <= 8.9) as 32 bytes: hundreds, tens and units digits at digits 2, 3 and 4 (digits 0
// and 1 zero), fraction digits 1..59 at digits 5..63.  sum receives S as 33 bytes: the tens
// digit (0) and units digit in byte 0, fraction digits 1..64 in bytes 1..32.  The bytes are
// those of the loop
//     S = 0;  for k = 0..58: for (;;) { t = y + y x 10^-k, cut after fraction digit 59;
//                                       if (t < 10) { y = 10 y; break; }
//                                       y = t - 10;  S += row k }
// A row's step count is the tens digit d of y at the row's start, or one more (rows 2..58; up
// to three more in rows 0 and 1), so d steps are taken without a trial and the others with one.
// From row 32 on the counts are y's digits at that row (while one of y's digits 30..33 is
// below 8, which keeps every carry of those rows' sums away from them; else the rows are
// stepped).  S is the sum of the rows' multiples (ln_step_multiples) and, from row 32 on, the
// counts themselves as digits.
//
// tables.rows is the ln step table (rows 0..58 read), tables.multiples d x row k for k = 0..31
// and d = 0..10 (functions/explog/explog_tables.h).  Results are defined for digit bytes (halves 0..9) and
// the ranges stated; other bytes give unspecified digits, never a read or write outside
// remainder[0..33], y[0..31], product[0..32], sum[0..32] and the tables.
//
// Two forms give the same bytes: the portable form (64-bit words, plain C++) and, on x86-64
// processors with AVX2, the AVX2 form (the carry chains as add-with-carry instructions, the
// shifts and masks of BMI2, and the last rows of the product as digit columns in AVX2
// registers).  The form is that of the kernel's dispatch table (dispatch.h):
// BCDMATH_KERNEL=portable and BCDMATH_PORTABLE_KERNEL=ON force the portable form.
#ifndef BCDMATH_ENGINE_KERNEL_LN_TABLE_STEPS_H
#define BCDMATH_ENGINE_KERNEL_LN_TABLE_STEPS_H

#include "engine/kernel/digits.h"
#include "engine/kernel/dispatch.h"

constexpr int kLnStepRows = 59;        // rows 0..58 are read
constexpr int kLnStepMultipleRows = 32;  // d x row k for k = 0..31

struct LnStepTables {
    const unsigned char (*rows)[32];
    const unsigned char (*multiples)[11][33];
};

using digits_exp_product_fn = void (*)(unsigned char* product, const unsigned char* remainder,
                                       const LnStepTables& tables);
using digits_ln_sum_fn = void (*)(unsigned char* sum, const unsigned char* y,
                                  const LnStepTables& tables);

struct ln_table_steps_portable {
    static void exp_product(unsigned char* product, const unsigned char* remainder,
                            const LnStepTables& tables);
    static void ln_sum(unsigned char* sum, const unsigned char* y, const LnStepTables& tables);
};

#if defined(BCDMATH_DIGITS_AVX2)
struct ln_table_steps_avx2 {
    static void exp_product(unsigned char* product, const unsigned char* remainder,
                            const LnStepTables& tables);
    static void ln_sum(unsigned char* sum, const unsigned char* y, const LnStepTables& tables);
};
#endif

// The forms are slots of the kernel's dispatch table (dispatch.h): the call takes the form of
// the process.
inline void digits_exp_product(unsigned char* product, const unsigned char* remainder,
                               const LnStepTables& tables) {
    digits_kernel().exp_product(product, remainder, tables);
}

inline void digits_ln_sum(unsigned char* sum, const unsigned char* y, const LnStepTables& tables) {
    digits_kernel().ln_sum(sum, y, tables);
}

#endif  // BCDMATH_ENGINE_KERNEL_LN_TABLE_STEPS_H
