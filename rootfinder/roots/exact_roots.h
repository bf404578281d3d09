/* exact_roots.h -- every root of a polynomial whose coefficients are exact decimal numbers of
 * any length, to any number of significant digits (2 to BCD_ROOTS_MAX_DIGITS), each digit
 * printed guaranteed.  Installed as <bcdmath/exact_roots.h>; <bcdmath/bcdmath.h> includes it.
 *
 * The roots are found as roots.h finds them (the 58-digit solve, from the coefficients rounded
 * to 58 digits), then each root, or each cluster of roots that does not separate, is refined
 * on the exact coefficients at the working precision it needs, until a rigorous inclusion disc
 * (every rounding bounded) guarantees the digits asked for: the root as returned, rounded
 * half up to N significant digits relative to its modulus (both parts to the same last digit,
 * so the real part of a root on the imaginary axis may be a tiny number or zero), is within one
 * unit of its N-th digit of the true root.  The solver's order of the roots is kept.
 *
 * A cluster of m roots that does not separate (a multiple root, or roots closer than the digits
 * asked for) comes m times, each with the same centre, radius and digits, its cluster the index
 * of its first member and its size m.  The guarantee is for the polynomial as given: where the
 * coefficients were themselves rounded, it does not cover the polynomial they stood for.
 *
 * Verdict: reliable when every root is guaranteed to every digit (whatever the 58-digit solve
 * said of itself: the refinement's discs decide); otherwise every root is marked unreliable,
 * its digits tell how many are guaranteed, and the fault says why.
 */
#ifndef BCDMATH_ROOTFINDER_ROOTS_EXACT_ROOTS_H
#define BCDMATH_ROOTFINDER_ROOTS_EXACT_ROOTS_H

#include "rootfinder/roots/roots.h"

#define BCD_ROOTS_MAX_DIGITS 10000 /* the most significant digits the exact calls give */

#ifdef __cplusplus
extern "C" {
#endif

/* ---- C: bcd_find_roots_text */

/* One root as text: re and im each a number with `digits` significant digits (options.digits)
 * in the form +d.ddd...E+dddd; radius with accuracy (3 digits, rounded up) or NULL. */
typedef struct BcdRootText {
    char* re;
    char* im;
    char* radius;     /* with accuracy; NULL without, or when not certified */
    int digits;       /* the significant digits guaranteed (with and without accuracy) */
    int cluster;      /* the index (from 0) of the first root of its cluster */
    int cluster_size; /* the roots in its cluster, 1 when alone */
    int reliable;     /* 1 when every root of the polynomial is guaranteed */
} BcdRootText;

/* The roots of the polynomial of order `order` whose coefficients are the decimal texts re[k]
 * + i im[k], k = 0..order, highest power first (im may be null; each text one number, of any
 * length: "1.5", "-2e-30", "1000000000000000000000000000001"), exactly as written.  options
 * as for bcd_find_roots, but digits from 2 to BCD_ROOTS_MAX_DIGITS (0 for 58).  roots receives
 * order records, their strings allocated; bcd_free_root_texts frees them.  The status is that
 * of bcd_find_roots (BCD_ROOTS_BAD_COEFFICIENT for a text that is not a number, or one beyond
 * the 58-digit range); nothing is written unless it is BCD_ROOTS_OK or BCD_ROOTS_UNRELIABLE. */
int bcd_find_roots_text(int order, const char* const* re, const char* const* im,
                        const BcdRootOptions* options, BcdRootText* roots);

/* Frees the strings of the order records bcd_find_roots_text wrote (and sets them to NULL). */
void bcd_free_root_texts(int order, BcdRootText* roots);

#ifdef __cplusplus
}

/* ---- C++: find_roots_exact */

#include <span>
#include <string>
#include <vector>

#include "bigdecimal/bigdecimal.h"

using BigRoot = BasicRoot<BigDecimal>;
using BigRootReport = BasicRootReport<BigDecimal>;

// The roots of the polynomial whose coefficients are re[k] + i im[k], highest power first, taken
// exactly (im empty for a real polynomial, else as long as re), to options.digits significant
// digits (2 to BCD_ROOTS_MAX_DIGITS).  With options.accuracy, each root's radius bounds the
// distance from the root as returned to the true root (to each root of its cluster), rounded up
// to 3 significant digits; digits (given with and without accuracy) are those it guarantees.
// Clusters are given with and without accuracy.  Throws std::invalid_argument as find_roots
// does, and for a coefficient beyond the 58-digit range (the solve's), im of another length
// than re, or digits outside 2 to BCD_ROOTS_MAX_DIGITS; std::bad_alloc when memory runs out.
BigRootReport find_roots_exact(std::span<const BigDecimal> re, std::span<const BigDecimal> im,
                               const RootOptions& options = {});
// The same for coefficients of 58 digits (each taken exactly as it is).
BigRootReport find_roots_exact(std::span<const ComplexDecimal> coefficients,
                               const RootOptions& options = {});

// A number of a root in the form the rootfinder program prints: a sign, d.ddd with `digits`
// significant digits (zeros added to the digits x has; x is rounded half up when it has more),
// "E", the exponent's sign and at least four digits: +1.500E+0000, -2.0E-0031; zero is
// +0.000E+0000.
std::string root_number_text(const BigDecimal& x, int digits);

#endif /* __cplusplus */

#endif /* BCDMATH_ROOTFINDER_ROOTS_EXACT_ROOTS_H */
